#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/convert.h"

namespace {

// Pins the separators for one test and puts back whatever was there.
class PinnedSeparators {
public:
    PinnedSeparators(char decimal, char thousand) : Saved_(CurrentSeparators()) {
        CurrentSeparators() = NumberSeparators{decimal, thousand};
    }
    ~PinnedSeparators() { CurrentSeparators() = Saved_; }
    PinnedSeparators(const PinnedSeparators&) = delete;
    PinnedSeparators& operator=(const PinnedSeparators&) = delete;

private:
    NumberSeparators Saved_;
};

class Convert : public ::testing::Test {
protected:
    PinnedSeparators Pinned_{'.', ','};
};

std::string ErrorOf(auto&& call) {
    try {
        call();
    } catch (const EConvertError& e) {
        return e.what();
    }
    return "(no error)";
}

// ---- text to number -------------------------------------------------------------------------

TEST_F(Convert, StrToFloatAcceptsBlanksSignDigitsPointAndExponent) {
    struct Case {
        const char* text;
        Extended value;
    };
    const Case cases[] = {
        {"0", 0.0L},       {"1e5", 100000.0L},       {"+5", 5.0L},
        {" 7 ", 7.0L},     {"   -12.25  ", -12.25L}, {".5", 0.5L},
        {"5.", 5.0L},      {"-.5", -0.5L},           {"1.5E-3", 1.5e-3L},
        {"2e+2", 200.0L},  {"0.000000", 0.0L},       {"007", 7.0L},
        {"1e-5000", 0.0L}, // an underflow reads as zero rather than failing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrToFloat(c.text), c.value) << '"' << c.text << '"';
    }
    // Decimal digits beyond the double's precision are kept in the extended result.
    EXPECT_EQ(StrToFloat("0.1"), 0.1L);
    EXPECT_NE(StrToFloat("0.1"), static_cast<Extended>(0.1));
}

TEST_F(Convert, StrToFloatRejectsEverythingElseWithTheTextAsEntered) {
    const char* texts[] = {"",    " ",    ".",   "1,5", "abc",    "1e",  "1e+", "e5",  "1.2.3", "--1", "+-1",
                           "1 2", "0x10", "inf", "nan", "1e5000", "\t1", "1k",  "- 1", "1 e5",  "$10"};
    for (const char* text : texts) {
        EXPECT_EQ(ErrorOf([&] { StrToFloat(text); }),
                  std::string("'") + text + "' is not a valid floating point value")
            << '"' << text << '"';
    }
}

TEST(ConvertSeparators, StrToFloatFollowsTheDecimalSeparator) {
    const PinnedSeparators comma(',', '.');
    EXPECT_EQ(StrToFloat("1,5"), 1.5L);
    EXPECT_EQ(StrToFloat(" -0,25e1 "), -2.5L);
    EXPECT_THROW(StrToFloat("1.5"), EConvertError);
}

TEST_F(Convert, StrToIntTakesDecimalAndHexadecimalInTheThirtyTwoBitRange) {
    struct Case {
        const char* text;
        long value;
    };
    const Case cases[] = {
        {"12", 12},
        {"  -7", -7},
        {"+5", 5},
        {"007", 7},
        {"$FF", 255},
        {"0x1F", 31},
        {"0X1f", 31},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647L},
        {"-2147483648", -2147483647L - 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrToInt(c.text), c.value) << '"' << c.text << '"';
    }
    const char* bad[] = {"",  " ",   "7 ",         "1.0",         "1e3",        "0x",   "$",    "-",
                         "+", "abc", "2147483648", "-2147483649", "$100000000", "0x1G", "1,000"};
    for (const char* text : bad) {
        EXPECT_EQ(ErrorOf([&] { StrToInt(text); }),
                  std::string("'") + text + "' is not a valid integer value")
            << '"' << text << '"';
    }
    EXPECT_EQ(StrToIntDef("12", 5), 12);
    EXPECT_EQ(StrToIntDef("x12", 5), 5);
}

// ---- digit masks ----------------------------------------------------------------------------

struct MaskCase {
    const char* mask;
    Extended value;
    const char* text;
};

