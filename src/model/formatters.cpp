#include "model/formatters.h"

#include <cmath>
#include <span>

#include "platform/convert.h"

namespace {

// How a row's test compares the value.
enum class Test {
    AbsAtLeast,  // |x| >= limit
    AtLeast,     // x >= limit (signed)
    IsZero,      // x = 0
    ZeroOrBelow, // x = 0 or x < limit (signed)
    Otherwise,
};

// The scaling applied to the signed value before the mask.
enum class Scale { None, Kilo, Mega, Milli };

// How a row turns the scaled value into text.
enum class Render {
    Mask,    // FormatFloat(mask) followed by the suffix
    General, // FloatToStr followed by the suffix
    Literal, // the suffix alone is the whole text
};

struct FormatRow {
    Test test;
    Extended limit;
    const char* mask;
    Scale scale;
    const char* suffix;
    Render render = Render::Mask;
};

constexpr FormatRow DecibelsRows[] = {
    {Test::AbsAtLeast, 1000.0L, "###,", Scale::None, " dB"},
    {Test::AbsAtLeast, 100.0L, "#", Scale::None, " dB"},
    {Test::AbsAtLeast, 10.0L, "#.#", Scale::None, " dB"},
    {Test::AbsAtLeast, 1.0L, "#.##", Scale::None, " dB"},
    {Test::Otherwise, 0.0L, "0.###", Scale::None, " dB"},
};

constexpr FormatRow VoltsRows[] = {
    {Test::AbsAtLeast, 100000.0L, "#", Scale::Kilo, " kv"},
    {Test::AbsAtLeast, 10000.0L, "#.#", Scale::Kilo, " kv"},
    {Test::AbsAtLeast, 1000.0L, "#.##", Scale::Kilo, " kv"},
    {Test::AbsAtLeast, 100.0L, "#", Scale::None, " v"},
    {Test::AbsAtLeast, 10.0L, "#.#", Scale::None, " v"},
    {Test::AbsAtLeast, 0.1L, "0.##", Scale::None, " v"},
    {Test::IsZero, 0.0L, "0", Scale::None, " v"},
    {Test::Otherwise, 0.0L, "0", Scale::Milli, " mv"},
};

constexpr FormatRow VoltsFixedRows[] = {
    {Test::AbsAtLeast, 100000.0L, "#", Scale::Kilo, " kv"},
    {Test::AbsAtLeast, 10000.0L, "#.#", Scale::Kilo, " kv"},
    {Test::AbsAtLeast, 1000.0L, "#.##", Scale::Kilo, " kv"},
    {Test::AbsAtLeast, 100.0L, "#", Scale::None, ". v"},
    {Test::AbsAtLeast, 10.0L, "#.0", Scale::None, " v"},
    {Test::AbsAtLeast, 0.1L, "0.00", Scale::None, " v"},
    {Test::ZeroOrBelow, 0.000001L, nullptr, Scale::None, " 0.00 v", Render::Literal},
    {Test::Otherwise, 0.0L, "0", Scale::Milli, " mv"},
};

constexpr FormatRow WattsRows[] = {
    {Test::AbsAtLeast, 10000.0L, "#.#", Scale::Kilo, " kw"},
    {Test::AbsAtLeast, 1000.0L, "#.##", Scale::Kilo, " kw"},
    {Test::AbsAtLeast, 100.0L, "#", Scale::None, ". w"},
    {Test::AbsAtLeast, 10.0L, "#.0", Scale::None, " w"},
    {Test::AbsAtLeast, 1.0L, "#.00", Scale::None, " w"},
    {Test::IsZero, 0.0L, "0", Scale::None, " w"},
    {Test::Otherwise, 0.0L, "#", Scale::Milli, " mw"},
};

constexpr FormatRow AmpsRows[] = {
    {Test::AbsAtLeast, 1000.0L, "#.##", Scale::Kilo, " kA"},
    {Test::AbsAtLeast, 100.0L, "#", Scale::None, " A"},
    {Test::AbsAtLeast, 10.0L, "#.#", Scale::None, " A"},
    {Test::AbsAtLeast, 1.0L, "#.##", Scale::None, " A"},
    {Test::IsZero, 0.0L, "0", Scale::None, " A"},
    {Test::AbsAtLeast, 0.1L, "#", Scale::Milli, " ma"},
    {Test::AbsAtLeast, 0.01L, "#.#", Scale::Milli, " ma"},
    {Test::Otherwise, 0.0L, "#.##", Scale::Milli, " ma"},
};

constexpr FormatRow AmpsFixedRows[] = {
    {Test::AbsAtLeast, 1000.0L, "#.##", Scale::Kilo, " kA"},
    {Test::AbsAtLeast, 100.0L, "#", Scale::None, " A"},
    {Test::AbsAtLeast, 10.0L, "#.#", Scale::None, " A"},
    {Test::AbsAtLeast, 1.0L, "#.##", Scale::None, " A"},
    {Test::IsZero, 0.0L, "0", Scale::None, " A"},
    {Test::AbsAtLeast, 0.1L, "#", Scale::Milli, ". ma"},
    {Test::AbsAtLeast, 0.01L, "#.0", Scale::Milli, " ma"},
    {Test::Otherwise, 0.0L, "#.00", Scale::Milli, " ma"},
};

// Resistances compare the signed value: a negative one falls to the last row.
constexpr FormatRow OhmsRows[] = {
    {Test::AtLeast, 1000000.0L, "#.##", Scale::Mega, " m"},
    {Test::AtLeast, 100000.0L, "#", Scale::Kilo, " k"},
    {Test::AtLeast, 10000.0L, "#.#", Scale::Kilo, " k"},
    {Test::AtLeast, 1000.0L, "#.##", Scale::Kilo, " k"},
    {Test::AtLeast, 100.0L, "#", Scale::None, " ohm"},
    {Test::AtLeast, 10.0L, "#.#", Scale::None, " ohm"},
    {Test::Otherwise, 0.0L, "0.##", Scale::None, " ohm"},
};

constexpr FormatRow OhmsFixedRows[] = {
    {Test::AtLeast, 1000000.0L, "#.##", Scale::Mega, " m"},
    {Test::AtLeast, 100000.0L, "#", Scale::Kilo, ". k"},
    {Test::AtLeast, 10000.0L, "#.0", Scale::Kilo, " k"},
    {Test::AtLeast, 1000.0L, "#.00", Scale::Kilo, " k"},
    {Test::AtLeast, 100.0L, "#", Scale::None, ". ohm"},
    {Test::AtLeast, 10.0L, "#.0", Scale::None, " ohm"},
    {Test::Otherwise, 0.0L, "0.00", Scale::None, " ohm"},
};

constexpr FormatRow NumberRows[] = {
    {Test::AbsAtLeast, 10000.0L, "#.#", Scale::Kilo, " K"},
    {Test::AbsAtLeast, 1000.0L, "#.##", Scale::Kilo, " K"},
    {Test::AbsAtLeast, 100.0L, "#", Scale::None, ""},
    {Test::AbsAtLeast, 10.0L, "#.#", Scale::None, ""},
    {Test::AbsAtLeast, 1.0L, "#.##", Scale::None, ""},
    {Test::AbsAtLeast, 0.1L, "0.###", Scale::None, ""},
    {Test::AbsAtLeast, 0.01L, "0.####", Scale::None, ""},
    {Test::AbsAtLeast, 0.001L, "0.#####", Scale::None, ""},
    {Test::AbsAtLeast, 0.0001L, "0.######", Scale::None, ""},
    {Test::Otherwise, 0.0L, nullptr, Scale::None, "", Render::General},
};

constexpr FormatRow NumberFixedRows[] = {
    {Test::AbsAtLeast, 10000.0L, "#.#", Scale::Kilo, " K"},
    {Test::AbsAtLeast, 1000.0L, "#.##", Scale::Kilo, " K"},
    {Test::AbsAtLeast, 100.0L, "#", Scale::None, ""},
    {Test::AbsAtLeast, 10.0L, "#.0", Scale::None, ""},
    {Test::AbsAtLeast, 1.0L, "#.00", Scale::None, ""},
    {Test::AbsAtLeast, 0.1L, "0.0#", Scale::None, ""},
    {Test::AbsAtLeast, 0.01L, ".00#", Scale::None, ""},
    {Test::AbsAtLeast, 0.001L, ".000#", Scale::None, ""},
    {Test::AbsAtLeast, 0.0001L, ".0000#", Scale::None, ""},
    {Test::Otherwise, 0.0L, nullptr, Scale::None, "", Render::General},
};

bool RowHolds(const FormatRow& row, Extended x) {
    switch (row.test) {
    case Test::AbsAtLeast:
        return std::fabs(x) >= row.limit;
    case Test::AtLeast:
        return x >= row.limit;
    case Test::IsZero:
        return x == 0.0L;
    case Test::ZeroOrBelow:
        return x == 0.0L || x < row.limit;
    case Test::Otherwise:
        return true;
    }
    return true;
}

Extended Scaled(Scale scale, Extended x) {
    switch (scale) {
    case Scale::None:
        return x;
    case Scale::Kilo:
        return x / 1000.0L;
    case Scale::Mega:
        return x / 1000000.0L;
    case Scale::Milli:
        return x * 1000.0L;
    }
    return x;
}

std::string RenderRow(const FormatRow& row, Extended x) {
    const Extended value = Scaled(row.scale, x);
    switch (row.render) {
    case Render::Mask:
        return FormatFloat(row.mask, value) + row.suffix;
    case Render::General:
        return FloatToStr(value) + row.suffix;
    case Render::Literal:
        return row.suffix;
    }
    return {};
}

// The first row whose test holds decides; every table ends with an Otherwise row.
std::string FormatByRows(std::span<const FormatRow> rows, Extended x) {
    for (const FormatRow& row : rows) {
        if (RowHolds(row, x)) {
            return RenderRow(row, x);
        }
    }
    return {};
}

} // namespace

