// Far but typeable values, whose walks run through thousands of grid searches: the program's
// calculation takes the searches whose outcome is known without their steps, and must still give
// the plain step-by-step calculation's bits, or stop with its message.
#include <gtest/gtest.h>

#include <string>

#include "model/tube_library.h"
#include "plain_calculation.h"
#include "same_figures.h"
#include "tube_law_reference.h"

namespace {

struct FarCase {
    const char* Name;
    int Tube; // list position, or -1 for the start model
    SetupTexts Texts;
};

// Each from the start texts: units, mA, primary, load, Rk, B+, Vin.
const FarCase kCases[] = {
    // A zero-grid walk down from 100 kV, whose searches end far below 0 V.
    {"B+ 1e5", -1, {"1", "70", "455", "4800", "0", "1e5", "10"}},
    {"B+ 3e4", -1, {"1", "70", "455", "4800", "0", "3e4", "10"}},
    {"B+ 3e4 with a cathode resistor", -1, {"1", "70", "455", "4800", "300", "3e4", "10"}},
    // 10 A idle: the idle point lies at -5 kV, and the climb crosses plate voltages on either
    // side of 0 V where every search ends at its top.
    {"mA 1e4", -1, {"1", "1e4", "455", "4800", "96.191", "450", "10"}},
    {"mA 3e3, two triodes", -1, {"2", "3e3", "455", "4800", "0", "450", "10"}},
    {"primary 1e5", -1, {"1", "70", "1e5", "4800", "0", "450", "10"}},
    {"Rk 0.001", -1, {"1", "70", "455", "4800", "0.001", "450", "10"}},
    // Other models: 2A3, 845, EL34 and KT88.
    {"2A3 B+ 2e4", 0, {"1", "60", "150", "2400", "0", "2e4", "10"}},
    {"845 mA 5e3", 18, {"1", "5e3", "150", "6000", "0", "1000", "10"}},
    {"EL34 B+ 5e4", 24, {"1", "60", "150", "3000", "0", "5e4", "10"}},
    {"KT88 mA 5e3", 28, {"1", "5e3", "150", "3000", "50", "500", "10"}},
};

TEST(FarWalkIdentity, FarValuesGiveThePlainCalculationsBitsOrItsStop) {
    for (const FarCase& c : kCases)
        for (const bool fine : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.Name << (fine ? ", fine" : ", coarse"));
            CircuitState start = model_test::StartCircuit();
            if (c.Tube >= 0) {
                LoadTubeRatings(start, c.Tube);
                LoadTubeModel(start);
            }
            start.Fine1 = fine;
            CircuitState fast = start, plainly = start;
            const std::string fastError = model_test::ErrorOf([&] { Calculate(fast, c.Texts); });
            const std::string plainError = model_test::ErrorOf([&] {
                TWalkBudget budget;
                plain::PlainCalculate(plainly, c.Texts, budget);
            });
            ASSERT_EQ(fastError, plainError);
            if (fastError.empty())
                model_test::ExpectSameFigures(fast, plainly);
        }
}

} // namespace
