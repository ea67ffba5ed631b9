/*
 * Tables of stored bytes and expected UTF-8 check that a text is taken as a whole, either as valid
 * UTF-8 or byte by byte as Windows-1252. Direct checks cover trimming and comparing without letter
 * case.
 */
#include "platform/ini_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(IniText, TextThatIsNotUtf8IsReadAsWindows1252) {
    struct Case {
        const char* What;
        std::string Stored;
        std::string Read;
    };
    // In the fallback each byte becomes one character: ED, A0 and 80 give U+00ED, U+00A0 and
    // U+20AC, because 80 is the euro sign in Windows-1252. In the last case the valid pair C3 A9
    // is split too, since E9 follows without its continuation bytes.
    const Case cases[] = {
        {"plain ASCII", "My Amp 300B", "My Amp 300B"},
        {"UTF-8 stays as it is", "Sch\xC3\xB6n \xE2\x82\xAC \xF0\x9D\x84\x9E",
         "Sch\xC3\xB6n \xE2\x82\xAC \xF0\x9D\x84\x9E"},
        {"Latin letters", "Sch\xF6n", "Sch\xC3\xB6n"},
        {"the euro sign and quotes", "\x80 \x93x\x94", "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
        {"an undefined byte is its control character", "\x81", "\xC2\x81"},
        {"a cut UTF-8 sequence", "Sch\xC3", "Sch\xC3\x83"},
        {"an overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"a UTF-16 surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
        {"one bad byte makes the whole text 8-bit", "\xC3\xA9\xE9", "\xC3\x83\xC2\xA9\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(TextAsUtf8(c.Stored), c.Read);
    }
}

TEST(IniText, BlanksAndLetterCase) {
    EXPECT_EQ(TrimBlanks(" \t My Amp \t "), "My Amp");
    EXPECT_EQ(TrimBlanks(" \t "), "");
    EXPECT_TRUE(SameTextIgnoringCase("Circuits", "cIRCUITS"));
    EXPECT_FALSE(SameTextIgnoringCase("Circuits", "Circuit"));
    // Only A to Z: other letters keep their case.
    EXPECT_FALSE(SameTextIgnoringCase("\xC3\x96", "\xC3\xB6"));
}

} // namespace
