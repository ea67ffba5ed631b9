#include <gtest/gtest.h>

#include <QLabel>

#include "platform/errors.h"
#include "support/dialog_recorder.h"
#include "ui/kit/busy_cursor.h"
#include "ui/kit/guard.h"
#include "ui/kit/hints.h"

TEST(Guard, ShowsThePlatformErrorWithAFullStopAndEndsTheHandler) {
    TDialogRecorder dialogs;
    int reached = 0;
    const bool done = RunGuarded(nullptr, [&] {
        SetBusyCursor(true);
        reached = 1;
        throw EMathError(kOverflowText);
    });
    EXPECT_FALSE(done);
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(IsBusyCursor());
    ASSERT_EQ(dialogs.Errors.size(), 1);
    EXPECT_EQ(dialogs.Errors.front(), QStringLiteral("Floating point overflow."));
    EXPECT_TRUE(RunGuarded(nullptr, [] {}));
}

TEST(Hints, SplitIntoBalloonAndHintLine) {
    QLabel label;
    SetHint(&label, QStringLiteral("Short|The long part"));
    EXPECT_EQ(label.toolTip(), QStringLiteral("Short"));
    EXPECT_EQ(label.statusTip(), QStringLiteral("The long part"));
    SetHint(&label, QStringLiteral("| Only the line"));
    EXPECT_TRUE(label.toolTip().isEmpty());
    EXPECT_EQ(HintOf(&label), QStringLiteral("| Only the line"));
}
