// Scenarios with the real main window: storing into empty and loaded slots, the recall commands'
// hints, and recalling a slot into the fields, switches and graph settings without a calculation.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "model/schematic_index.h"
#include "support/find_control.h"
#include "support/main_test_fixture.h"
#include "support/pointer.h"
#include "ui/curves/curves_page.h"
#include "ui/kit/spin_edit.h"
#include "ui/main/main_scenarios.h"
#include "ui/schematic/schematic_page.h"
#include "ui/schematic/schematic_radio_group.h"

namespace {

class ScenarioTest : public MainWindowTest {
protected:
    // User Defined transformer, fixed bias, two triodes, rectification off, RMS on, the
    // grid-curve plot with three overlays, and result captions of the test's own.
    void SetDistinctCircuit(TMainForm& form) {
        Pick(find_control<QComboBox>(form, "CmbBxTran"), 0);
        find_control<QRadioButton>(form, "RadioButtonFixed")->setChecked(true);
        // A regulated DC heater without centre tap on the fixed-bias triode: picture number 9.
        // The heater switches' rule recalculates, so they come before the texts.
        find_control<TRadioGroup>(form, "RdGrpACDC")->SetItemIndex(1);
        find_control<TRadioGroup>(form, "RdGrpTran")->SetItemIndex(1);
        find_control<TRadioGroup>(form, "RdGrpPS")->SetItemIndex(1);
        ASSERT_EQ(find_control<TSchematicPage>(form, "Schematic")->SchematicIndexText(), "9");
        find_control<TSpinEdit>(form, "UnitsSpnEdt")->SetText(QStringLiteral("2"));
        find_control<QComboBox>(form, "CmbBxVin")->setEditText(QStringLiteral("12.5"));
        find_control<QComboBox>(form, "IqCmbBx")->setEditText(QStringLiteral("61"));
        find_control<QComboBox>(form, "VBCmbBx")->setEditText(QStringLiteral("377"));
        find_control<QComboBox>(form, "RkCmbBx")->setEditText(QStringLiteral("0"));
        find_control<QComboBox>(form, "TransformerCmbBx")->setEditText(QStringLiteral("118"));
        find_control<QComboBox>(form, "RloadCmbBx")->setEditText(QStringLiteral("5000"));
        find_control<QAction>(form, "AddRectification1")->setChecked(false);
        find_control<QAction>(form, "OutputinRMS1")->setChecked(true);
        TCurvesPage& curves = *find_control<TCurvesPage>(form, "Curves");
        find_control<QComboBox>(curves, "CmbBxEndI")
            ->setCurrentIndex(find_control<QComboBox>(curves, "CmbBxEndI")->findText(QStringLiteral("350")));
        find_control<QComboBox>(curves, "CmbBxEndV")->setEditText(QStringLiteral("600"));
        find_control<QComboBox>(curves, "CmbBxGridLines")->setEditText(QStringLiteral("8"));
        find_control<QComboBox>(curves, "CmbBxGridV")->setEditText(QStringLiteral("25"));
        find_control<QToolButton>(curves, "SpdBtnPlateLines")->setChecked(true);
        find_control<QToolButton>(curves, "SpdBtnImax")->setChecked(true);
        find_control<QToolButton>(curves, "SpdBtnWp")->setChecked(false);
        find_control<QToolButton>(curves, "SpdBtnVmax")->setChecked(true);
        find_control<QToolButton>(curves, "SpdBtnIVPoints")->setChecked(false);
        find_control<QToolButton>(curves, "SpdBtnLoadLine")->setChecked(true);
        find_control<QLabel>(form, "OutputLbl")->setText(QStringLiteral("7.93 w"));
        find_control<QLabel>(form, "SpkrVLbl")->setText(QStringLiteral("7.96 v"));
        find_control<QLabel>(form, "SpkrILbl")->setText(QStringLiteral("996 ma"));
        find_control<QLabel>(form, "SpkrZoLbl")->setText(QStringLiteral("2.37 ohm"));
        find_control<QLabel>(form, "DFLbl")->setText(QStringLiteral("3.37"));
        find_control<QLabel>(form, "DistLbl")->setText(QStringLiteral("4.61 %"));
        find_control<QLabel>(form, "LblDist3rd")->setText(QStringLiteral("-26.7 dB"));
        find_control<QLabel>(form, "Label9")->setText(QStringLiteral("0.31 %"));
        find_control<QLabel>(form, "Label11")->setText(QStringLiteral("-50.2 dB"));
        find_control<QLabel>(form, "LabelVgIdle")->setText(QStringLiteral("-61.3 v"));
    }

