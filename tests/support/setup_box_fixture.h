#pragma once
// The real main window, shown offscreen and past its first calculation, with the dialogs
// recorded and the typing wait shortened a hundredfold.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

#include "model/circuit_state.h"
#include "support/dialog_recorder.h"
#include "support/find_control.h"
#include "support/test_settings.h"
#include "ui/kit/busy_cursor.h"
#include "ui/kit/timing.h"
#include "ui/main/main.h"

namespace setup_box_test {

inline std::string Text(const QComboBox* field) {
    return field->currentText().toStdString();
}

class SetupBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        TheCircuit() = CircuitState{};
        Form = std::make_unique<TMainForm>();
        Form->show();
        QApplication::processEvents();
        ASSERT_TRUE(Recorder.Errors.isEmpty()) << Recorder.Errors.join(" / ").toStdString();
        Recorder.Messages.clear();
        Recorder.Kinds.clear();
    }
    void TearDown() override {
        Form.reset();
        SetBusyCursor(false);
    }

    // Catalogue transformers lock the load and primary-resistance fields; "User Defined" frees them.
    void UserDefinedTransformer() {
        find_control<QComboBox>(Form, "CmbBxTran")->setCurrentIndex(0);
        Form->CmbBxTranChange(find_control<QComboBox>(Form, "CmbBxTran"));
    }
    QRadioButton* Fixed() const { return find_control<QRadioButton>(Form, "RadioButtonFixed"); }
    QRadioButton* Cathode() const { return find_control<QRadioButton>(Form, "RadioButtonCathode"); }

    // Waits shortened; a test may set its own scale through Timing.
    TTimingScale Timing{0.01};
    TDialogRecorder Recorder;
    std::unique_ptr<TMainForm> Form;
};

} // namespace setup_box_test
