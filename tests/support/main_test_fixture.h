#pragma once
// A fresh main window per test: no settings file unless the test writes one, the circuit state
// reset, dialogs answered by the recorder, waits shortened.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <memory>

#include "model/circuit_state.h"
#include "platform/ini_file.h"
#include "support/dialog_recorder.h"
#include "support/test_settings.h"
#include "ui/kit/popup_hints.h"
#include "ui/kit/timing.h"
#include "ui/main/main.h"
#include "ui/main/settings.h"

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        TheCircuit() = CircuitState{};
        SetPopupHintsEnabled(true);
        QFile::remove(SettingsFilePath());
    }

    void TearDown() override {
        Form.reset();
        QFile::remove(SettingsFilePath());
        SetPopupHintsEnabled(true);
    }

    static void WriteSettingsFile(const QByteArray& text) {
        QFile file(SettingsFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    static QByteArray SettingsFileText() {
        QFile file(SettingsFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static TIniFile Ini() { return TIniFile(SettingsFilePath().toStdString()); }

    // Creates the window (its creation steps run) and shows it (the first calculation of
    // FormShow runs).
    TMainForm& Open() {
        Form = std::make_unique<TMainForm>();
        Form->show();
        QApplication::processEvents();
        return *Form;
    }

    void Close() {
        Form->close();
        Form.reset();
    }

    // Sets the height below the menu bar.
    void SetClientHeight(int height) {
        Form->resize(Form->width(), Form->height() - Form->ClientHeight() + height);
        QApplication::processEvents();
    }

    static QColor Colour(const QLabel* label) { return TMainForm::LabelColour(label); }

    // Waits shortened; a test may set its own scale through Timing.
    TTimingScale Timing{0.001};
    TDialogRecorder Dialogs;
    std::unique_ptr<TMainForm> Form;
};