    // The texts SetDistinctCircuit leads to, in stored order.
    static std::vector<std::string> DistinctTexts() {
        return {"12.5",    "61",     "377",      "0",      "118",      "5000",    "User Defined",
                "300B WE", "2",      "Fixed",    "false",  "true",     "350",     "600",
                "8",       "25",     "false",    "true",   "false",    "true",    "false",
                "true",    "false",  "true",     "7.93 w", "7.96 v",   "996 ma",  "2.37 ohm",
                "3.37",    "4.61 %", "-26.7 dB", "0.31 %", "-50.2 dB", "-61.3 v", "9"};
    }

    static std::vector<std::string> TextsOf(const ScenarioSlot& slot) {
        std::vector<std::string> texts;
        for (const QString& text : slot.Texts)
            texts.push_back(text.toStdString());
        return texts;
    }

    static std::string HintOf(const QAction* action) { return action->statusTip().toStdString(); }
};

std::string Summary(int slot) {
    return "Scenario " + std::to_string(slot) +
           ": Tube = 2 x 300B WE, Transformer = User Defined, Output = 7.93 w";
}

// ---- store

TEST_F(ScenarioTest, StoringIntoAnEmptySlotAsksNothingCopiesEveryTextAndArmsItsRecallCommands) {
    TMainForm& form = Open();
    SetDistinctCircuit(form);
    for (int slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        const ScenarioCommands c = CommandsOfSlot(form, slot);
        EXPECT_FALSE(c.PopupStore->isChecked());
        EXPECT_FALSE(c.MenuStore->isChecked());
        for (const QAction* recall : {c.MenuRecall, c.PopupRecall}) {
            EXPECT_FALSE(recall->isEnabled());
            EXPECT_EQ(HintOf(recall), "Empty");
        }

        StoreScenario(form, slot, c.MenuStore);

        EXPECT_TRUE(Dialogs.Messages.isEmpty());
        EXPECT_EQ(TextsOf(Scenarios(form).Slot(slot)), DistinctTexts());
        EXPECT_TRUE(c.PopupStore->isChecked());
        EXPECT_TRUE(c.MenuStore->isChecked());
        for (const QAction* recall : {c.MenuRecall, c.PopupRecall}) {
            EXPECT_TRUE(recall->isEnabled());
            EXPECT_EQ(HintOf(recall), Summary(slot));
        }
    }
    // No calculation ran: the captions are still the test's own.
    EXPECT_EQ(find_control<QLabel>(form, "OutputLbl")->text().toStdString(), "7.93 w");
    EXPECT_EQ(find_control<QLabel>(form, "LabelVgIdle")->text().toStdString(), "-61.3 v");
}

TEST_F(ScenarioTest, TheHintLineShowsTheSummaryWhileARecallCommandIsHighlighted) {
    TMainForm& form = Open();
    SetDistinctCircuit(form);
    StoreScenario(form, 2, find_control<QAction>(form, "Scenario2"));
    emit find_control<QMenu>(form, "RecallScenario5")
        ->hovered(find_control<QAction>(form, "RecallScenario22"));
    EXPECT_EQ(find_control<QLabel>(form, "LabelHint")->text().toStdString(), Summary(2));
    emit find_control<QMenu>(form, "RecallScenarios1")
        ->hovered(find_control<QAction>(form, "RecallScenario3"));
    EXPECT_EQ(find_control<QLabel>(form, "LabelHint")->text().toStdString(), "Empty");
    emit find_control<QMenu>(form, "RecallScenarios1")
        ->hovered(find_control<QAction>(form, "RecallScenario2"));
    EXPECT_EQ(find_control<QLabel>(form, "LabelHint")->text().toStdString(), Summary(2));
}

struct ReplaceCase {
    int Slot;
    const char* Question;
};

const ReplaceCase kReplaceCases[] = {
    {1,
     "This scenario slot is already loaded with circuit data.\r\nChoosing \"Ok\" will replace the existing "
     "scenario with\r\nthe present circuit data; choosing \"Cancel\" will retain \r\nthe existng scenario."},
    {2,
     "This scenario slot is already loaded with circuit data.\r\nChoosing \"Ok\" will replace the existing "
     "scenario with\r\nthe present circuit data; whereas, choosing \"Cancel\" will \r\nretain the existng "
     "scenario."},
    {3,
     "This scenario slot is already loaded with circuit data.\r\nChoosing \"Ok\" will replace the existing "
     "scenario with\r\nthe present circuit data; choosing \"Cancel\" will retain \r\nthe existng scenario."},
    {4,
     "This scenario slot is already loaded with circuit data.\r\nChoosing \"Ok\" will replace the existing "
     "scenario with\r\nthe present circuit data; choosing \"Cancel\" will retain \r\nthe existng scenario."},
};

TEST_F(ScenarioTest, StoringIntoALoadedSlotAsksFirstCancelKeepsItAndOkReplacesIt) {
    TMainForm& form = Open();
    SetDistinctCircuit(form);
    for (const ReplaceCase& test : kReplaceCases) {
        SCOPED_TRACE(test.Slot);
        const ScenarioCommands c = CommandsOfSlot(form, test.Slot);
        find_control<QLabel>(form, "OutputLbl")->setText(QStringLiteral("7.93 w"));
        find_control<QComboBox>(form, "CmbBxVin")->setEditText(QStringLiteral("12.5"));
        StoreScenario(form, test.Slot, c.PopupStore);
        ASSERT_TRUE(Dialogs.Messages.isEmpty());

        find_control<QLabel>(form, "OutputLbl")->setText(QStringLiteral("1.5 w"));
        find_control<QComboBox>(form, "CmbBxVin")->setEditText(QStringLiteral("20"));
        Dialogs.Answers = {MsgResult::Cancel};
        StoreScenario(form, test.Slot, c.MenuStore);
        ASSERT_EQ(Dialogs.Messages.size(), 1);
        EXPECT_EQ(Dialogs.Messages[0].toStdString(), test.Question);
        EXPECT_EQ(Dialogs.Kinds[0], MsgKind::Confirmation);
        EXPECT_EQ(TextsOf(Scenarios(form).Slot(test.Slot)), DistinctTexts());
        EXPECT_EQ(HintOf(c.MenuRecall), Summary(test.Slot));
        EXPECT_EQ(HintOf(c.PopupRecall), Summary(test.Slot));

        Dialogs.Answers = {MsgResult::Ok};
        StoreScenario(form, test.Slot, c.PopupStore);
        EXPECT_EQ(Dialogs.Messages.size(), 2);
        const ScenarioSlot& stored = Scenarios(form).Slot(test.Slot);
        EXPECT_EQ(stored[ScenarioField::PowerOutput].toStdString(), "1.5 w");
        EXPECT_EQ(stored[ScenarioField::InputVoltage].toStdString(), "20");
        const std::string replaced = "Scenario " + std::to_string(test.Slot) +
                                     ": Tube = 2 x 300B WE, Transformer = User Defined, Output = 1.5 w";
        EXPECT_EQ(HintOf(c.MenuRecall), replaced);
        EXPECT_EQ(HintOf(c.PopupRecall), replaced);
        Dialogs.Messages.clear();
        Dialogs.Kinds.clear();
    }
}

TEST_F(ScenarioTest, LongTextsAreCutTo24CharactersWhileTheHintCarriesThemWhole) {
    TMainForm& form = Open();
    SetDistinctCircuit(form);
    const QString longCaption = QStringLiteral("123456789012345678901234567890 w");
    find_control<QLabel>(form, "OutputLbl")->setText(longCaption);
    find_control<QComboBox>(form, "CmbBxVin")->setEditText(QStringLiteral("1234567890123456789012345"));
    StoreScenario(form, 1, find_control<QAction>(form, "Scenario11"));
    const ScenarioSlot& stored = Scenarios(form).Slot(1);
    EXPECT_EQ(stored[ScenarioField::PowerOutput].toStdString(), "123456789012345678901234");
    EXPECT_EQ(stored[ScenarioField::InputVoltage].toStdString(), "123456789012345678901234");
    EXPECT_EQ(HintOf(find_control<QAction>(form, "RecallScenario12")),
              "Scenario 1: Tube = 2 x 300B WE, Transformer = User Defined, Output = " +
                  longCaption.toStdString());
}

// ---- recall

TEST_F(ScenarioTest, RecallSelectsTheSlotsOwnTube) {
    TMainForm& form = Open();
    const std::vector<int> tubes{15, 25, 3, 8};
    std::vector<std::string> names;
    std::vector<std::string> models;
    for (int slot = 1; slot <= 4; ++slot) {
        Pick(find_control<QComboBox>(form, "CmbBxTube"), tubes[static_cast<std::size_t>(slot - 1)]);
        names.push_back(find_control<QComboBox>(form, "CmbBxTube")->currentText().toStdString());
        models.push_back(TheCircuit().TubeName);
        StoreScenario(form, slot, CommandsOfSlot(form, slot).PopupStore);
    }
    Pick(find_control<QComboBox>(form, "CmbBxTube"), 30);
    for (int slot : {2, 4, 3, 1}) {
        SCOPED_TRACE(slot);
        RestoreScenario(form, slot, CommandsOfSlot(form, slot).MenuRecall);
        const auto i = static_cast<std::size_t>(slot - 1);
        EXPECT_EQ(find_control<QComboBox>(form, "CmbBxTube")->currentText().toStdString(), names[i]);
        EXPECT_EQ(TheCircuit().TubeName, models[i]);
    }
}

TEST_F(ScenarioTest, RecallOfACatalogueTransformerLoadsItsFiguresAndLocksItsFields) {
    TMainForm& form = Open();
    // The start transformer is a catalogue entry.
    ASSERT_GT(find_control<QComboBox>(form, "CmbBxTran")->currentIndex(), 0);
    const QString catalogueName = find_control<QComboBox>(form, "CmbBxTran")->currentText();
    const QString catalogueDcr = find_control<QComboBox>(form, "TransformerCmbBx")->currentText();
    const QString catalogueLoad = find_control<QComboBox>(form, "RloadCmbBx")->currentText();
    StoreScenario(form, 1, find_control<QAction>(form, "Scenario1"));
    // The catalogue's figures win over the texts that were stored.
    Scenarios(form).Slot(1).Set(ScenarioField::PrimaryDCR, QStringLiteral("1"));
    Scenarios(form).Slot(1).Set(ScenarioField::PlateLoad, QStringLiteral("2"));

    Pick(find_control<QComboBox>(form, "CmbBxTran"), 0);
    find_control<QComboBox>(form, "TransformerCmbBx")->setEditText(QStringLiteral("999"));
    find_control<QComboBox>(form, "RloadCmbBx")->setEditText(QStringLiteral("1234"));
    StoreScenario(form, 2, find_control<QAction>(form, "Scenario2"));

    for (int pass = 0; pass < 2; ++pass) {
        RestoreScenario(form, 1, find_control<QAction>(form, "RecallScenario1"));
        EXPECT_EQ(find_control<QComboBox>(form, "CmbBxTran")->currentText(), catalogueName);
        EXPECT_EQ(find_control<QComboBox>(form, "TransformerCmbBx")->currentText(), catalogueDcr);
        EXPECT_EQ(find_control<QComboBox>(form, "RloadCmbBx")->currentText(), catalogueLoad);
        EXPECT_EQ(form.TransformerLockOpen(), std::vector<bool>(14, false));

        RestoreScenario(form, 2, find_control<QAction>(form, "RecallScenario2"));
        EXPECT_EQ(find_control<QComboBox>(form, "CmbBxTran")->currentText().toStdString(), "User Defined");
        EXPECT_EQ(form.TransformerLockOpen(), std::vector<bool>(14, true));
    }
}

struct BiasCase {
    bool StoredFixed;
    bool PresentFixed;
    int RuleRuns;
};

class ScenarioBiasTest : public ScenarioTest, public ::testing::WithParamInterface<BiasCase> {};

TEST_P(ScenarioBiasTest, TheBiasMethodRuleRunsOnceWhenTheStoredMethodDiffersAndNotOtherwise) {
    const BiasCase test = GetParam();
    TMainForm& form = Open();
    TSchematicPage& page = *find_control<TSchematicPage>(form, "Schematic");
    (test.StoredFixed ? find_control<QRadioButton>(page, "RadioButtonFixed")
                      : find_control<QRadioButton>(page, "RadioButtonCathode"))
        ->setChecked(true);
    StoreScenario(form, 3, find_control<QAction>(form, "Scenario3"));
    (test.PresentFixed ? find_control<QRadioButton>(page, "RadioButtonFixed")
                       : find_control<QRadioButton>(page, "RadioButtonCathode"))
        ->setChecked(true);

    // The rule runs through the button that turns checked.
    QSignalSpy cathode(find_control<QRadioButton>(page, "RadioButtonCathode"), &QRadioButton::toggled);
    QSignalSpy fixed(find_control<QRadioButton>(page, "RadioButtonFixed"), &QRadioButton::toggled);
    RestoreScenario(form, 3, find_control<QAction>(form, "RecallScenario32"));
    int runs = 0;
    for (const QSignalSpy* spy : {&cathode, &fixed})
        for (const QList<QVariant>& emission : *spy)
            runs += emission.at(0).toBool() ? 1 : 0;
    EXPECT_EQ(runs, test.RuleRuns);
    EXPECT_EQ(find_control<QRadioButton>(page, "RadioButtonFixed")->isChecked(), test.StoredFixed);
    EXPECT_EQ(find_control<QRadioButton>(page, "RadioButtonCathode")->isChecked(), !test.StoredFixed);
    EXPECT_EQ(find_control<QComboBox>(form, "RkCmbBx")->isEnabled(), !test.StoredFixed);
    if (test.StoredFixed) {
        EXPECT_EQ(find_control<QComboBox>(form, "RkCmbBx")->currentText().toStdString(), "0");
    }
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Methods, ScenarioBiasTest,
                         ::testing::Values(BiasCase{false, false, 0}, BiasCase{true, true, 0},
                                           BiasCase{true, false, 1}, BiasCase{false, true, 1}),
                         [](const ::testing::TestParamInfo<BiasCase>& info) {
                             const auto method = [](bool fixed) { return fixed ? "Fixed" : "Cathode"; };
                             return std::string("Stored") + method(info.param.StoredFixed) + "Present" +
                                    method(info.param.PresentFixed);
                         });

TEST_F(ScenarioTest, ABiasMethodOfNeitherNameUnchecksBothButtonsAndRunsNoRule) {
    TMainForm& form = Open();
    TSchematicPage& page = *find_control<TSchematicPage>(form, "Schematic");
    StoreScenario(form, 1, find_control<QAction>(form, "Scenario1"));
    // The comparison is exact, case included.
    Scenarios(form).Slot(1).Set(ScenarioField::BiasMethod, QStringLiteral("fixed"));
    ASSERT_TRUE(find_control<QRadioButton>(page, "RadioButtonCathode")->isChecked());
    QSignalSpy cathode(find_control<QRadioButton>(page, "RadioButtonCathode"), &QRadioButton::toggled);
    QSignalSpy fixed(find_control<QRadioButton>(page, "RadioButtonFixed"), &QRadioButton::toggled);
    RestoreScenario(form, 1, find_control<QAction>(form, "RecallScenario1"));
    EXPECT_FALSE(find_control<QRadioButton>(page, "RadioButtonCathode")->isChecked());
    EXPECT_FALSE(find_control<QRadioButton>(page, "RadioButtonFixed")->isChecked());
    EXPECT_EQ(fixed.count(), 0);
    ASSERT_EQ(cathode.count(), 1);
    EXPECT_FALSE(cathode.at(0).at(0).toBool());
    // The buttons stay a group: a later choice still unchecks the other.
    find_control<QRadioButton>(page, "RadioButtonFixed")->setChecked(true);
    find_control<QRadioButton>(page, "RadioButtonCathode")->setChecked(true);
    EXPECT_FALSE(find_control<QRadioButton>(page, "RadioButtonFixed")->isChecked());
}

// The plot buttons by their object names.
struct PlotCase {
    const char* Stored;
    const char* Present;
};

TEST_F(ScenarioTest, RecallLeavesExactlyTheStoredPlotDownAndPutsBackTheOverlays) {
    TMainForm& form = Open();
    TCurvesPage& curves = *find_control<TCurvesPage>(form, "Curves");
    const std::vector<PlotCase> cases{
        {"SpdBtnPlateLines", "SpdBtnGridLines"},
        {"SpdBtnTrnsfr", "SpdBtnPlateLines"},
        {"SpdBtnGridLines", "SpdBtnTrnsfr"},
        {"SpdBtnGridLines", "SpdBtnGridLines"},
    };
    const std::vector<QToolButton*> plots{find_control<QToolButton>(curves, "SpdBtnTrnsfr"),
                                          find_control<QToolButton>(curves, "SpdBtnPlateLines"),
                                          find_control<QToolButton>(curves, "SpdBtnGridLines")};
    const std::vector<QToolButton*> overlays{
        find_control<QToolButton>(curves, "SpdBtnImax"), find_control<QToolButton>(curves, "SpdBtnWp"),
        find_control<QToolButton>(curves, "SpdBtnVmax"), find_control<QToolButton>(curves, "SpdBtnIVPoints"),
        find_control<QToolButton>(curves, "SpdBtnLoadLine")};
    const std::vector<bool> storedOverlays{true, false, true, false, true};
    for (const PlotCase& test : cases) {
        QToolButton* stored = find_control<QToolButton>(curves, test.Stored);
        SCOPED_TRACE(stored->objectName().toStdString());
        stored->setChecked(true);
        for (std::size_t i = 0; i < overlays.size(); ++i)
            overlays[i]->setChecked(storedOverlays[i]);
        StoreScenario(form, 4, find_control<QAction>(form, "Scenario4"));
        Dialogs.Messages.clear();

        find_control<QToolButton>(curves, test.Present)->setChecked(true);
        for (std::size_t i = 0; i < overlays.size(); ++i)
            overlays[i]->setChecked(!storedOverlays[i]);
        RestoreScenario(form, 4, find_control<QAction>(form, "RecallScenario4"));

        for (QToolButton* plot : plots)
            EXPECT_EQ(plot->isChecked(), plot == stored) << plot->objectName().toStdString();
        for (std::size_t i = 0; i < overlays.size(); ++i)
            EXPECT_EQ(overlays[i]->isChecked(), storedOverlays[i]) << overlays[i]->objectName().toStdString();
    }
}

TEST_F(ScenarioTest, RecallPutsBackInputsGraphSettingsAndMarksWithoutACalculation) {
    TMainForm& form = Open();
    SetDistinctCircuit(form);
    StoreScenario(form, 1, find_control<QAction>(form, "Scenario1"));

    // Another circuit: cathode bias (same rule path for both slots), one triode, new texts.
    TCurvesPage& curves = *find_control<TCurvesPage>(form, "Curves");
    find_control<TSpinEdit>(form, "UnitsSpnEdt")->SetText(QStringLiteral("1"));
    find_control<QComboBox>(form, "CmbBxVin")->setEditText(QStringLiteral("30"));
    find_control<QAction>(form, "AddRectification1")->setChecked(true);
    find_control<QAction>(form, "OutputinRMS1")->setChecked(false);
    TheCircuit().AddRectification1 = true;
    TheCircuit().OutputinRMS1 = false;
    find_control<QComboBox>(curves, "CmbBxEndI")->setCurrentIndex(0);
    find_control<QComboBox>(curves, "CmbBxEndV")->setEditText(QStringLiteral("1000"));
    find_control<QComboBox>(curves, "CmbBxGridLines")->setEditText(QStringLiteral("10"));
    find_control<QComboBox>(curves, "CmbBxGridV")->setEditText(QStringLiteral("15"));
    QTest::mouseClick(find_control<QPushButton>(form, "CalcBtn"), Qt::LeftButton);
    ASSERT_EQ(form.Shape2Colour(), CurrentFrameColour());
    const std::vector<std::pair<QLabel*, QString>> results{
        {find_control<QLabel>(form, "OutputLbl"), find_control<QLabel>(form, "OutputLbl")->text()},
        {find_control<QLabel>(form, "SpkrVLbl"), find_control<QLabel>(form, "SpkrVLbl")->text()},
        {find_control<QLabel>(form, "SpkrILbl"), find_control<QLabel>(form, "SpkrILbl")->text()},
        {find_control<QLabel>(form, "SpkrZoLbl"), find_control<QLabel>(form, "SpkrZoLbl")->text()},
        {find_control<QLabel>(form, "DFLbl"), find_control<QLabel>(form, "DFLbl")->text()},
        {find_control<QLabel>(form, "DistLbl"), find_control<QLabel>(form, "DistLbl")->text()},
        {find_control<QLabel>(form, "LblDist3rd"), find_control<QLabel>(form, "LblDist3rd")->text()},
        {find_control<QLabel>(form, "Label9"), find_control<QLabel>(form, "Label9")->text()},
        {find_control<QLabel>(form, "Label11"), find_control<QLabel>(form, "Label11")->text()},
        {find_control<QLabel>(form, "LabelVgIdle"), find_control<QLabel>(form, "LabelVgIdle")->text()},
    };
    const auto picture = find_control<TSchematicPage>(form, "Schematic")->ShownPicture();
    const std::string schematicIndex = find_control<TSchematicPage>(form, "Schematic")->SchematicIndexText();

    RestoreScenario(form, 1, find_control<QAction>(form, "RecallScenario12"));

    EXPECT_EQ(find_control<QComboBox>(form, "CmbBxVin")->currentText().toStdString(), "12.5");
    EXPECT_EQ(find_control<TSpinEdit>(form, "UnitsSpnEdt")->Text().toStdString(), "2");
    // The number-of-triodes rule ran.
    EXPECT_EQ(find_control<QLabel>(form, "LblUnits")->text().toStdString(), "X 2");
    EXPECT_TRUE(find_control<QRadioButton>(form, "RadioButtonFixed")->isChecked());
    EXPECT_FALSE(find_control<QAction>(form, "AddRectification1")->isChecked());
    EXPECT_TRUE(find_control<QAction>(form, "OutputinRMS1")->isChecked());
    EXPECT_FALSE(TheCircuit().AddRectification1);
    EXPECT_TRUE(TheCircuit().OutputinRMS1);
    EXPECT_EQ(find_control<QComboBox>(curves, "CmbBxEndI")->currentText().toStdString(), "350");
    EXPECT_EQ(find_control<QComboBox>(curves, "CmbBxEndV")->currentText().toStdString(), "600");
    EXPECT_EQ(find_control<QComboBox>(curves, "CmbBxGridLines")->currentText().toStdString(), "8");
    EXPECT_EQ(find_control<QComboBox>(curves, "CmbBxGridV")->currentText().toStdString(), "25");
    // No calculation: the results and the schematic stay as they were, marked stale.
    for (const auto& [label, text] : results)
        EXPECT_EQ(label->text(), text) << label->objectName().toStdString();
    EXPECT_EQ(find_control<TSchematicPage>(form, "Schematic")->ShownPicture(), picture);
    EXPECT_EQ(find_control<TSchematicPage>(form, "Schematic")->SchematicIndexText(), schematicIndex);
    EXPECT_EQ(form.Shape1Colour(), StaleColour());
    EXPECT_EQ(form.Shape2Colour(), StaleColour());
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
    // The slot itself is untouched by the recall.
    EXPECT_EQ(TextsOf(Scenarios(form).Slot(1)), DistinctTexts());
}

} // namespace
