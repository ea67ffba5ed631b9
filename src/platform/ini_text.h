#pragma once
// Text rules shared by the INI service and its callers: the blanks an INI file drops around
// names and values, the letter case that names ignore, and the reading of text that is not
// UTF-8.
#include <string>
#include <string_view>

// Blanks (spaces and tabs) dropped at both ends.
std::string TrimBlanks(std::string_view text);

// Equal but for the letter case of A to Z.
bool SameTextIgnoringCase(std::string_view a, std::string_view b) noexcept;

// The text with A to Z in lower case; every other byte as it is.
std::string LowerCaseAscii(std::string text);

bool IsValidUtf8(std::string_view text) noexcept;

// The text as UTF-8: valid UTF-8 as it is, anything else read as Windows-1252, the 8-bit
// encoding INI files brought from older systems hold. Each byte of such a text is one
// character; the five bytes that encoding leaves undefined stand for the control characters of
// the same number.
std::string TextAsUtf8(std::string_view text);
