#include "model/schematic_values.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"

namespace {

// Keeps the last text written to each label, as the page's labels do.
class LabelRecorder final : public ISchematicSink {
public:
    void SetText(std::string_view label, const std::string& text) override {
        Texts[std::string(label)] = text;
    }
    std::map<std::string, std::string> Texts;
};

enum class Heater { Ac, RawDc, Regulated };

struct SupplyCase {
    const char* Name;
    Extended HeaterV;
    bool Direct;
    Heater Supply;
    bool CentreTap;
    bool FixedBias;
    std::vector<std::pair<const char*, const char*>> Labels;
};

// Two tubes at 40 mA each, 500 ohm cathode resistor (20 V across it), 50 ohm primary, B+ 450 V,
// grid at -90 V. Every label of the heater supply is listed for each case, emptied ones as "".
CircuitState CircuitFor(const SupplyCase& c) {
    CircuitState s;
    s.NTubes = 2;
    s.BPlus = 450;
    s.PrimaryDCR = 50;
    s.Rk = 500;
    s.VgIdle = -90;
    s.HeaterV = c.HeaterV;
    s.DirectHeated = c.Direct;
    s.Pentode = !c.Direct;
    s.FixedBias = c.FixedBias;
    s.HeaterCT = c.CentreTap;
    s.HeaterAC = c.Supply == Heater::Ac;
    s.HeaterDC = c.Supply != Heater::Ac;
    s.Regulated = c.Supply == Heater::Regulated;
    return s;
}

const SchematicReadings kReadings{"40", "3000", "Iron 1", "Tube 1", "<bias caption>", "<cap caption>"};

const char* const kHeaterLabels[] = {"LblR1",    "LblR2", "LblReg", "LblReg2",  "LblFilV",
                                     "LblFilV2", "LblVh", "LblVh2", "LblVacIn", "LblVacIn2"};

std::map<std::string, std::string> LabelsFor(const SupplyCase& c) {
    const CircuitState state = CircuitFor(c);
    LabelRecorder sink;
    ShowSchematicCircuit(state, c.CentreTap, kReadings, sink);
    ShowHeaterSupply(state, ChooseSchematicPicture(state), kReadings, sink);
    return sink.Texts;
}

TEST(SchematicWattage, ClassesFollowThePowerRoundedHalfToEven) {
    const struct {
        Extended Power;
        const char* Text;
    } cases[] = {
        {0.0L, "1w"},
        {0.5L, "1w"},
        {0.51L, "2w"},
        {1.5L, "5w"},
        {2.5L, "5w"},
        {3.49L, "5w"},
        {3.5L, "10w"},
        {4.31L, "10w"},
        {7.49L, "10w"},
        {7.5L, "20w"},
        {15.5L, "25w"},
        {20.4L, "25w"},
        {20.5L, "25w"},
        {20.6L, "36.0 w"},
        // 1.5 x 25 = 37.5 rounds to 38, plus 5.
        {25.0L, "43.0 w"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CathodeResistorWattage(c.Power), c.Text) << (double)c.Power;
}

TEST(SchematicValues, HeaterSupplyOfEachKind) {
    const SupplyCase cases[] = {
        {"AC, centre tap, cathode bias",
         5.0L,
         true,
         Heater::Ac,
         true,
         false,
         {{"LblR1", ""},
          {"LblR2", ""},
          {"LblReg", ""},
          {"LblReg2", ""},
          {"LblFilV", ""},
          {"LblFilV2", "5 vac CT"},
          {"LblVh", ""},
          {"LblVh2", ""},
          {"LblVacIn", ""},
          {"LblVacIn2", "117 vac"},
          {"LblVRk", "20 v"}}},
        // (5 + 2) / 1.414 = 4.95; the heater's far end sits at 5 V over ground.
        {"raw DC, fixed bias",
         5.0L,
         true,
         Heater::RawDc,
         false,
         true,
         {{"LblR1", ""},
          {"LblR2", ""},
          {"LblReg", ""},
          {"LblReg2", ""},
          {"LblFilV", ""},
          {"LblFilV2", "4.95 vac"},
          {"LblVh", "5 v"},
          {"LblVh2", ""},
          {"LblVacIn", ""},
          {"LblVacIn2", "117 vac"},
          {"LblVRk", "0 v"}}},
        // The tap sits at the cathode's 20 V, the ends 2.5 V either side.
        {"raw DC, centre tap, cathode bias",
         5.0L,
         true,
         Heater::RawDc,
         true,
         false,
         {{"LblR1", ""},
          {"LblR2", ""},
          {"LblReg", ""},
          {"LblReg2", ""},
          {"LblFilV", ""},
          {"LblFilV2", "4.95 vac CT"},
          {"LblVh", "22.5 v"},
          {"LblVh2", "17.5 v"},
          {"LblVacIn", ""},
          {"LblVacIn2", "117 vac"},
          {"LblVRk", "20 v"}}},
        // R2 = (6.3 - 1.25) / 10 mA = 505; (6.3 + 7) / 1.414 = 9.41, whole volts.
        {"one adjustable regulator, cathode bias",
         6.3L,
         true,
         Heater::Regulated,
         false,
         false,
         {{"LblR1", "R1=125 ohm"},
          {"LblR2", "R2=505 ohm"},
          {"LblReg", ""},
          {"LblReg2", ""},
          {"LblFilV", "9 vac"},
          {"LblFilV2", ""},
          {"LblVh", "26.3 v"},
          {"LblVh2", ""},
          {"LblVacIn", "117 vac"},
          {"LblVacIn2", ""},
          {"LblVRk", "20 v"}}},
        // Each regulator supplies 2.5 V: R2 = 1.25 / 10 mA; (5 + 7) / 1.414 = 8.49.
        {"two adjustable regulators, cathode bias",
         5.0L,
         true,
         Heater::Regulated,
         true,
         false,
         {{"LblR1", "R1=125 ohm"},
          {"LblR2", "R2=125 ohm"},
          {"LblReg", ""},
          {"LblReg2", ""},
          {"LblFilV", "8 vac CT"},
          {"LblFilV2", ""},
          {"LblVh", "22.5 v"},
          {"LblVh2", "17.5 v"},
          {"LblVacIn", "117 vac"},
          {"LblVacIn2", ""},
          {"LblVRk", "20 v"}}},
        // (2.5 + 7) / 1.414 = 6.72.
        {"fixed regulators of a 2.5 V heater",
         2.5L,
         true,
         Heater::Regulated,
         true,
         true,
         {{"LblR1", ""},
          {"LblR2", ""},
          {"LblReg", "LT1084"},
          {"LblReg2", "LT1085"},
          {"LblFilV", "7 vac CT"},
          {"LblFilV2", ""},
          {"LblVh", "1.25 v"},
          {"LblVh2", "-1.25 v"},
          {"LblVacIn", "117 vac"},
          {"LblVacIn2", ""},
          {"LblVRk", "0 v"}}},
        // (10 + 7) / 1.414 = 12.02.
        {"fixed regulators of a 10 V heater",
         10.0L,
         true,
         Heater::Regulated,
         true,
         true,
         {{"LblR1", ""},
          {"LblR2", ""},
          {"LblReg", "LM323"},
          {"LblReg2", "LM345"},
          {"LblFilV", "12 vac CT"},
          {"LblFilV2", ""},
          {"LblVh", "5 v"},
          {"LblVh2", "-5 v"},
          {"LblVacIn", "117 vac"},
          {"LblVacIn2", ""},
          {"LblVRk", "0 v"}}},
        // A heater the page does not draw: no supply and no mains.
        {"indirectly heated",
         6.3L,
         false,
         Heater::RawDc,
         false,
         false,
         {{"LblR1", ""},
          {"LblR2", ""},
          {"LblReg", ""},
          {"LblReg2", ""},
          {"LblFilV", ""},
          {"LblFilV2", ""},
          {"LblVh", ""},
          {"LblVh2", ""},
          {"LblVacIn", ""},
          {"LblVacIn2", ""},
          {"LblVRk", "20 v"}}},
    };
    for (const SupplyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto texts = LabelsFor(c);
        std::set<std::string> listed;
        for (const auto& [label, text] : c.Labels) {
            listed.insert(label);
            ASSERT_TRUE(texts.count(label)) << label;
            EXPECT_EQ(texts.at(label), text) << label;
        }
        for (const char* label : kHeaterLabels)
            EXPECT_TRUE(listed.count(label)) << "case lists no " << label;
    }
}

TEST(SchematicValues, CircuitValues) {
    const struct {
        const char* Name;
        bool Direct;
        bool CentreTapBefore;
        bool FixedBias;
        std::vector<std::pair<const char*, const char*>> Labels;
    } cases[] = {
        // 40 mA through 500 ohm: 20 V and 0.8 W, the 2 W class. Two tubes' 80 mA through the
        // 50 ohm primary drop 4 V from B+.
        {"cathode bias",
         true,
         false,
         false,
         {{"LblBiasV", ""},
          {"LblVRk", "20 v"},
          {"LblRk", "500"},
          {"LblRkCap", "<cap caption>"},
          {"LblRkW", "2w"},
          {"LblRl", "3 k"},
          {"LblVp", "446 v"},
          {"LblTran", "Iron 1"},
          {"LblTube", "Tube 1"},
          {"LblBPlus", "450 v"}}},
        // A filament returned at one end lifts the grid by half its 5 V.
        {"fixed bias, filament without tap",
         true,
         false,
         true,
         {{"LblBiasV", "-87.5 v"},
          {"LblVRk", "0 v"},
          {"LblRk", ""},
          {"LblRkCap", ""},
          {"LblRkW", ""},
          {"LblVp", "446 v"}}},
        {"fixed bias, filament with tap", true, true, true, {{"LblBiasV", "<bias caption>"}}},
        {"fixed bias, indirectly heated", false, false, true, {{"LblBiasV", "<bias caption>"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CircuitState s = CircuitFor({c.Name, 5.0L, c.Direct, Heater::RawDc, false, c.FixedBias, {}});
        LabelRecorder sink;
        ShowSchematicCircuit(s, c.CentreTapBefore, kReadings, sink);
        for (const auto& [label, text] : c.Labels) {
            ASSERT_TRUE(sink.Texts.count(label)) << label;
            EXPECT_EQ(sink.Texts.at(label), text) << label;
        }
    }
}

TEST(SchematicValues, ReadingsThatAreNoNumberRaise) {
    CircuitState s = CircuitFor({"", 5.0L, true, Heater::RawDc, false, false, {}});
    LabelRecorder sink;
    SchematicReadings readings = kReadings;
    readings.IdleCurrent = "4o";
    EXPECT_THROW(ShowSchematicCircuit(s, false, readings, sink), EPlatformError);
    // Nothing is written before the idle current is read.
    EXPECT_TRUE(sink.Texts.empty());
}

} // namespace
