#include "model/formatters.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/convert.h"
#include "platform/errors.h"

namespace {

using Formatter = std::string (*)(Extended);

struct FormatCase {
    const char* formatter;
    Formatter format;
    Extended value;
    const char* text;
};

#define FMT(f) #f, f

// One case per table row at least, the exact boundaries of the rows, negatives, and the examples
// users see most.
const FormatCase Cases[] = {
    // decibels
    {FMT(FormatDecibels), 1234, "1,234 dB"},
    {FMT(FormatDecibels), 1000, "1,000 dB"},
    {FMT(FormatDecibels), -1234567, "-1,234,567 dB"},
    {FMT(FormatDecibels), 150.4L, "150 dB"},
    {FMT(FormatDecibels), 100, "100 dB"},
    {FMT(FormatDecibels), 12.34L, "12.3 dB"},
    {FMT(FormatDecibels), -20, "-20 dB"},
    {FMT(FormatDecibels), 1.234L, "1.23 dB"},
    {FMT(FormatDecibels), 0.12345L, "0.123 dB"},
    {FMT(FormatDecibels), 0, "0 dB"},
    {FMT(FormatDecibels), -0.5L, "-0.5 dB"},
    // volts
    {FMT(FormatVolts), 123456, "123 kv"},
    {FMT(FormatVolts), 100000, "100 kv"},
    {FMT(FormatVolts), 12345, "12.3 kv"},
    {FMT(FormatVolts), 1234, "1.23 kv"},
    {FMT(FormatVolts), 1000, "1 kv"},
    {FMT(FormatVolts), 450, "450 v"},
    {FMT(FormatVolts), 45.67L, "45.7 v"},
    {FMT(FormatVolts), -45, "-45 v"},
    {FMT(FormatVolts), 10, "10 v"},
    {FMT(FormatVolts), 0.123L, "0.12 v"},
    {FMT(FormatVolts), 0.5L, "0.5 v"},
    {FMT(FormatVolts), 0, "0 v"},
    {FMT(FormatVolts), 0.05L, "50 mv"},
    {FMT(FormatVolts), -0.05L, "-50 mv"},
    // fixed volts: a leading blank for positive values
    {FMT(FormatVoltsFixed), 123456, " 123 kv"},
    {FMT(FormatVoltsFixed), 12345, " 12.3 kv"},
    {FMT(FormatVoltsFixed), 1234, " 1.23 kv"},
    {FMT(FormatVoltsFixed), 250, " 250. v"},
    {FMT(FormatVoltsFixed), -250, "-250. v"},
    {FMT(FormatVoltsFixed), 12.5L, " 12.5 v"},
    {FMT(FormatVoltsFixed), 10, " 10.0 v"},
    {FMT(FormatVoltsFixed), -12.5L, "-12.5 v"},
    {FMT(FormatVoltsFixed), 0.5L, " 0.50 v"},
    {FMT(FormatVoltsFixed), -0.5L, "-0.50 v"},
    {FMT(FormatVoltsFixed), 0, " 0.00 v"},
    {FMT(FormatVoltsFixed), -0.05L, " 0.00 v"},
    {FMT(FormatVoltsFixed), 0.0000005L, " 0.00 v"},
    {FMT(FormatVoltsFixed), 0.05L, " 50 mv"},
    {FMT(FormatVoltsFixed), 0.00005L, " 0 mv"},
    // watts
    {FMT(FormatWatts), 12345, "12.3 kw"},
    {FMT(FormatWatts), 1234, "1.23 kw"},
    {FMT(FormatWatts), 150, "150. w"},
    {FMT(FormatWatts), 25, "25.0 w"},
    {FMT(FormatWatts), 40, "40.0 w"},
    {FMT(FormatWatts), 2.5L, "2.50 w"},
    {FMT(FormatWatts), -2.5L, "-2.50 w"},
    {FMT(FormatWatts), 1, "1.00 w"},
    {FMT(FormatWatts), 0, "0 w"},
    {FMT(FormatWatts), 0.25L, "250 mw"},
    {FMT(FormatWatts), 0.0004L, " mw"},
    // amps
    {FMT(FormatAmps), 1234, "1.23 kA"},
    {FMT(FormatAmps), 150, "150 A"},
    {FMT(FormatAmps), 12.34L, "12.3 A"},
    {FMT(FormatAmps), 1.5L, "1.5 A"},
    {FMT(FormatAmps), 0, "0 A"},
    {FMT(FormatAmps), 0.15L, "150 ma"},
    {FMT(FormatAmps), 0.07L, "70 ma"},
    {FMT(FormatAmps), -0.07L, "-70 ma"},
    {FMT(FormatAmps), 0.0125L, "12.5 ma"},
    {FMT(FormatAmps), 0.00123L, "1.23 ma"},
    {FMT(FormatAmps), 0.0000001L, " ma"},
    // fixed amps: only the milliamp rows differ
    {FMT(FormatAmpsFixed), 1234, "1.23 kA"},
    {FMT(FormatAmpsFixed), 1.5L, "1.5 A"},
    {FMT(FormatAmpsFixed), 0, "0 A"},
    {FMT(FormatAmpsFixed), 0.15L, "150. ma"},
    {FMT(FormatAmpsFixed), 0.07L, "70.0 ma"},
    {FMT(FormatAmpsFixed), 0.005L, "5.00 ma"},
    // ohms: signed tests
    {FMT(FormatOhms), 2500000, "2.5 m"},
    {FMT(FormatOhms), 1000000, "1 m"},
    {FMT(FormatOhms), 250000, "250 k"},
    {FMT(FormatOhms), 12345, "12.3 k"},
    {FMT(FormatOhms), 4800, "4.8 k"},
    {FMT(FormatOhms), 455, "455 ohm"},
    {FMT(FormatOhms), 32.6L, "32.6 ohm"},
    {FMT(FormatOhms), 8, "8 ohm"},
    {FMT(FormatOhms), 0.5L, "0.5 ohm"},
    {FMT(FormatOhms), 0, "0 ohm"},
    {FMT(FormatOhms), -5000, "-5000 ohm"},
    // fixed ohms
    {FMT(FormatOhmsFixed), 2500000, "2.5 m"},
    {FMT(FormatOhmsFixed), 250000, "250. k"},
    {FMT(FormatOhmsFixed), 47000, "47.0 k"},
    {FMT(FormatOhmsFixed), 4800, "4.80 k"},
    {FMT(FormatOhmsFixed), 455, "455. ohm"},
    {FMT(FormatOhmsFixed), 32.6L, "32.6 ohm"},
    {FMT(FormatOhmsFixed), 8, "8.00 ohm"},
    {FMT(FormatOhmsFixed), -5000, "-5000.00 ohm"},
    // plain numbers
    {FMT(FormatNumber), 12345, "12.3 K"},
    {FMT(FormatNumber), -12345, "-12.3 K"},
    {FMT(FormatNumber), 1234, "1.23 K"},
    {FMT(FormatNumber), 123.4L, "123"},
    {FMT(FormatNumber), 12.34L, "12.3"},
    {FMT(FormatNumber), 4, "4"},
    {FMT(FormatNumber), 1.234L, "1.23"},
    {FMT(FormatNumber), 0.1234L, "0.123"},
    {FMT(FormatNumber), 0.05L, "0.05"},
    {FMT(FormatNumber), 0.01234L, "0.0123"},
    {FMT(FormatNumber), 0.001234L, "0.00123"},
    {FMT(FormatNumber), 0.0001234L, "0.000123"},
    {FMT(FormatNumber), 0.00001234L, "1.234E-5"},
    {FMT(FormatNumber), 0, "0"},
    // fixed numbers
    {FMT(FormatNumberFixed), 12345, "12.3 K"},
    {FMT(FormatNumberFixed), 1234, "1.23 K"},
    {FMT(FormatNumberFixed), 123.4L, "123"},
    {FMT(FormatNumberFixed), 10, "10.0"},
    {FMT(FormatNumberFixed), 2, "2.00"},
    {FMT(FormatNumberFixed), 0.5L, "0.5"},
    {FMT(FormatNumberFixed), 0.123L, "0.12"},
    {FMT(FormatNumberFixed), 0.05L, ".05"},
    {FMT(FormatNumberFixed), 0.0123L, ".012"},
    {FMT(FormatNumberFixed), 0.005L, ".005"},
    {FMT(FormatNumberFixed), 0.00123L, ".0012"},
    {FMT(FormatNumberFixed), 0.0005L, ".0005"},
    {FMT(FormatNumberFixed), 0.00001L, "1E-5"},
    {FMT(FormatNumberFixed), 0, "0"},
};

#undef FMT

class FormatterTest : public testing::Test {
protected:
    void SetUp() override {
        saved_ = CurrentSeparators();
        CurrentSeparators() = NumberSeparators{'.', ','};
    }
    void TearDown() override { CurrentSeparators() = saved_; }

private:
    NumberSeparators saved_;
};

} // namespace

