// Inputs that kept the window busy for many seconds or for ever, given as the user gives them:
// each ends with what can be shown, and with a message naming its cause where the work could not
// be done. What they cost is measured by bench/ui_walk_bounds.cpp and bench/model_walk_bounds.cpp.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <string>

#include "model/input_rules.h"
#include "model/solver.h"
#include "support/find_control.h"
#include "support/setup_box_fixture.h"
#include "ui/curves/curves_page.h"
#include "ui/scope/scope_page.h"

namespace {

using setup_box_test::SetupBoxTest;

class WalkBounds : public SetupBoxTest {
protected:
    // Replaces a setup field's text by typing, as the user does.
    static void Type(QComboBox* field, const char* text) {
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), QString::fromLatin1(text));
    }
    // The error box ends a message with a full stop.
    static std::string Shown(const char* message) { return std::string(message) + "."; }
    static int CountOf(const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFFu) == colour;
        return n;
    }
};

// B+ "-1e61": the calculation stops at once, naming B+, and leaves the circuit as it was; the
// sine trace then draws the circuit before it.
TEST_F(WalkBounds, HugeNegativeBPlusThenTheSineTrace) {
    Type(find_control<QComboBox>(Form, "VBCmbBx"), "-1e61"); // "-" and "-1e" on the way do not convert
    Recorder.Errors.clear();
    const Extended vpIdle = TheCircuit().VpIdle;
    QTest::keyClick(find_control<QComboBox>(Form, "VBCmbBx"), Qt::Key_Return);
    ASSERT_EQ(Recorder.Errors.join(" / ").toStdString(), Shown(kWalkBoundText));
    ASSERT_EQ(TheCircuit().VpIdle, vpIdle);

    find_control<QAction>(Form, "WaveForms1")->trigger();
    TScopePage* scope = find_control<TScopePage>(Form, "WaveForms");
    const long long before = scope->TubeLawEvaluations();
    QTest::mouseClick(find_control<QToolButton>(scope, "SpdBtnSine"), Qt::LeftButton);
    EXPECT_TRUE(find_control<QToolButton>(scope, "SpdBtnSine")->isChecked());
    EXPECT_GT(scope->TubeLawEvaluations(), before);
    EXPECT_EQ(Recorder.Errors.size(), 1);
}

// A hundred thousand grid lines typed into "# Grid lines": each keystroke redraws the plate curves
// on one budget, so the plot shows the curves it could draw and the window takes the next key.
TEST_F(WalkBounds, HundredThousandGridLines) {
    find_control<QAction>(Form, "Curves1")->trigger();
    TCurvesPage* page = find_control<TCurvesPage>(Form, "Curves");
    ASSERT_TRUE(find_control<QToolButton>(page, "SpdBtnGridLines")->isChecked());
    Type(find_control<QComboBox>(page, "CmbBxGridLines"), "100000");
    EXPECT_EQ(find_control<QComboBox>(page, "CmbBxGridLines")->currentText(), QStringLiteral("100000"));
    EXPECT_GT(CountOf(page->PlotImage(), 0x000000u), 1000);
    EXPECT_TRUE(Recorder.Errors.isEmpty()) << Recorder.Errors.join(" / ").toStdString();
    // The next input is taken as usual: back to ten lines.
    Type(find_control<QComboBox>(page, "CmbBxGridLines"), "10");
    EXPECT_GT(CountOf(page->PlotImage(), 0x000000u), 1000);
}

// B+ "1000000" and then a cathode resistor of 900 ohm: the walk for the idle current would
// start at hundreds of amperes and hundreds of kilovolts, so the rule stops at once and names B+;
// the idle-current field keeps its text.
TEST_F(WalkBounds, CathodeResistorAfterAHugeBPlus) {
    ASSERT_TRUE(Cathode()->isChecked());
    Type(find_control<QComboBox>(Form, "VBCmbBx"), "1000000");
    ASSERT_TRUE(Recorder.Errors.isEmpty()) << Recorder.Errors.join(" / ").toStdString();
    const QString current = find_control<QComboBox>(Form, "IqCmbBx")->currentText();
    Recorder.Errors.clear();
    Type(find_control<QComboBox>(Form, "RkCmbBx"), "900");
    ASSERT_FALSE(Recorder.Errors.isEmpty());
    EXPECT_EQ(Recorder.Errors.back().toStdString(), Shown(kIdleCurrentSearchText));
    EXPECT_EQ(find_control<QComboBox>(Form, "IqCmbBx")->currentText(), current);
    EXPECT_FALSE(IsBusyCursor());
}

} // namespace
