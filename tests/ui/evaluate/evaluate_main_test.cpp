// The evaluation dialog opened over the real main window, past its first calculation.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "model/circuit_state.h"
#include "platform/convert.h"
#include "support/dialog_recorder.h"
#include "support/find_control.h"
#include "support/modal_answer.h"
#include "support/setup_box_fixture.h"
#include "support/test_settings.h"
#include "ui/evaluate/evaluate.h"
#include "ui/kit/busy_cursor.h"
#include "ui/kit/timing.h"
#include "ui/main/main.h"
#include "ui/main/main_dialogs.h"

namespace {

using setup_box_test::Text;

// The titles of the faults the dialog lists.
QStringList ErrorTitles(const TEvaluationForm& f) {
    const auto* list = find_control<QListWidget>(f, "ListBox1");
    QStringList titles;
    for (int row = 0; row < list->count(); ++row)
        titles << list->item(row)->text();
    return titles;
}

// A click on "Make it so".
void MakeItSo(TEvaluationForm& f) {
    QTest::mouseClick(find_control<QPushButton>(f, "MakeItSoBtn2"), Qt::LeftButton);
}

class EvaluationMainTest : public setup_box_test::SetupBoxTest {
protected:
    // Runs the command; `during` acts on the dialog while it is up, then the dialog is closed
    // if it is still open. Returns the dialog as it was seen (null once freed).
    QPointer<TEvaluationForm> RunCommand(const std::function<void(TEvaluationForm&)>& during) {
        QPointer<TEvaluationForm> seen;
        const auto answer = AnswerChildDialog<TEvaluationForm>(Form.get(), [&](TEvaluationForm& f) {
            seen = &f;
            during(f);
            if (seen && seen->isVisible())
                seen->close();
        });
        RunEvaluationCommand(*Form);
        return seen;
    }
};

TEST_F(EvaluationMainTest, OpensWindowModalOverTheMainWindowAndIsFreedOnClose) {
    bool checked = false;
    const QPointer<TEvaluationForm> dialog = RunCommand([&](TEvaluationForm& f) {
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.windowModality(), Qt::WindowModal);
        EXPECT_EQ(f.parentWidget(), Form.get());
        EXPECT_EQ(find_control<QLabel>(f, "Lbla1")->text(),
                  find_control<QLabel>(Form, "platedisLbl")->text());
        EXPECT_FALSE(find_control<QLabel>(f, "lblError")->text().isEmpty());
        // Its hints show in the main window's hint line.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(find_control<QPushButton>(f, "OKBtn"), &enter);
        EXPECT_EQ(find_control<QLabel>(Form, "LabelHint")->text(), " Press to close Circuit Evaluation.");
        checked = true;
    });
    EXPECT_TRUE(checked);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(Form->findChildren<TEvaluationForm*>().isEmpty());
}

TEST_F(EvaluationMainTest, EachOpeningStartsAfresh) {
    QStringList first, second;
    TheCircuit().RLoad = TheCircuit().Rp; // a load fault, whatever else the start circuit shows
    RunCommand([&](TEvaluationForm& f) { first = ErrorTitles(f); });
    RunCommand([&](TEvaluationForm& f) { second = ErrorTitles(f); });
    EXPECT_TRUE(first.contains("Too low a plate load impedance."));
    EXPECT_EQ(first, second);
}

TEST_F(EvaluationMainTest, ExpandedMainWindowOpensTheDialogEnlarged) {
    find_control<QAction>(Form, "ExpandCorvane1")->trigger();
    ASSERT_TRUE(Form->Expanded());
    QSize size;
    RunCommand([&](TEvaluationForm& f) { size = f.size(); });
    EXPECT_EQ(size, QSize(675, 448));
}

TEST_F(EvaluationMainTest, MakeItSoOnALoadFaultWritesTheFieldsAndMarksTheResultsStale) {
    CircuitState& c = TheCircuit();
    c.Rp = 1234;
    c.RLoad = 1000;
    const QString oldPeakV = find_control<QLabel>(Form, "PeakVlbl")->text();
    ASSERT_TRUE(find_control<QAction>(Form, "Reports1")->isEnabled());
    RunCommand(MakeItSo);
    EXPECT_TRUE(Recorder.Errors.isEmpty()) << Recorder.Errors.join(" / ").toStdString();
    EXPECT_EQ(find_control<QComboBox>(Form, "CmbBxTran")->currentIndex(), 0);
    EXPECT_EQ(find_control<QComboBox>(Form, "CmbBxTran")->currentText(), "User Defined");
    EXPECT_EQ(Text(find_control<QComboBox>(Form, "RloadCmbBx")), "3700");
    EXPECT_EQ(c.RLoad, 3700);
    // The idle-current rule ran; the calculation did not.
    EXPECT_FALSE(find_control<QAction>(Form, "Reports1")->isEnabled());
    EXPECT_EQ(TMainForm::LabelColour(find_control<QLabel>(Form, "PeakVlbl")), FuchsiaColour());
    EXPECT_EQ(find_control<QLabel>(Form, "PeakVlbl")->text(), oldPeakV);
    // The frames are marked only when the rule's own field is the sender.
    EXPECT_EQ(Form->Shape1Colour(), CurrentFrameColour());
}

