#pragma once
// The real main window, shown offscreen and past its first calculation, with the dialogs
// recorded and the typing wait shortened a hundredfold.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "model/circuit_state.h"
#include "support/dialog_recorder.h"
#include "support/find_control.h"
#include "support/pointer.h"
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

    // Catalogue transformers lock the load and primary-resistance fields; "User Defined", picked
    // from the open list, frees them.
    void UserDefinedTransformer() { Pick(find_control<QComboBox>(Form, "CmbBxTran"), 0); }
    // A click on "Calculate Results".
    void Calculate() { QTest::mouseClick(find_control<QPushButton>(Form, "CalcBtn"), Qt::LeftButton); }
    QRadioButton* Fixed() const { return find_control<QRadioButton>(Form, "RadioButtonFixed"); }
    QRadioButton* Cathode() const { return find_control<QRadioButton>(Form, "RadioButtonCathode"); }

    // Waits shortened; a test may set its own scale through Timing.
    TTimingScale Timing{0.01};
    TDialogRecorder Recorder;
    std::unique_ptr<TMainForm> Form;
};

} // namespace setup_box_test
