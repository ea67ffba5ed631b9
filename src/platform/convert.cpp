#include "platform/convert.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

NumberSeparators& CurrentSeparators() {
    static NumberSeparators separators;
    return separators;
}

NumberSeparators SeparatorsFrom(const char* decimalPoint, const char* thousandsSep) {
    NumberSeparators result;
    const auto single = [](const char* text) {
        return text != nullptr && text[0] != '\0' && text[1] == '\0' &&
               static_cast<unsigned char>(text[0]) < 0x80;
    };
    if (single(decimalPoint))
        result.Decimal = decimalPoint[0];
    if (single(thousandsSep) && thousandsSep[0] != result.Decimal) {
        result.Thousand = thousandsSep[0];
    } else if (thousandsSep != nullptr && thousandsSep[0] != '\0' && !single(thousandsSep)) {
        // The locales that group with a (narrow) no-break space: a plain blank reads the same.
        result.Thousand = ' ';
    } else {
        result.Thousand = result.Decimal == ',' ? '.' : ',';
    }
    return result;
}

void LoadSeparatorsFromLocale() {
    const lconv* conv = localeconv();
    CurrentSeparators() = SeparatorsFrom(conv->decimal_point, conv->thousands_sep);
}

// ---------------------------------------------------------------------------------------------
// Text to number

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void FloatError(const std::string& text) {
    throw EConvertError("'" + text + "' is not a valid floating point value");
}

[[noreturn]] void IntegerError(const std::string& text) {
    throw EConvertError("'" + text + "' is not a valid integer value");
}

std::size_t SkipBlanks(const std::string& text, std::size_t i) {
    while (i < text.size() && text[i] == ' ')
        ++i;
    return i;
}

// The C library's conversion in the "C" locale, whatever LC_NUMERIC the program runs under.
locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

int HexValue(char c) {
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

Extended StrToFloat(const std::string& text) {
    // Checked by hand first, so that only the accepted shape reaches strtold (which would also
    // take "inf", "nan", hexadecimal and the locale's own separator).
    const char decimal = CurrentSeparators().Decimal;
    std::string plain;
    std::size_t i = SkipBlanks(text, 0);
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        plain += text[i++];
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits)
        plain += text[i];
    if (i < text.size() && text[i] == decimal) {
        plain += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits)
            plain += text[i];
    }
    if (digits == 0)
        FloatError(text);
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            plain += text[i++];
        std::size_t expDigits = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i, ++expDigits)
            plain += text[i];
        if (expDigits == 0)
            FloatError(text);
    }
    i = SkipBlanks(text, i);
    if (i != text.size())
        FloatError(text);

    errno = 0;
    const Extended value = strtold_l(plain.c_str(), nullptr, CLocale());
    // Beyond the extended range the text is no valid number; an underflow reads as the tiny value.
    if (errno == ERANGE && std::isinf(value))
        FloatError(text);
    return value;
}

long StrToInt(const std::string& text) {
    std::size_t i = SkipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    bool hex = false;
    if (i < text.size() && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == text.size())
        IntegerError(text);

    std::uint64_t value = 0;
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    for (; i < text.size(); ++i) {
        const int digit = hex ? HexValue(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
        if (digit < 0)
            IntegerError(text);
        value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        if (value > limit)
            IntegerError(text);
    }
    // A hexadecimal text is a 32-bit pattern: $FFFFFFFF is -1.
    const std::int64_t magnitude =
        hex ? static_cast<std::int32_t>(static_cast<std::uint32_t>(value)) : static_cast<std::int64_t>(value);
    return static_cast<long>(negative ? -magnitude : magnitude);
}

long StrToIntDef(const std::string& text, long def) {
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        return def;
    }
}

// ---------------------------------------------------------------------------------------------
// Number to text

namespace {

// |value| = 0.d1 d2 d3 ... * 10^Exponent; Digits has no trailing zeros and is empty for zero.
struct DecimalDigits {
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;

    bool IsZero() const noexcept { return Digits.empty(); }
};

void DropTrailingZeros(DecimalDigits& d) {
    while (!d.Digits.empty() && d.Digits.back() == '0')
        d.Digits.pop_back();
    if (d.Digits.empty())
        d.Exponent = 0;
}

// The value to 18 significant digits, the precision of the extended type's decimal conversion.
DecimalDigits ToDecimal18(Extended value) {
    DecimalDigits d;
    d.Negative = std::signbit(value);
    if (value == 0.0L)
        return d;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(value));
    // "d.ddddde+xx"; the point is the locale's, so every non-digit before the 'e' is skipped.
    const char* p = buffer;
    for (; *p != '\0' && *p != 'e'; ++p)
        if (IsDigit(*p))
            d.Digits += *p;
    d.Exponent = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
    DropTrailingZeros(d);
    return d;
}

