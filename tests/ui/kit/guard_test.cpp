// The guard at the event loop's edge: the user's errors show their own message, a fault of the
// program shows the one internal-error message and is logged, and nothing escapes either way.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/errors.h"
#include "support/dialog_recorder.h"
#include "ui/kit/busy_cursor.h"
#include "ui/kit/guard.h"

namespace {

struct FailureCase {
    const char* Name;
    std::function<void()> Throw;
    QString Shown;      // the error box's text
    std::string Logged; // what stderr must contain; empty: stderr stays empty
};

const QString kInternal = QString::fromLatin1(kInternalErrorText) + QLatin1Char('.');

class GuardFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(GuardFailure, EndsTheHandlerWithOneErrorBoxAndTheNormalCursor) {
    const FailureCase& c = GetParam();
    TDialogRecorder dialogs;
    bool after = false;
    ::testing::internal::CaptureStderr();
    const bool done = RunGuarded(nullptr, [&] {
        SetBusyCursor(true);
        c.Throw();
        after = true;
    });
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(done);
    EXPECT_FALSE(after);
    EXPECT_FALSE(IsBusyCursor());
    ASSERT_EQ(dialogs.Errors.size(), 1);
    EXPECT_EQ(dialogs.Errors.front(), c.Shown);
    if (c.Logged.empty())
        EXPECT_EQ(logged, "");
    else
        EXPECT_NE(logged.find(c.Logged), std::string::npos) << logged;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GuardFailure,
    ::testing::Values(
        // The user's errors: their own texts, nothing logged.
        FailureCase{"Conversion", [] { throw EConvertError("'7o' is not a valid floating point value"); },
                    QStringLiteral("'7o' is not a valid floating point value."), ""},
        FailureCase{"FloatingPoint", [] { RaiseZeroDivide(); },
                    QStringLiteral("Floating point division by zero."), ""},
        FailureCase{"Walk",
                    [] { throw EPlatformError("No idle current could be found for this cathode resistor"); },
                    QStringLiteral("No idle current could be found for this cathode resistor."), ""},
        FailureCase{"File", [] { throw EInOutError("File access denied"); },
                    QStringLiteral("File access denied."), ""},
        // Faults of the program: one message for the user, the detail on stderr.
        FailureCase{"LogicError", [] { throw std::logic_error("no schematic label LblX"); }, kInternal,
                    "no schematic label LblX"},
        FailureCase{"OtherStdException", [] { throw std::out_of_range("vector index 40"); }, kInternal,
                    "vector index 40"},
        FailureCase{"NotAStdException", [] { throw 42; }, kInternal, "unknown"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.Name); });

} // namespace