TEST_F(EvaluationMainTest, MakeItSoOnExcessCurrentWritesThreeQuartersOfTheRating) {
    CircuitState& c = TheCircuit();
    c.IMax = 0.1L;
    c.IpIdle = 0.13L * c.NTubes;
    c.PMax = c.VpIdle * 0.13L * 2; // 50 % dissipation: no dissipation remedy
    bool listed = false;
    RunCommand([&](TEvaluationForm& f) {
        listed = ErrorTitles(f).contains("Excessive current draw.");
        MakeItSo(f);
    });
    EXPECT_TRUE(listed);
    EXPECT_EQ(Text(find_control<QComboBox>(Form, "IqCmbBx")), "75");
    EXPECT_NEAR(static_cast<double>(c.IpIdle), 0.075 * c.NTubes, 1e-12);
}

TEST_F(EvaluationMainTest, MakeItSoWithoutFaultsKeepsTheCircuitsValues) {
    CircuitState& c = TheCircuit();
    // Ratings wide enough that only the rules of thumb could object, and the load between them.
    c.IMax = c.IpIdle / c.NTubes * 2;
    c.VMax = c.VpIdle * 2;
    c.PMax = c.VpIdle * c.IpIdle / c.NTubes * 2;
    c.RLoad = 3 * c.Rp;
    c.VgMin = -1;
    c.VinPeak = -c.VgIdle / 2;
    const Extended ipIdle = c.IpIdle;
    const Extended bPlus = c.BPlus;
    const std::string load = Text(find_control<QComboBox>(Form, "RloadCmbBx"));
    bool ok = false;
    RunCommand([&](TEvaluationForm& f) {
        ok =
            ErrorTitles(f).isEmpty() && find_control<QLabel>(f, "lblError")->text() == "Everything seems OK.";
        MakeItSo(f);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(Text(find_control<QComboBox>(Form, "IqCmbBx")), FormatFloat("#", ipIdle / c.NTubes * 1000));
    EXPECT_EQ(Text(find_control<QComboBox>(Form, "VBCmbBx")), FormatFloat("#", bPlus));
    EXPECT_EQ(Text(find_control<QComboBox>(Form, "CmbBxVin")), FormatFloat("#", c.VinPeak));
    EXPECT_EQ(Text(find_control<QComboBox>(Form, "RloadCmbBx")), load);
    EXPECT_NEAR(static_cast<double>(c.IpIdle), static_cast<double>(ipIdle), 1e-15);
    EXPECT_NE(find_control<QComboBox>(Form, "CmbBxTran")->currentIndex(), 0);
}

TEST_F(EvaluationMainTest, MakeItSoKeepsALoadWithoutFaultOverRepeatedUse) {
    // A load of our own between the plate resistance and five times it.
    find_control<QComboBox>(Form, "CmbBxTran")->setCurrentIndex(0);
    find_control<QComboBox>(Form, "RloadCmbBx")->setEditText("900");
    QTest::mouseClick(find_control<QPushButton>(Form, "CalcBtn"), Qt::LeftButton);
    ASSERT_TRUE(Recorder.Errors.isEmpty()) << Recorder.Errors.join(" / ").toStdString();
    ASSERT_GT(TheCircuit().RLoad, TheCircuit().Rp);
    ASSERT_LE(TheCircuit().RLoad, 5 * TheCircuit().Rp);
    for (int press = 1; press <= 2; ++press) {
        QStringList titles;
        RunCommand([&](TEvaluationForm& f) {
            titles = ErrorTitles(f);
            MakeItSo(f);
        });
        EXPECT_FALSE(titles.contains("Too low a plate load impedance.")) << press;
        EXPECT_FALSE(titles.contains("Too high a plate load impedance.")) << press;
        EXPECT_EQ(Text(find_control<QComboBox>(Form, "RloadCmbBx")), "900") << press;
        QTest::mouseClick(find_control<QPushButton>(Form, "CalcBtn"), Qt::LeftButton);
        EXPECT_TRUE(Recorder.Errors.isEmpty()) << Recorder.Errors.join(" / ").toStdString();
        EXPECT_EQ(TheCircuit().RLoad, 900 + TheCircuit().PrimaryDCR) << press;
    }
}

TEST_F(EvaluationMainTest, MakeItSoLeavesACircuitTheNextCalculationCanTake) {
    // The 300B on cathode bias with too little B+ for its current: the idle grid comes out at
    // zero or above, where no drive keeps it negative.
    find_control<QComboBox>(Form, "CmbBxTube")->setCurrentIndex(15);
    find_control<QRadioButton>(Form, "RadioButtonCathode")->setChecked(true);
    find_control<QComboBox>(Form, "VBCmbBx")->setEditText("120");
    find_control<QComboBox>(Form, "IqCmbBx")->setEditText("75");
    QTest::mouseClick(find_control<QPushButton>(Form, "CalcBtn"), Qt::LeftButton);
    Recorder.Errors.clear();
    ASSERT_GE(TheCircuit().VgIdle, 0.0L);
    const std::string vin = Text(find_control<QComboBox>(Form, "CmbBxVin"));
    RunCommand(MakeItSo);
    EXPECT_TRUE(Recorder.Errors.isEmpty()) << Recorder.Errors.join(" / ").toStdString();
    EXPECT_EQ(Text(find_control<QComboBox>(Form, "CmbBxVin")), vin);
    QTest::mouseClick(find_control<QPushButton>(Form, "CalcBtn"), Qt::LeftButton);
    EXPECT_TRUE(Recorder.Errors.isEmpty()) << Recorder.Errors.join(" / ").toStdString();
    EXPECT_TRUE(find_control<QAction>(Form, "Reports1")->isEnabled()); // the calculation ran to its end
}

} // namespace
