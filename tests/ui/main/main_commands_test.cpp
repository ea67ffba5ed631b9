// The menu commands reach the windows and operations behind them.
#include <QAction>
#include <QComboBox>

#include "support/find_control.h"
#include "support/main_test_fixture.h"
#include "ui/main/main_scenarios.h"

namespace {

class MainCommandsTest : public MainWindowTest {};

TEST_F(MainCommandsTest, StoreCommandsOfBothMenusFillTheirSlot) {
    TMainForm& form = Open();
    const ScenarioCommands slot2 = CommandsOfSlot(form, 2);
    const ScenarioCommands slot3 = CommandsOfSlot(form, 3);
    ASSERT_NE(slot2.MenuStore, nullptr);
    ASSERT_NE(slot3.PopupStore, nullptr);
    slot2.MenuStore->trigger();
    slot3.PopupStore->trigger();
    EXPECT_TRUE(Scenarios(form).Slot(2).HasTube());
    EXPECT_TRUE(Scenarios(form).Slot(3).HasTube());
    EXPECT_FALSE(Scenarios(form).Slot(1).HasTube());
    EXPECT_FALSE(Scenarios(form).Slot(4).HasTube());
}

TEST_F(MainCommandsTest, RecallCommandPutsTheStoredFieldsBack) {
    TMainForm& form = Open();
    const QString stored = find_control<QComboBox>(form, "VBCmbBx")->currentText();
    CommandsOfSlot(form, 1).MenuStore->trigger();
    find_control<QComboBox>(form, "VBCmbBx")->setEditText(QStringLiteral("123"));
    CommandsOfSlot(form, 1).PopupRecall->trigger();
    EXPECT_EQ(find_control<QComboBox>(form, "VBCmbBx")->currentText(), stored);
}

} // namespace
