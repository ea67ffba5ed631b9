#pragma once
// Scenarios: four in-memory snapshots of the main window's circuit (inputs, graph settings,
// switch states, headline results and the schematic picture's number), stored and recalled from
// the "Sce&narios" menu and the page area's pop-up menu. Nothing is written to a file; the slots
// live as long as the main window.
//
// This header holds the slots' data; storing and recalling them is the main window's
// (ui/main/main_scenarios.h), which reads and writes its own controls.
#include <QObject>
#include <QString>
#include <array>

inline constexpr int kScenarioTextCount = 35;
inline constexpr int kScenarioTextLength = 24;
inline constexpr int kScenarioSlotCount = 4;

// The 35 texts of a slot, in the order they are stored.
enum class ScenarioField : int {
    InputVoltage = 0, // CmbBxVin
    IdleCurrent,      // IqCmbBx, milliamperes
    BPlus,            // VBCmbBx
    CathodeResistor,  // RkCmbBx
    PrimaryDCR,       // TransformerCmbBx
    PlateLoad,        // RloadCmbBx
    Transformer,      // CmbBxTran
    Tube,             // CmbBxTube; non-empty = the slot holds a scenario
    Triodes,          // UnitsSpnEdt
    BiasMethod,       // "Cathode" or "Fixed"
    Rectification,    // "true" / "false"
    OutputRms,        // "true" / "false"
    EndCurrent,       // CmbBxEndI
    EndVoltage,       // CmbBxEndV
    GridLines,        // CmbBxGridLines
    GridStep,         // CmbBxGridV
    TransferPlot,     // SpdBtnTrnsfr down
    GridCurvePlot,    // SpdBtnPlateLines down
    PlateCurvePlot,   // SpdBtnGridLines down
    CurrentLimit,     // SpdBtnImax down
    DissipationLimit, // SpdBtnWp down
    VoltageLimit,     // SpdBtnVmax down
    OperatingPoints,  // SpdBtnIVPoints down
    LoadLine,         // SpdBtnLoadLine down
    PowerOutput,      // OutputLbl
    SpeakerVoltage,   // SpkrVLbl
    SpeakerCurrent,   // SpkrILbl
    OutputImpedance,  // SpkrZoLbl
    DampingFactor,    // DFLbl
    Second,           // DistLbl
    SecondDb,         // LblDist3rd
    Third,            // Label9
    ThirdDb,          // Label11
    BiasVoltage,      // LabelVgIdle
    Schematic,        // the schematic page's index text
};

struct ScenarioSlot {
    std::array<QString, kScenarioTextCount> Texts;

    const QString& operator[](ScenarioField field) const { return Texts[static_cast<std::size_t>(field)]; }
    // Stores a text, cut to its first 24 characters.
    void Set(ScenarioField field, const QString& text);
    // The viewer and the report show a slot only when it names a tube.
    bool HasTube() const { return !(*this)[ScenarioField::Tube].isEmpty(); }
};

// The main window's four slots, numbered 1 to 4.
class TScenarioStore final : public QObject {
    Q_OBJECT
public:
    explicit TScenarioStore(QObject* parent = nullptr);

    ScenarioSlot& Slot(int number) { return Slots.at(static_cast<std::size_t>(number - 1)); }
    const ScenarioSlot& Slot(int number) const { return Slots.at(static_cast<std::size_t>(number - 1)); }
    const std::array<ScenarioSlot, kScenarioSlotCount>& All() const noexcept { return Slots; }

private:
    std::array<ScenarioSlot, kScenarioSlotCount> Slots{};
};