TEST_F(FormatterTest, EveryRowOfEveryFormatter) {
    for (const FormatCase& c : Cases) {
        EXPECT_EQ(c.format(c.value), c.text) << c.formatter << "(" << double(c.value) << ")";
    }
}

TEST_F(FormatterTest, UsesTheSystemSeparators) {
    CurrentSeparators() = NumberSeparators{',', '.'};
    EXPECT_EQ(FormatDecibels(1234), "1.234 dB");
    EXPECT_EQ(FormatVolts(45.67L), "45,7 v");
    EXPECT_EQ(FormatNumberFixed(0.05L), ",05");
}

// All but the two number formatters take a 48-bit real: the value is rounded on the call, which
// can move it across a row boundary, and too large a value overflows.
TEST_F(FormatterTest, FortyEightBitArgument) {
    EXPECT_EQ(FormatOhms(999.99999999999L), "1 k");
    EXPECT_EQ(FormatNumber(999.99999999999L), "1000");
    EXPECT_THROW(FormatVolts(1e39L), EMathError);
    EXPECT_THROW(FormatWatts(-1e39L), EMathError);
    try {
        FormatAmps(1e40L);
        FAIL() << "no overflow";
    } catch (const EMathError& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
    // Too small a magnitude becomes 0.
    EXPECT_EQ(FormatVolts(1e-40L), "0 v");
}
