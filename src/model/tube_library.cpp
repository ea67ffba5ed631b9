#include "model/tube_library.h"

#include "model/circuit_state.h"
#include "model/formatters.h"
#include "platform/convert.h"

namespace {

// List text, designation, mu, gm (mA/V), rp (ohm), Imax (mA), Vmax (V), Pmax (W), heater V, heater A.
constexpr TubeRatings RatingsTable[TubeCount] = {
    {"2A3", "2A3", 4.2L, 5.25L, 800.0L, 90.0L, 250.0L, 15.0L, 2.5L, 2.5L},              // 0
    {"6AS7", "6AS7", 2.0L, 7.1L, 280.0L, 200.0L, 250.0L, 13.0L, 6.3L, 2.5L},            // 1
    {"6B4", "6B4", 4.2L, 5.25L, 800.0L, 90.0L, 250.0L, 15.0L, 6.3L, 1.0L},              // 2
    {"6BL7", "6BL7", 17.0L, 8.5L, 2000.0L, 72.0L, 550.0L, 10.0L, 6.3L, 1.5L},           // 3
    {"6BQ5", "6BQ5", 17.0L, 8.5L, 2000.0L, 72.0L, 370.0L, 13.2L, 6.3L, 0.76L},          // 4
    {"6BX7", "6BX7", 10.0L, 8.5L, 1200.0L, 72.0L, 550.0L, 10.0L, 6.3L, 1.5L},           // 5
    {"6C33", "6C33", 2.8L, 28.0L, 80.0L, 500.0L, 400.0L, 60.0L, 6.3L, 6.6L},            // 6
    {"6CA7", "6CA7", 11.0L, 11.0L, 1000.0L, 150.0L, 450.0L, 28.0L, 6.3L, 1.5L},         // 7
    {"6L6", "6L6GC", 8.0L, 4.7L, 1700.0L, 160.0L, 450.0L, 30.0L, 6.3L, 0.9L},           // 8
    {"6V6", "6V6", 9.8L, 5.0L, 1960.0L, 105.0L, 250.0L, 12.0L, 6.3L, 0.45L},            // 9
    {"12B4", "12B4", 6.5L, 6.3L, 1030.0L, 105.0L, 550.0L, 6.0L, 12.6L, 0.3L},           // 10
    {"45", "45", 3.5L, 2.05L, 4600.0L, 36.0L, 275.0L, 8.0L, 2.5L, 1.5L},                // 11
    {"50", "50", 3.8L, 2.1L, 1800.0L, 55.0L, 450.0L, 25.0L, 7.5L, 1.25L},               // 12
    {"76", "76", 13.8L, 1.15L, 12000.0L, 15.0L, 250.0L, 1.4L, 6.3L, 0.3L},              // 13
    {"211", "211", 12.0L, 3.6L, 3300.0L, 175.0L, 1250.0L, 100.0L, 10.0L, 3.25L},        // 14
    {"300B WE", "300B WE", 4.0L, 5.0L, 800.0L, 100.0L, 450.0L, 40.0L, 5.0L, 1.2L},      // 15
    {"300B CE", "300B CE", 4.0L, 5.0L, 800.0L, 100.0L, 450.0L, 40.0L, 5.0L, 1.2L},      // 16
    {"807", "807", 8.0L, 6.0L, 1330.0L, 120.0L, 475.0L, 25.0L, 6.3L, 0.9L},             // 17
    {"845", "845", 5.3L, 3.1L, 1700.0L, 120.0L, 1250.0L, 100.0L, 10.0L, 3.25L},         // 18
    {"5881", "5881", 8.0L, 4.7L, 1700.0L, 160.0L, 450.0L, 25.0L, 6.3L, 0.9L},           // 19
    {"6550", "6550", 8.0L, 6.0L, 1300.0L, 175.0L, 450.0L, 40.0L, 6.3L, 1.6L},           // 20
    {"7027", "7027", 8.0L, 4.7L, 1700.0L, 160.0L, 500.0L, 35.0L, 6.3L, 0.9L},           // 21
    {"7189", "7189A", 17.0L, 8.5L, 2000.0L, 72.0L, 400.0L, 13.0L, 6.3L, 0.76L},         // 22
    {"8417", "8417", 17.0L, 8.5L, 2000.0L, 72.0L, 400.0L, 13.0L, 6.3L, 1.6L},           // 23
    {"EL34", "EL34", 11.0L, 11.0L, 1000.0L, 150.0L, 450.0L, 28.0L, 6.3L, 1.5L},         // 24
    {"EL84", "EL84", 17.0L, 8.5L, 2000.0L, 50.0L, 380.0L, 13.0L, 6.3L, 0.76L},          // 25
    {"KT66", "KT66", 8.0L, 4.7L, 1700.0L, 160.0L, 450.0L, 30.0L, 6.3L, 1.3L},           // 26
    {"KT77", "KT77", 11.0L, 11.0L, 1000.0L, 150.0L, 450.0L, 28.0L, 6.3L, 1.5L},         // 27
    {"KT88", "KT88", 8.0L, 6.0L, 1300.0L, 175.0L, 450.0L, 40.0L, 6.3L, 1.6L},           // 28
    {"KT100", "KT100", 9.0L, 16.0L, 650.0L, 230.0L, 650.0L, 46.0L, 6.3L, 1.6L},         // 29
    {"SV572-3", "SV572-3", 9.5L, 4.5L, 2100.0L, 210.0L, 1000.0L, 125.0L, 6.3L, 4.0L},   // 30
    {"SV572-10", "SV572-10", 9.5L, 4.5L, 2100.0L, 210.0L, 1000.0L, 125.0L, 6.3L, 4.0L}, // 31
    {"SV572-30", "SV572-30", 9.5L, 4.5L, 2100.0L, 210.0L, 1000.0L, 125.0L, 6.3L, 4.0L}, // 32
    {"SV811-3", "SV811-3", 3.5L, 1.7L, 2000.0L, 160.0L, 800.0L, 65.0L, 6.3L, 4.0L},     // 33
    {"SV811-10", "SV811-10", 3.5L, 1.7L, 2000.0L, 160.0L, 800.0L, 65.0L, 6.3L, 4.0L},   // 34
    {"VV30B", "VV30B", 3.85L, 5.5L, 700.0L, 160.0L, 800.0L, 65.0L, 5.0L, 1.2L},         // 35
};

// Names, mu0, K, n0, a, b, c, L, directly heated, pentode; searched in this order.
constexpr TubeModel ModelTable[TubeModelGroupCount] = {
    {{"6AS7", "6080"}, 2, 2.75L, 5.87e-4L, 1.49L, 0.097L, 62.8L, 24.78L, 800.0L, false, false},     // group 1
    {{"2A3", "6B4", "6B4G"}, 3, 5.4L, 5.7e-5L, 1.64L, 0.105L, 150.3L, 55.56L, 660.0L, true, false}, // group 2
    {{"6BQ5", "7189", "7189A", "EL84"},
     4,
     17.7L,
     4.3e-5L,
     1.51L,
     0.206L,
     82.7L,
     27.6L,
     800.0L,
     false,
     true},                                                                                  // group 3
    {{"6BL7"}, 1, 13.9L, 3.55e-5L, 1.49L, 0.06L, 47.8L, 15.98L, 600.0L, false, false},       // group 4
    {{"6BX7"}, 1, 8.9L, 9.45e-5L, 1.48L, 0.091L, 53.8L, 17.3L, 400.0L, false, false},        // group 5
    {{"6C33"}, 1, 3.6L, 1.207e-3L, 1.48L, 0.137L, 116.0L, 41.12L, 700.0L, false, false},     // group 6
    {{"6CA7", "EL34"}, 2, 8.9L, 1.89e-4L, 1.44L, 0.274L, 48.8L, 16.4L, 400.0L, false, true}, // group 7
    {{"6L6GB", "6L6G", "6L6GC", "6L6", "5881"},
     5,
     8.0L,
     8.6e-5L,
     1.42L,
     0.263L,
     99.7L,
     29.7L,
     300.0L,
     false,
     true},                                                                                  // group 8
    {{"6V6"}, 1, 8.6L, 5.3e-5L, 1.4L, 0.083L, 94.0L, 31.02L, 300.0L, false, true},           // group 9
    {{"12B4"}, 1, 6.7L, 9.3e-5L, 1.6L, 0.14L, 42.0L, 16.12L, 400.0L, false, false},          // group 10
    {{"45"}, 1, 4.7L, 3.7e-5L, 1.57L, 0.1011L, 149.5L, 58.26L, 500.0L, true, false},         // group 11
    {{"50"}, 1, 4.0L, 2.5e-5L, 1.54L, 0.023L, 126.3L, 45.6L, 500.0L, true, false},           // group 12
    {{"76"}, 1, 14.4L, 4.5e-5L, 1.3L, 0.3L, 29.9L, 11.2L, 300.0L, true, false},              // group 13
    {{"211"}, 1, 12.65L, 5.7e-6L, 1.58L, 0.0206L, 509.9L, 162.2L, 1860.0L, true, false},     // group 14
    {{"300B WE"}, 1, 4.5L, 1.13e-4L, 1.52L, 0.03L, 192.4L, 68.46L, 700.0L, true, false},     // group 15
    {{"300B CE"}, 1, 5.1L, 4.4e-5L, 1.7L, 0.064L, 347.7L, 123.58L, 560.0L, true, false},     // group 16
    {{"807"}, 1, 8.7L, 5.7e-5L, 1.48L, 0.253L, 99.1L, 31.1L, 300.0L, false, true},           // group 17
    {{"845"}, 1, 5.75L, 1.5e-5L, 1.58L, 0.0206L, 301.7L, 93.04L, 300.0L, true, false},       // group 18
    {{"6550"}, 1, 7.4L, 1.21e-4L, 1.47L, 0.183L, 72.5L, 24.1L, 500.0L, false, true},         // group 19
    {{"7027"}, 1, 8.2L, 8.5e-5L, 1.42L, 0.263L, 99.7L, 29.7L, 300.0L, false, true},          // group 20
    {{"8417"}, 1, 17.0L, 1.72e-4L, 1.41L, 0.428L, 70.1L, 19.66L, 700.0L, false, true},       // group 21
    {{"KT66"}, 1, 8.7L, 6.3e-5L, 1.45L, 0.163L, 89.1L, 31.1L, 500.0L, false, true},          // group 22
    {{"KT77"}, 1, 9.6L, 1.13e-4L, 1.44L, 0.192L, 59.0L, 19.76L, 400.0L, false, true},        // group 23
    {{"KT88"}, 1, 7.5L, 1.58e-4L, 1.39L, 0.183L, 71.5L, 24.1L, 700.0L, false, true},         // group 24
    {{"KT100"}, 1, 10.7L, 1.48e-4L, 1.5L, 0.29L, 74.9L, 23.7L, 300.0L, false, true},         // group 25
    {{"SV572-3"}, 1, 4.05L, 4.8e-5L, 1.38L, 0.0106L, 266.3L, 89.28L, 680.0L, true, false},   // group 26
    {{"SV572-10"}, 1, 9.95L, 4.1e-5L, 1.32L, 0.0006L, 303.1L, 93.6L, 360.0L, true, false},   // group 27
    {{"SV572-30"}, 1, 26.0L, 1.67e-5L, 1.29L, 0.001L, 294.5L, 85.66L, 3600.0L, true, false}, // group 28
    {{"SV811-3"}, 1, 3.45L, 4.8e-5L, 1.4L, 0.0006L, 261.1L, 83.92L, 290.0L, true, false},    // group 29
    {{"SV811-10"}, 1, 8.95L, 5e-5L, 1.29L, 0.0016L, 275.0L, 86.28L, 560.0L, true, false},    // group 30
    {{"VV30B"}, 1, 4.75L, 3.1e-5L, 1.76L, 0.076L, 264.2L, 94.86L, 500.0L, true, false},      // group 31
};

// Every group lists its names first and leaves the rest of its slots empty, so an empty TubeName
// (no selection) can never match.
constexpr bool NameSlotsWellFormed() {
    for (const TubeModel& model : ModelTable) {
        if (model.NameCount < 1 || model.NameCount > int(model.Names.size())) {
            return false;
        }
        for (int i = 0; i < int(model.Names.size()); ++i) {
            if (model.Names[std::size_t(i)].empty() != (i >= model.NameCount)) {
                return false;
            }
        }
    }
    return true;
}
static_assert(NameSlotsWellFormed());

constexpr std::array<std::string_view, TubeCount> MakeListTexts() {
    std::array<std::string_view, TubeCount> texts{};
    for (int i = 0; i < TubeCount; ++i) {
        texts[std::size_t(i)] = RatingsTable[i].ListText;
    }
    return texts;
}

constexpr std::array<std::string_view, TubeCount> ListTexts = MakeListTexts();

} // namespace

