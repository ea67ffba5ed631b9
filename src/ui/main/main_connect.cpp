// What the main window's controls run: the Calculate button, the input rules of the setup
// fields, the page area's pop-up menu, the hint line that follows the menus, and the commands of
// the menus. main_layout.cpp builds and names the controls; this file connects them.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <array>

#include "ui/kit/command.h"
#include "ui/kit/guard.h"
#include "ui/main/main.h"
#include "ui/main/main_ui.h"

void TMainForm::ConnectControls() {
    connect(Ui->CalcBtn, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { CalcBtnClick(Ui->CalcBtn); }); });
    SetupInputRules();
    connect(Ui->Notebook1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Ui->PopupMenu1->popup(Ui->Notebook1->mapToGlobal(at)); });
    ConnectMenuHints();
    ConnectCommands();
}

void TMainForm::ConnectMenuHints() {
    // The hint line follows the highlighted menu item, in the bar, its menus and submenus and the
    // pop-up menu and its submenus (all of them children of the window or of their menus).
    const auto follow = [this](QAction* action) { ShowHint(action ? action->statusTip() : QString()); };
    connect(menuBar(), &QMenuBar::hovered, this, follow);
    for (QMenu* menu : findChildren<QMenu*>())
        connect(menu, &QMenu::hovered, this, follow);
}

void TMainForm::ConnectCommands() {
    const auto on = [this](QAction* action, void (TMainForm::*handler)(QObject*)) {
        ConnectCommand(action, this, [this, action, handler] { (this->*handler)(action); });
    };
    on(Ui->PrinterSetup1, &TMainForm::PrinterSetup1Click);
    on(Ui->RecallCircuit1, &TMainForm::RecallCircuit1Click);
    on(Ui->SaveCircuit1, &TMainForm::SaveCircuit1Click);
    on(Ui->Exit1, &TMainForm::Exit1Click);
    on(Ui->CircuitEvaluation1, &TMainForm::CircuitEvaluation1Click);
    on(Ui->CircuitEvaluation2, &TMainForm::CircuitEvaluation1Click);
    on(Ui->Reports1, &TMainForm::Reports1Click);
    on(Ui->Reports2, &TMainForm::Reports1Click);
    on(Ui->TransformerList1, &TMainForm::TransformerList1Click);
    on(Ui->TransformerList2, &TMainForm::TransformerList1Click);
    on(Ui->Tubelist1, &TMainForm::Tubelist1Click);
    on(Ui->TubeList2, &TMainForm::Tubelist1Click);
    on(Ui->ReviewScenarios1, &TMainForm::ReviewScenarios1Click);
    on(Ui->ReviewScenarios2, &TMainForm::ReviewScenarios1Click);
    on(Ui->Results1, &TMainForm::Results1Click);
    on(Ui->Schematic1, &TMainForm::Schematic1Click);
    on(Ui->Curves1, &TMainForm::Curves1Click);
    on(Ui->WaveForms1, &TMainForm::WaveForms1Click);
    on(Ui->AddRectification1, &TMainForm::AddRectification1Click);
    on(Ui->OutputinRMS1, &TMainForm::OutputinRMS1Click);
    on(Ui->Fine1, &TMainForm::Fine1Click);
    on(Ui->Coarse1, &TMainForm::Fine1Click);
    on(Ui->ShowHints1, &TMainForm::ShowHints1Click);
    on(Ui->ModifyHintLineFont1, &TMainForm::ModifyHintLineFont1Click);
    on(Ui->ExpandCorvane1, &TMainForm::ExpandCorvane1Click);
    on(Ui->QuickHelp1, &TMainForm::QuickHelp1Click);
    on(Ui->AboutCorvane1, &TMainForm::HelpAbout);

    const std::array<QAction*, 4> store{Ui->Scenario11, Ui->Scenario21, Ui->Scenario31, Ui->Scenario41};
    const std::array<QAction*, 4> storePopup{Ui->Scenario1, Ui->Scenario2, Ui->Scenario3, Ui->Scenario4};
    const std::array<QAction*, 4> recall{Ui->RecallScenario12, Ui->RecallScenario22, Ui->RecallScenario32,
                                         Ui->RecallScenario42};
    const std::array<QAction*, 4> recallPopup{Ui->RecallScenario1, Ui->RecallScenario2, Ui->RecallScenario3,
                                              Ui->RecallScenario4};
    for (int slot = 1; slot <= 4; ++slot) {
        const std::size_t i = static_cast<std::size_t>(slot - 1);
        for (QAction* a : {store[i], storePopup[i]})
            ConnectCommand(a, this, [this, a, slot] { StoreScenarioClick(a, slot); });
        for (QAction* a : {recall[i], recallPopup[i]})
            ConnectCommand(a, this, [this, a, slot] { RecallScenarioClick(a, slot); });
    }
}
