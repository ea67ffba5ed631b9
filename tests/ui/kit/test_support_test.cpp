// The shared test support: the control finder, the answer to a modal dialog with its hang guard,
// and the settings that put themselves back.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "support/dialog_recorder.h"
#include "support/find_control.h"
#include "support/modal_answer.h"
#include "support/test_settings.h"

namespace {

TEST(FindControl, FindsADescendantByNameAndTypeThroughAnyHandle) {
    auto window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("Window"));
    auto* frame = new QWidget(window.get());
    auto* field = new QComboBox(frame);
    field->setObjectName(QStringLiteral("IqCmbBx"));
    EXPECT_EQ(find_control<QComboBox>(window, "IqCmbBx"), field);
    EXPECT_EQ(find_control<QComboBox>(*window, "IqCmbBx"), field);
    EXPECT_EQ(find_control<QWidget>(window.get(), "IqCmbBx"), field);
    EXPECT_EQ(find_control<QWidget>("Window"), window.get());
    // A dialog of the window is a window of its own: its controls are found only through it.
    auto* dialog = new QDialog(window.get());
    dialog->setObjectName(QStringLiteral("Dialog"));
    auto* twin = new QComboBox(dialog);
    twin->setObjectName(QStringLiteral("IqCmbBx"));
    EXPECT_EQ(find_control<QComboBox>(window, "IqCmbBx"), field);
    EXPECT_EQ(find_control<QComboBox>(find_control<QDialog>(window, "Dialog"), "IqCmbBx"), twin);
}

TEST(FindControl, FailsListingTheChildrenWhenNoneOrMoreThanOneMatches) {
    QWidget window;
    window.setObjectName(QStringLiteral("Window"));
    auto* label = new QLabel(&window);
    label->setObjectName(QStringLiteral("Label3"));
    auto* twin = new QLabel(&window);
    twin->setObjectName(QStringLiteral("Label9"));
    (new QLabel(twin))->setObjectName(QStringLiteral("Label9"));
    const struct {
        const char* Name;
        const char* Failure;
    } cases[] = {
        {"Label4",
         "No QLabel named \"Label4\" under Window (QWidget); there are: Label3 (QLabel), Label9 (QLabel)"},
        {"Label9", "2 QLabel named \"Label9\""},
    };
    for (const auto& c : cases) {
        EXPECT_NONFATAL_FAILURE(EXPECT_THROW(find_control<QLabel>(window, c.Name), std::runtime_error),
                                c.Failure);
    }
    // The right name on a control of another type is no match either.
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(find_control<QComboBox>(window, "Label3"), std::runtime_error),
                            "No QComboBox named \"Label3\"");
}

TEST(ModalAnswer, AnswersTheDialogOnceItShows) {
    QWidget owner;
    auto* dialog = new QDialog(&owner);
    int answers = 0;
    const auto answer = AnswerChildDialog<QDialog>(&owner, [&](QDialog& d) {
        ++answers;
        EXPECT_TRUE(d.isVisible());
        d.accept();
    });
    EXPECT_EQ(dialog->exec(), QDialog::Accepted);
    EXPECT_TRUE(answer.Seen());
    EXPECT_EQ(answer.Dialog(), dialog);
    EXPECT_EQ(answers, 1);
}

TEST(ModalAnswer, ADialogThatNeverShowsFailsTheTestAndFreesTheModalLoop) {
    QDialog other; // shows, but is not the dialog looked for
    EXPECT_NONFATAL_FAILURE(
        {
            const TModalAnswer answer([]() -> QDialog* { return nullptr; }, [](QDialog&) {}, 50);
            EXPECT_EQ(other.exec(), QDialog::Rejected);
            EXPECT_FALSE(answer.Seen());
        },
        "no dialog showed within 50 ms");
}

TEST(ModalAnswer, ADialogLeftOpenFailsTheTestAndIsRejected) {
    QDialog dialog;
    EXPECT_NONFATAL_FAILURE(
        {
            const auto answer = AnswerDialog(
                dialog, [](QDialog&) {}, 50);
            EXPECT_EQ(dialog.exec(), QDialog::Rejected);
            EXPECT_TRUE(answer.Seen());
        },
        "the dialog stayed open for 50 ms");
}

void FailWhileScaled(double factor) {
    const TTimingScale scale(factor);
    ASSERT_EQ(ScaledMs(1000), 0) << "fails on purpose";
}

TEST(TestSettings, TheTimingScaleComesBackAfterAFailedAssertionAndNestsInOrder) {
    const double before = TimingScaleForTests();
    EXPECT_FATAL_FAILURE(FailWhileScaled(0.5), "fails on purpose");
    EXPECT_EQ(TimingScaleForTests(), before);
    {
        const TTimingScale outer(0.1);
        {
            const TTimingScale inner(0.01);
            EXPECT_EQ(ScaledMs(1000), 10);
        }
        EXPECT_EQ(ScaledMs(1000), 100);
    }
    EXPECT_EQ(TimingScaleForTests(), before);
}

TEST(TestSettings, AnInnerDialogRecorderGivesTheBoxesBackToTheOuterOne) {
    TDialogRecorder outer;
    {
        TDialogRecorder inner;
        Dialogs().ErrorBox(nullptr, QStringLiteral("inner"));
        EXPECT_EQ(inner.Errors, QStringList{"inner"});
    }
    Dialogs().ErrorBox(nullptr, QStringLiteral("outer"));
    EXPECT_EQ(outer.Errors, QStringList{"outer"});
}

} // namespace
