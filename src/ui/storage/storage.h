#pragma once
// The saved-circuits dialog: keeps the present circuit's inputs under a name with a one-line
// description in CIRCUITS.INI (save mode), or picks a kept circuit whose inputs the main window
// then takes back and calculates (recall mode). Only the inputs are kept: no results, no graph
// settings.
//
// What the main window does with it: its two menu commands run RunStorageCommand
// (ui/main/main_dialogs.h) in the save or the recall mode.
// Its controls and handlers are its own; each control's object name is its member's name.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "model/saved_circuits.h"
#include "ui/kit/quick_help_host.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

enum class StorageMode { Save, Recall };

// What the dialog needs of the main window.
class IStorageHost : public IQuickHelpHost {
public:
    // The saved-circuits file in the install directory.
    virtual QString CircuitsFile() const = 0;
    // The setup fields as they stand (without a description).
    virtual SavedCircuit CurrentInputs() const = 0;
    // Called before the file is written, to make the folder it goes into when that is the
    // program's own one.
    virtual void PrepareCircuitsFolder() {}
};

class TStorageForm final : public QDialog {
    Q_OBJECT
public:
    // Creates the controls and fills the list from the file. parent: the main window.
    TStorageForm(IStorageHost& host, QWidget* parent = nullptr);
    ~TStorageForm() override;

    // The mode's caption, button text, name caption, explanation and the button's help topic.
    void SetMode(StorageMode mode);
    // The name the last OK confirmed (cut to 255 characters), in either mode; nothing before
    // the first OK.
    const std::optional<QString>& ConfirmedName() const { return Confirmed; }
    // The list's names, top to bottom.
    QStringList ListedNames() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate(QObject* Sender);
    void ListBoxClick(QObject* Sender);
    // Takes the name; in save mode writes the circuit. The dialog closes with OK afterwards,
    // also when the write failed, except for a name the file cannot hold: that is refused with
    // an error box and the dialog stays open to mend it.
    void OKBtnClick(QObject* Sender);

    // The controls at their designed places (storage_layout.cpp).
    void CreateControls();
    void ConnectHandlers();
    // Puts a name into the list at its sorted place (without regard to case, as the list keeps
    // its names).
    void AddSorted(const QString& name);

    IStorageHost& Host;
    TDialogQuickHelp* Help = nullptr;
    // Set by OKBtnClick when the name was refused.
    bool KeepOpen = false;
    // The error of a file that could not be read at opening, shown once the dialog is shown.
    std::string ReadFault;
    std::optional<QString> Confirmed;

    // ---- controls, each named as its member
    QLabel* Label3 = nullptr;
    QListWidget* ListBox = nullptr;
    QLabel* LblInfo = nullptr;
    QLabel* LblCircuitName = nullptr;
    QLineEdit* EditName = nullptr;
    QLabel* LblCircuitDes = nullptr;
    QLineEdit* EditDescription = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

// Shows the dialog window-modally; true when it closed with OK.
bool ExecuteStorageForm(TStorageForm& Dialog);
