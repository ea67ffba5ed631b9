// Placeholder implementations; the full conversions replace this file.
#include "platform/convert.h"

#include <cstdio>
#include <cstdlib>

NumberSeparators& CurrentSeparators() {
    static NumberSeparators separators;
    return separators;
}

void LoadSeparatorsFromLocale() {}

Extended StrToFloat(const std::string& text) {
    char* end = nullptr;
    const Extended v = std::strtold(text.c_str(), &end);
    if (text.empty() || *end != '\0')
        throw EConvertError("'" + text + "' is not a valid floating point value");
    return v;
}

long StrToInt(const std::string& text) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') throw EConvertError("'" + text + "' is not a valid integer value");
    return v;
}

long StrToIntDef(const std::string& text, long def) {
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        return def;
    }
}

std::string FormatFloat(const std::string&, Extended value) { return FloatToStr(value); }

std::string FloatToStr(Extended value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15Lg", value);
    return buf;
}

std::string IntToStr(long long value) { return std::to_string(value); }