// Keeps the first `keep` digits, halves away from zero.
void RoundToDigits(DecimalDigits& d, int keep) {
    if (d.IsZero() || keep >= static_cast<int>(d.Digits.size()))
        return;
    if (keep < 0) {
        d.Digits.clear();
        d.Exponent = 0;
        return;
    }
    const bool up = d.Digits[static_cast<std::size_t>(keep)] >= '5';
    d.Digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int k = keep - 1;
        while (k >= 0 && d.Digits[static_cast<std::size_t>(k)] == '9')
            d.Digits[static_cast<std::size_t>(k--)] = '0';
        if (k >= 0) {
            ++d.Digits[static_cast<std::size_t>(k)];
        } else {
            d.Digits.insert(d.Digits.begin(), '1');
            ++d.Exponent;
        }
    }
    DropTrailingZeros(d);
}

// The digit at position `place` counted from the decimal point: 1 is the first digit after it,
// 0 the units digit, -1 the tens, and so on.
char DigitAt(const DecimalDigits& d, int place) {
    const int index = d.Exponent + place - 1;
    if (index < 0 || index >= static_cast<int>(d.Digits.size()))
        return '0';
    return d.Digits[static_cast<std::size_t>(index)];
}

std::string Grouped(const std::string& digits, char separator) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

struct MaskLayout {
    int IntPlaceholders = 0;
    int MinIntDigits = 0; // placeholders from the first integral '0' to the point
    int FracPlaceholders = 0;
    int MinFracDigits = 0; // up to the last fractional '0'
    bool Thousands = false;
};

MaskLayout ReadMask(const std::string& mask) {
    MaskLayout layout;
    bool afterPoint = false;
    int firstZero = -1;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        if (c == '"' || c == '\'') {
            const std::size_t close = mask.find(c, i + 1);
            i = close == std::string::npos ? mask.size() : close;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++layout.FracPlaceholders;
                if (c == '0')
                    layout.MinFracDigits = layout.FracPlaceholders;
            } else {
                if (c == '0' && firstZero < 0)
                    firstZero = layout.IntPlaceholders;
                ++layout.IntPlaceholders;
            }
        } else if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            layout.Thousands = true;
        }
    }
    if (firstZero >= 0)
        layout.MinIntDigits = layout.IntPlaceholders - firstZero;
    return layout;
}

} // namespace

std::string FormatFloat(const std::string& mask, Extended value) {
    Checked(value);
    if (mask.empty())
        return FloatToStr(value);
    const MaskLayout layout = ReadMask(mask);
    DecimalDigits d = ToDecimal18(value);
    RoundToDigits(d, d.Exponent + layout.FracPlaceholders);
    // Beyond 18 integral digits the mask cannot show the value.
    if (d.Exponent > 18)
        return FloatToStr(value);

    const NumberSeparators separators = CurrentSeparators();
    std::string integral;
    for (int place = -(d.Exponent - 1); place <= 0; ++place)
        integral += DigitAt(d, place);
    if (static_cast<int>(integral.size()) < layout.MinIntDigits)
        integral.insert(0, static_cast<std::size_t>(layout.MinIntDigits) - integral.size(), '0');
    if (layout.Thousands)
        integral = Grouped(integral, separators.Thousand);

    int significantFrac = 0;
    for (int place = 1; place <= layout.FracPlaceholders; ++place)
        if (DigitAt(d, place) != '0')
            significantFrac = place;
    const int shownFrac = std::max(significantFrac, layout.MinFracDigits);

    std::string out;
    bool integralDone = false;
    bool afterPoint = false;
    int fracPlace = 0;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        if (c == '"' || c == '\'') {
            const std::size_t close = mask.find(c, i + 1);
            const std::size_t end = close == std::string::npos ? mask.size() : close;
            out.append(mask, i + 1, end - i - 1);
            i = end;
        } else if ((c == '0' || c == '#') && !afterPoint) {
            // Every integral digit goes out at the first placeholder; the others were counted.
            if (!integralDone)
                out += integral;
            integralDone = true;
        } else if (c == '0' || c == '#') {
            if (++fracPlace <= shownFrac)
                out += DigitAt(d, fracPlace);
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            if (!integralDone)
                out += integral;
            integralDone = true;
            if (shownFrac > 0)
                out += separators.Decimal;
        } else if (c != ',') {
            out += c;
        }
    }
    if (d.Negative && !d.IsZero())
        out.insert(0, 1, '-');
    return out;
}

std::string FloatToStr(Extended value) {
    Checked(value);
    DecimalDigits d = ToDecimal18(value);
    RoundToDigits(d, 15);
    if (d.IsZero())
        return "0";

    const char decimal = CurrentSeparators().Decimal;
    std::string out = d.Negative ? "-" : "";
    if (d.Exponent > 15 || d.Exponent < -3) {
        out += d.Digits[0];
        if (d.Digits.size() > 1)
            out += decimal + d.Digits.substr(1);
        out += 'E' + std::to_string(d.Exponent - 1);
    } else if (d.Exponent <= 0) {
        out += '0';
        out += decimal;
        out.append(static_cast<std::size_t>(-d.Exponent), '0');
        out += d.Digits;
    } else {
        const auto integral = static_cast<std::size_t>(d.Exponent);
        std::string digits = d.Digits;
        if (digits.size() < integral)
            digits.append(integral - digits.size(), '0');
        out += digits.substr(0, integral);
        if (digits.size() > integral)
            out += decimal + digits.substr(integral);
    }
    return out;
}

std::string IntToStr(long long value) {
    return std::to_string(value);
}