TEST_F(Convert, FormatFloatDigitMasks) {
    const MaskCase cases[] = {
        // grouping by three wherever the ',' stands
        {"###,", 1234.0L, "1,234"},
        {",###", 1234567.0L, "1,234,567"},
        {",###", 0.0L, ""},
        {"#,##0.00", 1234567.891L, "1,234,567.89"},
        {"#,##0", 0.0L, "0"},
        {"#,##0", -999.6L, "-1,000"},
        // halves away from zero, the rounded zero without a sign
        {"0.#", 0.04L, "0"},
        {"0.#", 1.25L, "1.3"},
        {"0.#", -1.25L, "-1.3"},
        {"0.#", -0.04L, "0"},
        {"0.0", -0.04L, "0.0"},
        {"#", 0.5L, "1"},
        {"#", 2.5L, "3"},
        {"#", -2.5L, "-3"},
        {"#", 0.4999L, ""},
        {"#", -0.4L, ""},
        {"0.##", 9.995L, "10"},
        // all-"#" masks show zero as empty text
        {"#", 0.0004L, ""},
        {"#", 0.0L, ""},
        {"#.##", 0.0L, ""},
        {"#.##", 0.001L, ""},
        // '#' shows only significant digits, '0' always
        {"#.##", 0.5L, ".5"},
        {"#.##", 2.0L, "2"},
        {"#.##", 2.1L, "2.1"},
        {"#.0", 0.0L, ".0"},
        {"#.0", 12.5L, "12.5"},
        {"#.00", 2.5L, "2.50"},
        {"0", 0.0L, "0"},
        {"0.00", 2.0L, "2.00"},
        {"0.###", 0.05L, "0.05"},
        {"0.0#", 0.05L, "0.05"},
        {".00#", 0.05L, ".05"},
        {".0000#", 0.000123L, ".00012"},
        {"00.#", 5.0L, "05"},
        {"#0.#", 0.25L, "0.3"},
        {"0.", 5.0L, "5"},
        // more integral digits than placeholders all show
        {"#", 123456789.0L, "123456789"},
        {"0", -45.0L, "-45"},
        {"0", 123456789012345678.0L, "123456789012345678"},
        // other characters and quoted text stand as they are
        {"0.0 ohm", 4.25L, "4.3 ohm"},
        {"'#'0", 5.0L, "#5"},
        {"\"0.#\" 0", 7.0L, "0.# 7"},
        // beyond 18 integral digits (and for an empty mask) the general form
        {"#", 1e20L, "1E20"},
        {"", 2.5L, "2.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFloat(c.mask, c.value), c.text)
            << "mask \"" << c.mask << "\" value " << static_cast<double>(c.value);
    }
}

TEST_F(Convert, FormatFloatRoundsTheEighteenDigitValue) {
    // Just below 0.125 by one extended step: its 18 significant digits are 0.125000..., which the
    // mask then rounds up; rounding the binary value straight away would give "0.12".
    const Extended justBelow = std::nextafter(0.125L, 0.0L);
    ASSERT_LT(justBelow, 0.125L);
    EXPECT_EQ(FormatFloat("0.##", justBelow), "0.13");
    // The double nearest 2.675 lies below it by more than the 18th digit allows for.
    EXPECT_EQ(FormatFloat("0.##", static_cast<Extended>(2.675)), "2.67");
    EXPECT_EQ(FormatFloat("0.##", 2.675L), "2.68");
}

TEST(ConvertSeparators, MasksWriteTheLocaleSeparators) {
    const PinnedSeparators comma(',', '.');
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5L), "1.234,50");
    EXPECT_EQ(FormatFloat(".00#", 0.05L), ",05");
    EXPECT_EQ(FloatToStr(-2.5L), "-2,5");
    EXPECT_EQ(FloatToStr(1.5e-7L), "1,5E-7");
}

// ---- general form ---------------------------------------------------------------------------

TEST_F(Convert, FloatToStrGeneralForm) {
    struct Case {
        Extended value;
        const char* text;
    };
    const Case cases[] = {
        {0.0L, "0"},
        {-0.0L, "0"},
        {100.0L, "100"},
        {-2.5L, "-2.5"},
        {0.1L, "0.1"},
        {static_cast<Extended>(0.1) + static_cast<Extended>(0.2), "0.3"},
        {1.0L / 3.0L, "0.333333333333333"},
        {2.0L / 3.0L, "0.666666666666667"},
        {0.99999999999999999L, "1"},
        // around 1e-4
        {0.0001L, "0.0001"},
        {0.000123L, "0.000123"},
        {0.00005L, "5E-5"},
        {0.0000999L, "9.99E-5"},
        {-0.00001L, "-1E-5"},
        {0.000099999999999999999L, "0.0001"}, // rounds up into the fixed range
        {1.5e-7L, "1.5E-7"},
        // around 1e15: fixed while the integral part fits the 15 digits
        {123456789012345.0L, "123456789012345"},
        {999999999999999.0L, "999999999999999"},
        {999999999999999.9L, "1E15"},
        {1e15L, "1E15"},
        {1234567890123456.0L, "1.23456789012346E15"},
        {1e20L, "1E20"},
        {-1.7e38L, "-1.7E38"},
        {1e-300L, "1E-300"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToStr(c.value), c.text) << static_cast<double>(c.value);
    }
    EXPECT_EQ(IntToStr(-1234567890123LL), "-1234567890123");
}

TEST_F(Convert, NoNaNOrInfinityBecomesText) {
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    const Extended inf = std::numeric_limits<Extended>::infinity();
    EXPECT_THROW(FloatToStr(nan), EMathError);
    EXPECT_THROW(FloatToStr(-inf), EMathError);
    EXPECT_THROW(FormatFloat("0.#", nan), EMathError);
    EXPECT_THROW(FormatFloat("#", inf), EMathError);
}

// ---- separators from the locale -------------------------------------------------------------

TEST(ConvertSeparators, SeparatorsFromLocaleTexts) {
    struct Case {
        const char* decimal;
        const char* thousands;
        char wantDecimal;
        char wantThousand;
    };
    const Case cases[] = {
        {".", ",", '.', ','},        {",", ".", ',', '.'},
        {".", "", '.', ','}, // the C locale has no grouping character
        {",", "", ',', '.'},         {",", "\xe2\x80\xaf", ',', ' '}, // narrow no-break space
        {",", "\xc2\xa0", ',', ' '}, {".", ".", '.', ','},            // never the same character twice
    };
    for (const auto& c : cases) {
        const NumberSeparators s = SeparatorsFrom(c.decimal, c.thousands);
        EXPECT_EQ(s.Decimal, c.wantDecimal) << c.decimal << " / " << c.thousands;
        EXPECT_EQ(s.Thousand, c.wantThousand) << c.decimal << " / " << c.thousands;
    }
}

} // namespace
