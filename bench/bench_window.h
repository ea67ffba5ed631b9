#pragma once
// The main window as the user meets it, for benchmarks of whole events: typed keys, button
// clicks and list picks, each followed by the event loop's own work (the repaint), and the
// ordinary Calculate click to compare them with.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "bench_app.h"
#include "ui/kit/dialogs.h"
#include "ui/kit/timing.h"
#include "ui/main/main.h"

namespace bench_window {

// Answers every box at once, so that an error box does not wait for a user.
class TQuietDialogs final : public IDialogService {
public:
    void ErrorBox(QWidget*, const QString&) override {}
    MsgResult MessageDlg(QWidget*, const QString&, MsgKind, MsgButtons buttons) override {
        return buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
    }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    bool ChooseFont(QWidget*, QFont&, QColor&) override { return false; }
};

// The main window shown offscreen on the start circuit, its boxes answered at once.
inline std::unique_ptr<TMainForm> ShownWindow() {
    BenchApp();
    static TQuietDialogs quiet;
    SetDialogService(&quiet);
    SetTimingScaleForTests(0.001);
    auto form = std::make_unique<TMainForm>();
    form->show();
    QApplication::processEvents();
    return form;
}

template <class T> T* Control(TMainForm& form, const char* name) {
    return form.findChild<T*>(QString::fromLatin1(name));
}

// Lets the window do what follows an event: the repaint of what changed.
inline void Settle() {
    QApplication::processEvents();
}

inline void TriggerCommand(TMainForm& form, const char* action) {
    Control<QAction>(form, action)->trigger();
    Settle();
}

inline void ClickCalculate(TMainForm& form) {
    Control<QPushButton>(form, "CalcBtn")->click();
    Settle();
}

// The line edit of a combo box or spin edit, where the keys go.
inline QLineEdit* EditOf(QWidget* field) {
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        return edit;
    return field->findChild<QLineEdit*>();
}

// One typed key, as the keyboard gives it: press and release with the character's text.
inline void TypeKey(QWidget* field, QChar ch) {
    QLineEdit* edit = EditOf(field);
    const int key = ch.isDigit() ? Qt::Key_0 + ch.digitValue() : ch.toUpper().unicode();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(edit, &release);
    Settle();
}

// Selects the whole text and types text over it, key by key.
inline void TypeOver(QWidget* field, const QString& text) {
    EditOf(field)->selectAll();
    for (QChar ch : text)
        TypeKey(field, ch);
}

// The reference every event is compared with: a click of Calculate on the start circuit with
// the schematic page shown.
inline void OrdinaryCalculate(benchmark::State& state) {
    auto form = ShownWindow();
    for (auto _ : state)
        ClickCalculate(*form);
}

} // namespace bench_window
