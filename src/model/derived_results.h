#pragma once
// The figures of the results panel, derived from a solved circuit.
//
// The main window calls ShowResults once per calculation, in its display steps, after it has
// returned every result label to aqua, with a sink that writes its labels. An
// EPlatformError raised here ends the display steps: the labels written before keep their new
// texts, the later ones their old ones.
#include <string>
#include <string_view>

#include "model/circuit_state.h"
#include "model/solver.h"

// Receives the result labels by their names in the main window ("ptmuLbl", "LabelVpIdle", ...).
class IResultSink {
public:
    virtual ~IResultSink() = default;
    // The label's new text.
    virtual void SetText(std::string_view labelName, const std::string& text) = 0;
    // The label's font turns red (a limit is exceeded); nothing here turns it back.
    virtual void MarkRed(std::string_view labelName) = 0;
};

// Writes MuDyn, Gm, Rp, PlateZo, re-solves VgIdle and computes Harm2, and sends every result
// label's text and red mark to the sink in the panel's order. Reads the idle-current and
// primary-resistance field texts from texts, and the option OutputinRMS1 from the state.
void ShowResults(CircuitState& state, const SetupTexts& texts, IResultSink& sink);
