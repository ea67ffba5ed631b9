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

// Leading and trailing blanks, an optional sign, digits with one decimal separator, an optional
// exponent. Anything else raises EConvertError "'%s' is not a valid floating point value".
Extended StrToFloat(const std::string& text);
// Optional blanks and sign, decimal digits or "$"/"0x" hexadecimal; else EConvertError
// "'%s' is not a valid integer value"; out of the 32-bit range also fails.
long StrToInt(const std::string& text);
// Like StrToInt but returns def instead of failing.
long StrToIntDef(const std::string& text, long def);

// The digit mask of the class library: "0" always a digit, "#" a digit only where significant,
// the decimal separator only with a digit after it, "," groups the integral part by three.
// The value is first taken to 18 significant digits, then rounded to the mask with halves away
// from zero; a value that rounds to zero under an all-"#" mask is empty text; no minus sign on a
// value shown as zero. Also accepts the class library's "E+00" style exponent parts and ';'
// sections where they are used.
std::string FormatFloat(const std::string& mask, Extended value);

// The general form: up to 15 significant digits, trailing zeros dropped; scientific when the
// decimal exponent is below -4 or above 15 ("5E-5", "1E20").
std::string FloatToStr(Extended value);

std::string IntToStr(long long value);
