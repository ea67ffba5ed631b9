#pragma once
// Number formatters: a value turned into about three significant digits with a unit suffix, the
// digit mask and suffix chosen by the value's magnitude. Used for result labels, schematic
// annotations, report lines and cursor read-outs.
//
// All but FormatNumber and FormatNumberFixed take a 48-bit real: the argument is rounded with
// Round48 on entry, so a magnitude beyond the 48-bit range raises "Floating point overflow" as the
// conversion at the call would. The digit masks and separators are those of FormatFloat.
//
// The fixed variants serve read-outs rewritten at every mouse move: they keep trailing zeros (and
// FormatVoltsFixed a leading blank for positive values) so the text changes little in width.
#include <string>

#include "platform/numbers.h"

std::string FormatDecibels(Extended x);
std::string FormatVolts(Extended x);
std::string FormatVoltsFixed(Extended x);
std::string FormatWatts(Extended x);
std::string FormatAmps(Extended x);
std::string FormatAmpsFixed(Extended x);
std::string FormatOhms(Extended x);
std::string FormatOhmsFixed(Extended x);
// Extended argument, no 48-bit conversion. " K" marks thousands; the smallest values (0 included)
// take the general form of FloatToStr.
std::string FormatNumber(Extended x);
std::string FormatNumberFixed(Extended x);