const TubeLibrary& TheTubeLibrary() {
    static const TubeLibrary library{RatingsTable, ModelTable};
    return library;
}

std::span<const std::string_view> TubeListTexts() {
    return ListTexts;
}

const TubeModel* FindTubeModel(std::string_view name) {
    for (const TubeModel& model : ModelTable) {
        for (std::string_view candidate : model.NameList()) {
            if (candidate == name) {
                return &model;
            }
        }
    }
    return nullptr;
}

void LoadTubeModel(CircuitState& state) {
    const TubeModel* model = FindTubeModel(state.TubeName);
    if (model == nullptr) {
        return; // the previous tube's constants stay
    }
    state.ModelMu0 = model->Mu0;
    state.ModelK = model->K;
    state.ModelN0 = model->N0;
    state.ModelMuExp = Round48(model->A);
    state.ModelExpSlope = Round48(model->B);
    state.ModelDecade = Round48(model->C);
    state.ModelL = Round48(model->L);
    state.DirectHeated = model->DirectHeated;
    state.Pentode = model->Pentode;
    // The tube law speaks of all paralleled triodes together.
    state.ModelK = state.ModelK * state.NTubes;
}

void LoadTubeRatings(CircuitState& state, int index) {
    if (index < 0 || index >= TubeCount) {
        return;
    }
    const TubeRatings& tube = RatingsTable[index];
    state.TubeName = std::string(tube.Designation);
    state.MuTable = Round48(tube.Mu);
    state.Gm = tube.Gm;
    state.Rp = tube.Rp;
    state.IMax = tube.IMax;
    state.VMax = tube.VMax;
    state.PMax = tube.PMax;
    state.HeaterV = Round48(tube.HeaterV);
    state.HeaterA = tube.HeaterA;
    state.IMax = state.IMax / 1000.0L;
}

std::optional<std::string> IdleCurrentCapText(const CircuitState& state, Extended idleFieldAmps) {
    if (state.IMax < idleFieldAmps) {
        return FormatFloat("#.#", state.IMax * 900.0L);
    }
    return std::nullopt;
}

TubeDataTexts TubeDataLabelTexts(const CircuitState& state) {
    return {FormatNumber(state.MuTable), FormatNumber(state.Gm),  FormatOhms(state.Rp),
            FormatAmps(state.IMax),      FormatVolts(state.VMax), FormatWatts(state.PMax)};
}
