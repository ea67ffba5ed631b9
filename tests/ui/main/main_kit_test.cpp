// The helpers the main window stands on: whole-window scaling, the single-instance hand-over,
// the spin edit, the splash and the pop-up hint switch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QSignalSpy>

#include "support/find_control.h"
#include "support/test_settings.h"
#include "ui/kit/busy_cursor.h"
#include "ui/kit/popup_hints.h"
#include "ui/kit/scale.h"
#include "ui/kit/single_instance.h"
#include "ui/kit/spin_edit.h"
#include "ui/kit/timing.h"
#include "ui/main/main.h"
#include "ui/splash/splash.h"

// Each helper is built directly, without a fixture, so state that outlives an object (the busy
// cursor, the hint switch, TheCircuit()) is set by the test that depends on it. The instance tests
// pair two TSingleInstance objects of one name inside one process: one listens, the other hands
// over, and the signal is awaited in a running event loop. Two tests go further and join a helper
// to a real TMainForm, to check what the window does with a hand-over and with a splash.
TEST(MainKitScale, MulDivRoundsHalvesAwayFromZero) {
    struct Case {
        int Value, Num, Den, Want;
    };
    // 5 / 2 = 2.5 must give 3 and -2.5 must give -3. The pair 141 -> 170.16 -> 170 and 170 ->
    // 140.85 -> 141 shows that an edge scaled up and down again comes back to where it was.
    for (const Case c : {Case{141, 12068, 10000, 170}, Case{640, 12068, 10000, 772}, Case{5, 1, 2, 3},
                         Case{-5, 1, 2, -3}, Case{170, 8285, 10000, 141}, Case{0, 12068, 10000, 0}})
        EXPECT_EQ(MulDivRound(c.Value, c.Num, c.Den), c.Want) << c.Value << "*" << c.Num << "/" << c.Den;
}

TEST(MainKitScale, ScalesEdgesAndEachFontOnce) {
    QWidget root;
    root.resize(400, 400);
    auto* box = new QWidget(&root);
    box->setGeometry(10, 10, 100, 100);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(20);
    box->setFont(font);
    auto* left = new QLabel(QStringLiteral("a"), box);
    auto* right = new QLabel(QStringLiteral("b"), box);
    left->setGeometry(0, 0, 33, 10);
    right->setGeometry(33, 0, 33, 10);
    // Only what lies below the root is scaled; the root keeps its 400 by 400. A font scaled once
    // goes from 20 to 30 pixels; scaled again through the child it would reach 45.
    ScaleWidgetTree(&root, 3, 2);
    EXPECT_EQ(box->geometry(), QRect(15, 15, 150, 150));
    // Neighbours that touched still touch: 33 * 1.5 = 49.5 rounds to 50 for both edges.
    EXPECT_EQ(left->geometry(), QRect(0, 0, 50, 15));
    EXPECT_EQ(right->geometry().left(), 50);
    // QRect::right() is left + width - 1, hence the + 1. The edge at 66 goes to 99, so this label
    // becomes 49 wide while its neighbour becomes 50.
    EXPECT_EQ(right->geometry().right() + 1, 99);
    // The child inherits the parent's font; it must not be scaled a second time.
    EXPECT_EQ(box->font().pixelSize(), 30);
    EXPECT_EQ(left->font().pixelSize(), 30);
    EXPECT_EQ(root.size(), QSize(400, 400));
}

TEST(MainKitInstance, ASecondStartHandsOverToTheFirst) {
    // The process id keeps test runs going on at the same time from answering each other.
    const QString name = QStringLiteral("corvane-test-%1").arg(QCoreApplication::applicationPid());
    TSingleInstance first(name);
    ASSERT_TRUE(first.Listen());
    QSignalSpy activation(&first, &TSingleInstance::ActivationRequested);
    TSingleInstance second(name);
    EXPECT_TRUE(second.HandOver());
    EXPECT_TRUE(activation.wait(2000));
    EXPECT_EQ(activation.count(), 1);
}

