#pragma once
// The main window's side of its dialogs: each dialog declares what it needs of its host, and the
// main window's adapters and the commands that open the dialogs live here, so no dialog includes
// a main-window header.
#include <QString>

#include "ui/storage/storage.h"

class QObject;
class TMainForm;

// "Circuit Evaluation...": opens the dialog over the main window (both menu commands).
void RunEvaluationCommand(TMainForm& mainForm);

// Puts the saved circuit of that name into the main window: the tube, the number of triodes,
// the transformer, the bias method and the heater choices, each followed by its rule, then the
// six entry texts, then the calculation. An error ends the recall where it arose, shown in the
// error box. A name that is not in the file (a blank one included), or a file that cannot be
// read, changes nothing: the error box says so.
void RecallCircuit(TMainForm& Form, const QString& Name);

// "Save Circuit..." and "Recall Circuit...": a new dialog in the mode, and after a recall
// dialog's OK the recall of the confirmed name.
void RunStorageCommand(TMainForm& Form, StorageMode Mode);

// "Transformer List...": the list with the main window as its host.
void RunTransformerListCommand(TMainForm& Form, QObject* Sender);

// "Review Scenarios...": opens the viewer over the main window, modal, and frees it when it
// closes.
void RunScenarioViewer(TMainForm& mainForm);
