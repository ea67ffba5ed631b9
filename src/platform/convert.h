#pragma once
// Text <-> number conversions of the class library, with its rules and messages.
#include <string>

#include "platform/numbers.h"

// The separators of the user's locale. The program sets them once at start from LC_NUMERIC;
// tests pin '.' and ','.
struct NumberSeparators {
    char Decimal = '.';
    char Thousand = ',';
};
NumberSeparators& CurrentSeparators();
// Reads the separators from the C library's LC_NUMERIC locale (after setlocale).
void LoadSeparatorsFromLocale();
// The separators for a locale's decimal point and thousands separator texts (as localeconv()
// gives them). A missing or multibyte thousands separator falls back to a single character that
// differs from the decimal separator.
NumberSeparators SeparatorsFrom(const char* decimalPoint, const char* thousandsSep);

// Leading and trailing blanks, an optional sign, digits with one decimal separator, an optional
// exponent. Anything else raises EConvertError "'%s' is not a valid floating point value".
Extended StrToFloat(const std::string& text);
// Optional leading blanks and sign, decimal digits or "$"/"0x" hexadecimal (up to 8 digits, taken
// as a 32-bit pattern); else EConvertError "'%s' is not a valid integer value". A decimal value
// out of the 32-bit range also fails; trailing blanks fail as well.
long StrToInt(const std::string& text);
// Like StrToInt but returns def instead of failing.
long StrToIntDef(const std::string& text, long def);

// The digit mask of the class library: "0" always a digit, "#" a digit only where significant,
// the decimal separator only with a digit after it, "," groups the integral part by three.
// The value is first taken to 18 significant digits, then rounded to the mask with halves away
// from zero; a value that rounds to zero under an all-"#" mask is empty text; no minus sign on a
// value shown as zero. Other characters are copied as they stand, and so is text in quotes.
// An empty mask, or a value of 1e18 or more, gives the general form.
std::string FormatFloat(const std::string& mask, Extended value);

// The general form: up to 15 significant digits, trailing zeros dropped; scientific below 0.0001
// and from 1e15 on, that is when the integral part would need more than the 15 digits
// ("5E-5", "1E15", "1.5E-7").
// Both raise the matching EMathError for a NaN or an infinity rather than writing one.
std::string FloatToStr(Extended value);

std::string IntToStr(long long value);
