#pragma once
// A dialog service for tests: records every box and answers as the test says. It answers while it
// lives, however the test ends, and then gives the boxes back to the service it replaced.
#include <QStringList>
#include <deque>

#include "ui/kit/dialogs.h"

class TDialogRecorder final : public IDialogService {
public:
    TDialogRecorder() : Replaced(&Dialogs()) { SetDialogService(this); }
    ~TDialogRecorder() override { SetDialogService(Replaced); }
    TDialogRecorder(const TDialogRecorder&) = delete;
    TDialogRecorder& operator=(const TDialogRecorder&) = delete;

    QStringList Errors;   // texts of error boxes
    QStringList Messages; // texts of message dialogs
    QList<MsgKind> Kinds;
    std::deque<MsgResult> Answers; // answers to message dialogs, in order; Ok/Yes when empty
    QString SavePath;              // answer to the save dialog; empty = Cancel
    QString OpenPath;
    QString LastProposed; // the name the last file dialog proposed
    bool FontAnswer = false;
    QFont FontChoice;
    QColor ColourChoice;

    void ErrorBox(QWidget*, const QString& text) override { Errors << text; }
    MsgResult MessageDlg(QWidget*, const QString& text, MsgKind kind, MsgButtons buttons) override {
        Messages << text;
        Kinds << kind;
        if (!Answers.empty()) {
            const MsgResult r = Answers.front();
            Answers.pop_front();
            return r;
        }
        return buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
    }
    QString SaveFileName(QWidget*, const QString&, const QString& proposed, const QString&,
                         const QString&) override {
        LastProposed = proposed;
        return SavePath;
    }
    QString OpenFileName(QWidget*, const QString&, const QString& proposed, const QString&) override {
        LastProposed = proposed;
        return OpenPath;
    }
    bool ChooseFont(QWidget*, QFont& font, QColor& colour) override {
        if (!FontAnswer)
            return false;
        font = FontChoice;
        colour = ColourChoice;
        return true;
    }

private:
    IDialogService* Replaced;
};
