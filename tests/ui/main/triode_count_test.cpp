// The number-of-triodes field shows the count the rule uses: a typed text that cannot stand for
// a count of triodes is replaced by "1", the count it stands for.
#include <gtest/gtest.h>

#include <QLabel>

#include "support/find_control.h"
#include "support/pointer.h"
#include "support/setup_box_fixture.h"
#include "ui/kit/spin_edit.h"

namespace {

using setup_box_test::SetupBoxTest;

class TriodeCount : public SetupBoxTest {
protected:
    TSpinEdit* Field() const { return find_control<TSpinEdit>(Form, "UnitsSpnEdt"); }
};

TEST_F(TriodeCount, NegativeAndNonNumberCountsShowTheOneTriodeUsed) {
    struct Case {
        const char* before;
        const char* typed;
        Qt::Key leave; // Enter calculates with the text the field shows and keeps the focus.
    };
    const Case cases[] = {{"1", "-3", Qt::Key_Return}, {"2", "-3", Qt::Key_Return},
                          {"1", "-1", Qt::Key_Return}, {"2", "-3", Qt::Key_Tab},
                          {"1", "ab", Qt::Key_Tab},    {"2", "ab", Qt::Key_Tab}};
    for (const Case& c : cases) {
        Type(Field(), c.before);
        Key(Qt::Key_Tab);
        Type(Field(), c.typed);
        Key(c.leave);
        EXPECT_EQ(Field()->Text(), QStringLiteral("1")) << c.before << " then " << c.typed;
        EXPECT_EQ(TheCircuit().NTubes, 1) << c.typed;
        EXPECT_EQ(find_control<QLabel>(Form, "LblUnits")->text(), QString()) << c.typed;
    }
    EXPECT_TRUE(Recorder.Errors.isEmpty()) << Recorder.Errors.join(" / ").toStdString();
}

TEST_F(TriodeCount, TypedCountsAboveOneStandAsTyped) {
    for (const char* typed : {"3", "150"}) {
        Type(Field(), typed);
        Key(Qt::Key_Tab);
        EXPECT_EQ(Field()->Text(), QString::fromLatin1(typed));
        EXPECT_EQ(find_control<QLabel>(Form, "LblUnits")->text(),
                  QStringLiteral("X ") + QString::fromLatin1(typed));
    }
}

} // namespace
