#pragma once
// Message boxes and common dialogs go through this service so tests can answer them.
#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

enum class MsgKind { Information, Confirmation, Warning, Error };
enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgResult { Ok, Cancel, Yes, No };

class IDialogService {
public:
    virtual ~IDialogService() = default;
    // The error box: text, the application title "Corvane" as caption, stop icon, one OK.
    virtual void ErrorBox(QWidget* parent, const QString& text) = 0;
    // The class library's message dialog: caption "Information" or "Confirm" by kind.
    virtual MsgResult MessageDlg(QWidget* parent, const QString& text, MsgKind kind, MsgButtons buttons) = 0;
    // Returns the chosen path, or an empty text when the user cancels.
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                                 const QString& filter, const QString& defaultSuffix) = 0;
    virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& proposed,
                                 const QString& filter) = 0;
    // Presets the dialog with font and colour; returns false when the user cancels.
    virtual bool ChooseFont(QWidget* parent, QFont& font, QColor& colour) = 0;
};

// The service in force: the Qt one unless a test installed another.
IDialogService& Dialogs();
// Installs a service (tests); nullptr restores the Qt one. The caller keeps ownership.
void SetDialogService(IDialogService* service);

// Shorthand for MessageDlg(..., Information, Ok).
void ShowInformation(QWidget* parent, const QString& text);
