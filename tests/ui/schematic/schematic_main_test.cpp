// The schematic page inside the real main window, driven by its calculation and heater rules.
#include <gtest/gtest.h>

#include <QLabel>

#include "model/schematic_index.h"
#include "support/find_control.h"
#include "support/setup_box_fixture.h"
#include "ui/schematic/schematic_page.h"
#include "ui/schematic/schematic_pictures.h"
#include "ui/schematic/schematic_radio_group.h"

namespace {

using setup_box_test::SetupBoxTest;

class SchematicInMainWindow : public SetupBoxTest {
protected:
    // Picking the tube is followed by a calculation, so the circuit state and the page are up to
    // date for the new tube when this returns.
    void ChooseTube(const char* name) {
        Pick(find_control<QComboBox>(Form, "CmbBxTube"), name);
        Calculate();
    }
    TSchematicPage& Page() const { return *find_control<TSchematicPage>(Form, "Schematic"); }
};

TEST_F(SchematicInMainWindow, TheFirstCalculationShowsAPicture) {
    const auto shown = Page().ShownPicture();
    // Ends the test if no picture is shown, because the next line dereferences the optional.
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(Page().SchematicIndexText(), SchematicIndexOf(*shown));
    EXPECT_EQ(find_control<QLabel>(Page(), "LblTube")->text(),
              find_control<QComboBox>(Form, "CmbBxTube")->currentText());
    // White is the colour after a calculation; the next test expects the stale colour once a
    // switch has moved without one.
    EXPECT_EQ(Form->Shape2Colour(), QColor(Qt::white));
}

TEST_F(SchematicInMainWindow, SwitchingToAcMovesTheHeaterTransformerToCentreTap) {
    ChooseTube("2A3");
    ASSERT_TRUE(TheCircuit().DirectHeated);
    // Starts from DC with the transformer switch off the centre tap, so the later move to position
    // 0 must come from the heater rule and not from the starting state.
    find_control<TRadioGroup>(Page(), "RdGrpACDC")->SetItemIndex(1);
    find_control<TRadioGroup>(Page(), "RdGrpTran")->SetItemIndex(1);
    // The tube's bias may be fixed or cathode, and the test accepts either by choosing the
    // expected picture from the circuit state.
    ASSERT_EQ(Page().ShownPicture(),
              TheCircuit().FixedBias ? SchematicPicture::ImageDirDC : SchematicPicture::ImageDirDCRk);

    // The heater rule runs the bias rule, whose update moves the switch and so runs the heater
    // rule again; that inner chain finds the centre tap and must end.
    find_control<TRadioGroup>(Page(), "RdGrpACDC")->SetItemIndex(0);
    EXPECT_TRUE(Recorder.Errors.isEmpty()) << Recorder.Errors.join(" / ").toStdString();
    EXPECT_EQ(find_control<TRadioGroup>(Page(), "RdGrpTran")->ItemIndex(), 0);
    // With AC chosen the switch is not just moved but locked, so the centre tap cannot be undone
    // by hand.
    EXPECT_FALSE(find_control<TRadioGroup>(Page(), "RdGrpTran")->isEnabled());
    EXPECT_TRUE(TheCircuit().HeaterCT);
    EXPECT_TRUE(TheCircuit().HeaterAC);
    EXPECT_EQ(Page().ShownPicture(),
              TheCircuit().FixedBias ? SchematicPicture::ImageDirAc : SchematicPicture::ImageDirACRk);
    EXPECT_EQ(find_control<QLabel>(Page(), "LblFilV2")->text(), QStringLiteral("2.5 vac CT"));
    // No calculation has run since the switch moved, so the results still belong to the old heater
    // setting.
    EXPECT_EQ(Form->Shape2Colour(), StaleColour());
}

TEST_F(SchematicInMainWindow, AnIndirectlyHeatedTubeDisablesTheHeaterSwitches) {
    // Set before the tube is chosen, while the switch may still be in use, so that the check near
    // the end can show that disabling the switch keeps its position.
    find_control<TRadioGroup>(Page(), "RdGrpACDC")->SetItemIndex(1);
    ChooseTube("6L6");
    EXPECT_EQ(Page().ShownPicture(),
              TheCircuit().FixedBias ? SchematicPicture::ImagePent : SchematicPicture::ImagePentRk);
    for (const TRadioGroup* group :
         {find_control<TRadioGroup>(Page(), "RdGrpACDC"), find_control<TRadioGroup>(Page(), "RdGrpTran"),
          find_control<TRadioGroup>(Page(), "RdGrpPS")})
        EXPECT_FALSE(group->isEnabled());
    EXPECT_EQ(find_control<TRadioGroup>(Page(), "RdGrpACDC")->ItemIndex(), 1);
    // The heater label is empty for this kind of tube, whereas the directly heated 2A3 above shows
    // a voltage there.
    EXPECT_EQ(find_control<QLabel>(Page(), "LblFilV2")->text(), QString());
}

} // namespace
