#pragma once
// The main window's four scenario slots, stored and recalled from the "Sce&narios" menu and the
// page area's pop-up menu. Nothing is written to a file; the slots live as long as the window.
//
// The slots hang off the main window as a child object, created on first use, so the window
// needs no member of its own for them; Scenarios(form) reaches them (the scenario viewer and the
// scenario report read them there).
#include "ui/scenarios/scenarios.h"

class QAction;
class QObject;
class TMainForm;

// The slots of this main window (created empty on first use).
TScenarioStore& Scenarios(TMainForm& form);

// The menu commands of slot k: its store commands (pop-up first: its check mark is the one
// that says "loaded") and its recall commands (main menu first).
struct ScenarioCommands {
    QAction* PopupStore;
    QAction* MenuStore;
    QAction* MenuRecall;
    QAction* PopupRecall;
};
ScenarioCommands CommandsOfSlot(const TMainForm& form, int slot);

// Stores the window's present circuit into slot 1..4; asks first when the slot is loaded.
void StoreScenario(TMainForm& form, int slot, QObject* Sender);
// Puts slot 1..4 back into the window's fields, selections, switches and graph settings, running
// the transformer, tube, number-of-triodes and bias-method rules, without a calculation.
void RestoreScenario(TMainForm& form, int slot, QObject* Sender);
