#include "model/transformer_catalogue.h"

#include "model/circuit_state.h"
#include "platform/convert.h"

namespace {

// Name, impedance (ohm), max idle current (mA), primary DCR (ohm), wattage (W), secondary DCR (ohm),
// primary inductance (H); 0 = not given. Makers in alphabetical order; within a maker the order is
// the one users know from the list and is kept as it is.
constexpr TransformerEntry CatalogueTable[TransformerCount] = {
    {"User Defined", 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L},                // 0
    {"Audio Note Trans 012", 10000.0L, 80.0L, 0.0L, 16.0L, 0.0L, 0.0L},  // 1
    {"Audio Note Trans 115", 1250.0L, 130.0L, 0.0L, 30.0L, 0.0L, 0.0L},  // 2
    {"Audio Note Trans 120", 1250.0L, 180.0L, 0.0L, 50.0L, 0.0L, 0.0L},  // 3
    {"Audio Note Trans 130", 1500.0L, 180.0L, 0.0L, 30.0L, 0.0L, 0.0L},  // 4
    {"Audio Note Trans 135", 2100.0L, 140.0L, 0.0L, 30.0L, 0.0L, 0.0L},  // 5
    {"Audio Note Trans 138", 2300.0L, 110.0L, 0.0L, 60.0L, 0.0L, 0.0L},  // 6
    {"Audio Note Trans 140", 2500.0L, 180.0L, 0.0L, 50.0L, 0.0L, 0.0L},  // 7
    {"Audio Note Trans 144", 2500.0L, 90.0L, 0.0L, 15.0L, 0.0L, 0.0L},   // 8
    {"Audio Note Trans 150", 2600.0L, 110.0L, 0.0L, 20.0L, 0.0L, 0.0L},  // 9
    {"Audio Note Trans 152", 2500.0L, 90.0L, 0.0L, 25.0L, 0.0L, 0.0L},   // 10
    {"Audio Note Trans 153", 3000.0L, 90.0L, 0.0L, 20.0L, 0.0L, 0.0L},   // 11
    {"Audio Note Trans 155", 3000.0L, 140.0L, 0.0L, 30.0L, 0.0L, 0.0L},  // 12
    {"Audio Note Trans 180", 5000.0L, 240.0L, 0.0L, 75.0L, 0.0L, 0.0L},  // 13
    {"Audio Note Trans 189", 2500.0L, 90.0L, 0.0L, 25.0L, 0.0L, 0.0L},   // 14
    {"Audio Note Trans 205", 10000.0L, 150.0L, 0.0L, 50.0L, 0.0L, 0.0L}, // 15
    {"Audio Note Trans 300", 2500.0L, 90.0L, 0.0L, 25.0L, 0.0L, 0.0L},   // 16
    {"Audio Note Trans 305", 1250.0L, 180.0L, 0.0L, 50.0L, 0.0L, 0.0L},  // 17
    {"Audio Note Trans 310", 10000.0L, 150.0L, 0.0L, 50.0L, 0.0L, 0.0L}, // 18
    {"Audio Note Trans 400", 2500.0L, 90.0L, 0.0L, 25.0L, 0.0L, 0.0L},   // 19
    {"Audio Note Trans 410", 10000.0L, 150.0L, 0.0L, 25.0L, 0.0L, 0.0L}, // 20
    {"Bartolucci 1", 800.0L, 300.0L, 32.6L, 26.0L, 0.83L, 25.0L},        // 21
    {"Bartolucci 2", 1250.0L, 220.0L, 48.0L, 25.0L, 0.55L, 25.0L},       // 22
    {"Bartolucci 3", 1250.0L, 220.0L, 54.0L, 52.0L, 0.68L, 52.0L},       // 23
    {"Bartolucci 4", 1500.0L, 320.0L, 44.0L, 28.0L, 0.35L, 28.0L},       // 24
    {"Bartolucci 5", 2500.0L, 90.0L, 86.0L, 10.0L, 0.3L, 10.0L},         // 25
    {"Bartolucci 6", 2500.0L, 200.0L, 70.0L, 15.0L, 0.3L, 15.0L},        // 26
    {"Bartolucci 7", 2500.0L, 130.0L, 96.7L, 30.0L, 0.5L, 30.0L},        // 27
    {"Bartolucci 8", 3000.0L, 90.0L, 115.0L, 12.0L, 0.3L, 12.0L},        // 28
    {"Bartolucci 10", 3000.0L, 130.0L, 139.6L, 30.0L, 0.55L, 30.0L},     // 29
    {"Bartolucci 11", 3000.0L, 250.0L, 74.0L, 25.0L, 0.3L, 25.0L},       // 30
    {"Bartolucci 12", 2250.0L, 180.0L, 104.0L, 50.0L, 0.69L, 50.0L},     // 31
    {"Bartolucci 13", 10000.0L, 150.0L, 170.0L, 40.0L, 0.22L, 40.0L},    // 32
    {"Bartolucci 14", 3000.0L, 200.0L, 90.0L, 40.0L, 0.35L, 40.0L},      // 33
    {"Bartolucci 16", 16000.0L, 150.0L, 238.0L, 24.0L, 0.34L, 24.0L},    // 34
    {"Bartolucci 17", 6000.0L, 110.0L, 170.0L, 30.0L, 0.26L, 30.0L},     // 35
    {"Bartolucci 18", 7500.0L, 100.0L, 160.0L, 20.0L, 0.34L, 20.0L},     // 36
    {"Bartolucci 19", 10000.0L, 80.0L, 200.0L, 20.0L, 0.62L, 20.0L},     // 37
    {"Bartolucci 20", 10000.0L, 150.0L, 200.0L, 32.0L, 0.36L, 32.0L},    // 38
    {"Bartolucci 21", 7500.0L, 120.0L, 268.0L, 40.0L, 0.27L, 40.0L},     // 39
    {"Bartolucci 22", 10000.0L, 120.0L, 130.0L, 50.0L, 0.2L, 50.0L},     // 40
    {"Bartolucci 23", 500.0L, 500.0L, 16.4L, 26.0L, 0.52L, 26.0L},       // 41
    {"Bartolucci 24", 4000.0L, 160.0L, 99.6L, 25.0L, 0.17L, 25.0L},      // 42
    {"Bartolucci 25", 3500.0L, 200.0L, 115.0L, 25.0L, 0.16L, 25.0L},     // 43
    {"Bartolucci 26", 600.0L, 550.0L, 30.0L, 40.0L, 0.1L, 5.0L},         // 44
    {"Bartolucci 30", 5000.0L, 300.0L, 70.0L, 50.0L, 0.27L, 70.0L},      // 45
    {"Bartolucci 31", 3000.0L, 400.0L, 44.0L, 40.0L, 0.27L, 38.0L},      // 46
    {"Bartolucci 32", 13000.0L, 60.0L, 550.0L, 10.0L, 0.22L, 120.0L},    // 47
    {"Bartolucci 33", 8000.0L, 140.0L, 162.0L, 20.0L, 0.2L, 116.0L},     // 48
    {"Bartolucci 301", 10000.0L, 60.0L, 164.0L, 20.0L, 0.11L, 24.0L},    // 49
    {"Black Art EGO", 2500.0L, 60.0L, 47.0L, 0.0L, 0.0L, 0.0L},          // 50
    {"Black Art SEGO", 2700.0L, 80.0L, 47.0L, 0.0L, 0.0L, 0.0L},         // 51
    {"Black Art ID14SE", 11000.0L, 60.0L, 100.0L, 0.0L, 0.0L, 0.0L},     // 52
    {"Black Art 417", 6000.0L, 20.0L, 55.0L, 0.0L, 0.0L, 0.0L},          // 53
    {"Black Art EGOCT", 2500.0L, 60.0L, 47.0L, 0.0L, 0.0L, 0.0L},        // 54
    {"Black Art SEGOCT", 2750.0L, 80.0L, 47.0L, 0.0L, 0.0L, 0.0L},       // 55
    {"Black Art ID14s", 11000.0L, 60.0L, 100.0L, 0.0L, 0.0L, 0.0L},      // 56
    {"Black Art SID", 10000.0L, 100.0L, 150.0L, 0.0L, 0.0L, 0.0L},       // 57
    {"Electra-Print CT3KB", 3000.0L, 100.0L, 0.0L, 16.0L, 0.0L, 0.0L},   // 58
    {"Electra-Print MT5KB", 5000.0L, 120.0L, 0.0L, 16.0L, 0.0L, 0.0L},   // 59
    {"Electra-Print JT1KB", 1500.0L, 160.0L, 0.0L, 16.0L, 0.0L, 0.0L},   // 60
    {"Electra-Print VT2KB", 2700.0L, 160.0L, 0.0L, 16.0L, 0.0L, 0.0L},   // 61
    {"Electra-Print E18B", 6000.0L, 100.0L, 0.0L, 16.0L, 0.0L, 0.0L},    // 62
    {"Electra-Print E48B", 1800.0L, 350.0L, 0.0L, 16.0L, 0.0L, 0.0L},    // 63
    {"Hammond T1627SE", 2500.0L, 160.0L, 0.0L, 25.0L, 0.0L, 0.0L},       // 64
    {"Hammond T1628SE", 5000.0L, 120.0L, 0.0L, 25.0L, 0.0L, 0.0L},       // 65
    {"Hammond T1629SE", 6500.0L, 100.0L, 0.0L, 25.0L, 0.0L, 0.0L},       // 66
    {"Hammond T1640SE", 1250.0L, 200.0L, 0.0L, 25.0L, 0.0L, 0.0L},       // 67
    {"Luxman OY 15-2.5S", 2500.0L, 160.0L, 0.0L, 25.0L, 0.0L, 15.0L},    // 68
    {"Luxman OY 15-3.5S", 3500.0L, 130.0L, 0.0L, 25.0L, 0.0L, 21.0L},    // 69
    {"MagneQuest RS-25", 2500.0L, 60.0L, 0.0L, 16.0L, 0.0L, 0.0L},       // 70
    {"MagneQuest RS-50", 5000.0L, 40.0L, 0.0L, 16.0L, 0.0L, 0.0L},       // 71
    {"MagneQuest RS-330", 3000.0L, 80.0L, 0.0L, 16.0L, 0.0L, 0.0L},      // 72
    {"MagneQuest RS-500", 5000.0L, 80.0L, 0.0L, 16.0L, 0.0L, 0.0L},      // 73
    {"MagneQuest RS-520", 2500.0L, 120.0L, 0.0L, 16.0L, 0.0L, 0.0L},     // 74
    {"MagneQuest RS-1000", 10000.0L, 80.0L, 0.0L, 16.0L, 0.0L, 0.0L},    // 75
    {"MagneQuest QS-025", 2500.0L, 60.0L, 0.0L, 16.0L, 0.0L, 0.0L},      // 76
    {"MagneQuest QS-030", 3000.0L, 60.0L, 0.0L, 16.0L, 0.0L, 0.0L},      // 77
    {"Millerioux BH 5B", 5000.0L, 50.0L, 0.0L, 5.0L, 0.0L, 15.0L},       // 78
    {"Millerioux HH 25B", 2000.0L, 100.0L, 0.0L, 15.0L, 0.0L, 20.0L},    // 79
    {"Millerioux AH 50B", 2300.0L, 120.0L, 0.0L, 40.0L, 0.0L, 26.0L},    // 80
    {"One Electron UBT1", 1600.0L, 160.0L, 165.0L, 15.0L, 0.6L, 8.0L},   // 81
    {"One Electron UBT2", 4800.0L, 110.0L, 455.0L, 15.0L, 0.6L, 35.0L},  // 82
    {"One Electron UBT3", 3000.0L, 110.0L, 255.0L, 15.0L, 0.6L, 25.0L},  // 83
    {"Partridge TH4663", 2300.0L, 130.0L, 0.0L, 40.0L, 0.0L, 26.0L},     // 84
    {"SJS SE101", 2500.0L, 75.0L, 0.0L, 25.0L, 0.0L, 0.0L},              // 85
    {"SJS SE102", 3000.0L, 75.0L, 0.0L, 25.0L, 0.0L, 0.0L},              // 86
    {"SJS SE103", 3500.0L, 75.0L, 0.0L, 25.0L, 0.0L, 0.0L},              // 87
    {"SJS SE107", 2500.0L, 80.0L, 0.0L, 20.0L, 0.0L, 0.0L},              // 88
    {"SJS SE201", 1250.0L, 150.0L, 0.0L, 30.0L, 0.0L, 0.0L},             // 89
    {"SJS SE202", 1500.0L, 170.0L, 0.0L, 30.0L, 0.0L, 0.0L},             // 90
    {"SJS SE203", 1750.0L, 170.0L, 0.0L, 30.0L, 0.0L, 0.0L},             // 91
    {"SJS SE206", 2500.0L, 120.0L, 0.0L, 25.0L, 0.0L, 0.0L},             // 92
    {"SJS SE108", 2750.0L, 100.0L, 0.0L, 30.0L, 0.0L, 0.0L},             // 93
    {"SJS SE109", 15000.0L, 75.0L, 0.0L, 40.0L, 0.0L, 0.0L},             // 94
    {"SJS SE110", 6800.0L, 75.0L, 0.0L, 40.0L, 0.0L, 0.0L},              // 95
    {"SJS SE111", 15000.0L, 30.0L, 0.0L, 5.0L, 0.0L, 0.0L},              // 96
    {"SJS SE204", 1800.0L, 150.0L, 0.0L, 40.0L, 0.0L, 0.0L},             // 97
    {"SJS SE205", 6800.0L, 150.0L, 0.0L, 50.0L, 0.0L, 0.0L},             // 98
    {"Sowter SE01", 5000.0L, 45.0L, 0.0L, 5.0L, 0.0L, 0.0L},             // 99
    {"Sowter SE02", 5000.0L, 45.0L, 0.0L, 5.0L, 0.0L, 0.0L},             // 100
    {"Sowter SE04", 3000.0L, 90.0L, 0.0L, 20.0L, 0.0L, 0.0L},            // 101
    {"Sowter SE05", 2500.0L, 120.0L, 0.0L, 15.0L, 0.0L, 0.0L},           // 102
    {"Sowter SE07A", 2500.0L, 80.0L, 0.0L, 20.0L, 0.0L, 0.0L},           // 103
    {"Sowter SE08A", 3500.0L, 100.0L, 0.0L, 20.0L, 0.0L, 0.0L},          // 104
    {"Sowter SE09", 5000.0L, 95.0L, 0.0L, 20.0L, 0.0L, 0.0L},            // 105
    {"Sowter SE011A", 10000.0L, 70.0L, 0.0L, 25.0L, 0.0L, 0.0L},         // 106
    {"Sowter SE012", 1750.0L, 120.0L, 0.0L, 30.0L, 0.0L, 0.0L},          // 107
    {"Sowter SE014", 1500.0L, 180.0L, 0.0L, 30.0L, 0.0L, 0.0L},          // 108
    {"Sowter SE017", 5000.0L, 140.0L, 0.0L, 120.0L, 0.0L, 0.0L},         // 109
    {"Tamura F-475", 5000.0L, 45.0L, 0.0L, 7.5L, 0.0L, 0.0L},            // 110
    {"Tamura F-2003", 3500.0L, 100.0L, 0.0L, 8.0L, 0.0L, 13.0L},         // 111
    {"Tamura F-2004", 5000.0L, 100.0L, 0.0L, 8.0L, 0.0L, 16.0L},         // 112
    {"Tamura F-2005", 7000.0L, 100.0L, 0.0L, 8.0L, 0.0L, 21.0L},         // 113
    {"Tamura F-2006", 7000.0L, 100.0L, 0.0L, 10.0L, 0.0L, 17.0L},        // 114
    {"Tamura F-2007", 3000.0L, 100.0L, 0.0L, 10.0L, 0.0L, 25.0L},        // 115
    {"Tamura F-2013", 10000.0L, 100.0L, 0.0L, 40.0L, 0.0L, 50.0L},       // 116
    {"Tamura F-5001", 2000.0L, 100.0L, 0.0L, 8.0L, 0.0L, 15.0L},         // 117
    {"Tamura F-5002", 3000.0L, 100.0L, 0.0L, 8.0L, 0.0L, 18.0L},         // 118
    {"Tamura F-5003", 5000.0L, 100.0L, 0.0L, 8.0L, 0.0L, 20.0L},         // 119
    {"Tamura F-5004", 7000.0L, 100.0L, 0.0L, 8.0L, 0.0L, 23.0L},         // 120
    {"Tango FX 50-5S", 5000.0L, 170.0L, 0.0L, 50.0L, 0.0L, 36.0L},       // 121
    {"Tango FX 50-3.5S", 3500.0L, 200.0L, 0.0L, 50.0L, 0.0L, 27.0L},     // 122
    {"Tango FX 50-2.5S", 2500.0L, 250.0L, 0.0L, 50.0L, 0.0L, 21.0L},     // 123
    {"Tango FW 20-14S", 14000.0L, 65.0L, 0.0L, 20.0L, 0.0L, 80.0L},      // 124
    {"Tango FW 20-7S", 7000.0L, 120.0L, 0.0L, 20.0L, 0.0L, 30.0L},       // 125
    {"Tango H 5S", 5000.0L, 65.0L, 0.0L, 10.0L, 0.0L, 17.0L},            // 126
    {"Tango FW 50-3.5S", 3500.0L, 200.0L, 0.0L, 30.0L, 0.0L, 29.0L},     // 127
    {"Tango FW 50-5S", 5000.0L, 160.0L, 0.0L, 30.0L, 0.0L, 33.0L},       // 128
    {"Tango FW 50-7S", 7000.0L, 100.0L, 0.0L, 30.0L, 0.0L, 43.0L},       // 129
    {"Tango FW 50-10S", 1000.0L, 100.0L, 0.0L, 30.0L, 0.0L, 60.0L},      // 130
    {"Tango U 808", 2000.0L, 190.0L, 0.0L, 20.0L, 0.0L, 21.0L},          // 131
    {"Tango X-10-S", 10000.0L, 70.0L, 0.0L, 40.0L, 0.0L, 80.0L},         // 132
    {"Tango X-5-S", 5000.0L, 100.0L, 0.0L, 40.0L, 0.0L, 42.0L},          // 133
    {"Tango X-3.5-S", 3500.0L, 100.0L, 0.0L, 40.0L, 0.0L, 38.0L},        // 134
    {"Tango X-2.7-S", 2700.0L, 100.0L, 0.0L, 40.0L, 0.0L, 30.0L},        // 135
    {"Tango XE-60-2.5S", 2500.0L, 170.0L, 0.0L, 30.0L, 0.0L, 15.0L},     // 136
    {"Tango XE-60-3.5-S", 3500.0L, 180.0L, 0.0L, 30.0L, 0.0L, 20.0L},    // 137
    {"Tango XE-3SNF-S", 3000.0L, 170.0L, 0.0L, 30.0L, 0.0L, 18.0L},      // 138
    {"Tango XE-5SNF-S", 5000.0L, 140.0L, 0.0L, 30.0L, 0.0L, 24.0L},      // 139
    {"Tango XE-10SNF-S", 10000.0L, 90.0L, 0.0L, 30.0L, 0.0L, 40.0L},     // 140
    {"Tango 150-10SR", 10000.0L, 70.0L, 0.0L, 50.0L, 0.0L, 53.0L},       // 141
    {"Tango 150-3.5SR", 3500.0L, 100.0L, 0.0L, 50.0L, 0.0L, 45.0L},      // 142
};

constexpr std::array<std::string_view, TransformerCount> MakeNames() {
    std::array<std::string_view, TransformerCount> names{};
    for (int i = 0; i < TransformerCount; ++i) {
        names[std::size_t(i)] = CatalogueTable[i].Name;
    }
    return names;
}

constexpr std::array<std::string_view, TransformerCount> Names = MakeNames();

void LoadEntry(CircuitState& state, const TransformerEntry& entry) {
    state.RLoad = entry.Impedance;
    state.MaxIdleCurrent = entry.MaxCurrent;
    state.PrimaryDCR = entry.PrimaryDCR;
    state.TransformerWattage = entry.Wattage;
    state.SecondaryDCR = Round48(entry.SecondaryDCR);
    state.PrimaryInductance = Round48(entry.PrimaryInductance);
}

// Fills the figures the maker does not give, in this order, each only where it is exactly 0.
void DeriveMissingFigures(CircuitState& state) {
    if (state.TransformerWattage == 0.0L) {
        const Extended amps = FDiv(state.MaxIdleCurrent, 1000.0L);
        state.TransformerWattage = FDiv(FMul(FMul(amps, amps), state.RLoad), 2.0L);
    }
    if (state.PrimaryDCR == 0.0L) {
        // Kept in exactly this order: rows whose quotient is a half depend on it (3500 ohm at 25 W
        // gives 87, since the square of sqrt(437.5) lies just below 437.5).
        const Extended s = FSqrt(FDiv(state.RLoad, 8.0L));
        const Extended q = FDiv(FMul(s, s), FSqrt(state.TransformerWattage));
        state.PrimaryDCR = Extended(RoundHalfEven(q));
    }
    if (state.PrimaryInductance == 0.0L) {
        state.PrimaryInductance = Round48(FDiv(state.RLoad, 188.4L));
    }
    if (state.SecondaryDCR == 0.0L) {
        state.SecondaryDCR = 0.5L;
    }
}

std::string WholeNumberText(Extended value) {
    return FloatToStr(Extended(RoundHalfEven(value)));
}

} // namespace

const TransformerCatalogue& TheTransformerCatalogue() {
    static const TransformerCatalogue catalogue{CatalogueTable};
    return catalogue;
}

std::span<const std::string_view> TransformerNames() {
    return Names;
}

TransformerApplication SetTransformerFigures(CircuitState& state, int index) {
    TransformerApplication result;
    const bool fromCatalogue = index >= 1 && index < TransformerCount;
    if (index == UserDefinedTransformer) {
        result.Unlocked = true;
    } else if (fromCatalogue) {
        LoadEntry(state, CatalogueTable[index]);
    }
    DeriveMissingFigures(state);
    // For "User Defined" the user types both fields; writing RLoad back would add the primary
    // resistance to the load field each time, so the texts are left alone.
    if (fromCatalogue) {
        result.WritesFields = true;
        result.PrimaryDCRText = WholeNumberText(state.PrimaryDCR);
        result.LoadText = WholeNumberText(state.RLoad);
    }
    return result;
}