std::string FormatDecibels(Extended x) {
    return FormatByRows(DecibelsRows, Round48(x));
}

std::string FormatVolts(Extended x) {
    return FormatByRows(VoltsRows, Round48(x));
}

std::string FormatVoltsFixed(Extended x) {
    const Extended v = Round48(x);
    std::string text = FormatByRows(VoltsFixedRows, v);
    // Positive read-outs get a blank where negative ones have their minus sign.
    if (v > 0.000001L) {
        text.insert(text.begin(), ' ');
    }
    return text;
}

std::string FormatWatts(Extended x) {
    return FormatByRows(WattsRows, Round48(x));
}

std::string FormatAmps(Extended x) {
    return FormatByRows(AmpsRows, Round48(x));
}

std::string FormatAmpsFixed(Extended x) {
    return FormatByRows(AmpsFixedRows, Round48(x));
}

std::string FormatOhms(Extended x) {
    return FormatByRows(OhmsRows, Round48(x));
}

std::string FormatOhmsFixed(Extended x) {
    return FormatByRows(OhmsFixedRows, Round48(x));
}

std::string FormatNumber(Extended x) {
    return FormatByRows(NumberRows, x);
}

std::string FormatNumberFixed(Extended x) {
    return FormatByRows(NumberFixedRows, x);
}