TEST(MainKitInstance, WithNoneRunningTheStartGoesOn) {
    const QString name = QStringLiteral("corvane-test-alone-%1").arg(QCoreApplication::applicationPid());
    TSingleInstance only(name);
    // The order of a real start: ask first, and take the listening role only when nobody answered.
    EXPECT_FALSE(only.HandOver());
    EXPECT_TRUE(only.Listen());
}

TEST(MainKitInstance, TheHandOverRaisesTheMainWindow) {
    const TTimingScale timing(0.001);
    TheCircuit() = CircuitState{};
    const QString name = QStringLiteral("corvane-test-window-%1").arg(QCoreApplication::applicationPid());
    TSingleInstance first(name);
    ASSERT_TRUE(first.Listen());
    TMainForm form;
    QObject::connect(&first, &TSingleInstance::ActivationRequested, &form, [&form] { form.BringToFront(); });
    form.showMinimized();
    QApplication::processEvents();
    TSingleInstance second(name);
    ASSERT_TRUE(second.HandOver());
    // The spy is connected after the form's slot, and slots run in the order of connection, so the
    // window has already been raised when wait() returns.
    QSignalSpy activation(&first, &TSingleInstance::ActivationRequested);
    ASSERT_TRUE(activation.wait(2000));
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.isMinimized());
}

TEST(MainKitSpinEdit, ArrowsKeepToTheRangeWhileTypedTextStands) {
    TSpinEdit spin;
    spin.setValue(100);
    spin.stepBy(1);
    EXPECT_EQ(spin.value(), 100);
    spin.setValue(1);
    spin.stepBy(-1);
    EXPECT_EQ(spin.value(), 1);
    QSignalSpy changed(&spin, &QSpinBox::textChanged);
    // 150 lies above the 100 at which the arrows stop, yet the typed text is kept as it is.
    // Setting the same text again must not signal a second change.
    spin.SetText(QStringLiteral("150"));
    EXPECT_EQ(spin.Text(), QStringLiteral("150"));
    EXPECT_EQ(changed.count(), 1);
    spin.SetText(QStringLiteral("150"));
    EXPECT_EQ(changed.count(), 1);
}

TEST(MainKitSplash, ShowsTheHourglassUntilItCloses) {
    // The busy cursor belongs to the whole application; clearing it first means the hourglass seen
    // below can only come from the splash.
    SetBusyCursor(false);
    {
        TSplashForm splash;
        EXPECT_EQ(splash.size(), QSize(541, 322));
        EXPECT_EQ(find_control<QLabel>(splash, "LabelVersion")->text(), QStringLiteral("V 1.01"));
        EXPECT_TRUE(IsBusyCursor());
        splash.close();
        EXPECT_FALSE(IsBusyCursor());
    }
    // The destructor has run by now, after the close, and must not bring the hourglass back.
    EXPECT_FALSE(IsBusyCursor());
}

TEST(MainKitSplash, TheMainWindowClosesTheSplashItIsGivenOnItsWay) {
    SetBusyCursor(false);
    TSplashForm splash;
    splash.ShowNow();
    ASSERT_TRUE(splash.isVisible());
    // The constructor alone closes the splash; the form is never shown here.
    TMainForm form(nullptr, &splash);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(IsBusyCursor());
}

TEST(MainKitPopupHints, SwitchedOffNoBalloonRequestGetsThrough) {
    QLabel label(QStringLiteral("x"));
    label.setToolTip(QStringLiteral("balloon"));
    int seen = 0;
    struct TCounter : QObject {
        int* Seen;
        explicit TCounter(int* seen) : Seen(seen) {}
        // Returning false lets the event travel on, so the filter counts without changing the
        // outcome.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::ToolTip)
                ++*Seen;
            return false;
        }
    } counter(&seen);
    label.installEventFilter(&counter);
    SetPopupHintsEnabled(false);
    QHelpEvent off(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    QApplication::sendEvent(&label, &off);
    EXPECT_EQ(seen, 0);
    // Besides serving the second half, this leaves the switch on for the tests that follow.
    SetPopupHintsEnabled(true);
    QHelpEvent on(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    QApplication::sendEvent(&label, &on);
    EXPECT_EQ(seen, 1);
}
