// The schematic page: picture, values, heater flags and the two show boxes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTest>

#include "model/circuit_state.h"
#include "model/formatters.h"
#include "model/schematic_index.h"
#include "support/dialog_recorder.h"
#include "support/find_control.h"
#include "ui/kit/guard.h"
#include "ui/schematic/schematic_page.h"
#include "ui/schematic/schematic_pictures.h"
#include "ui/schematic/schematic_radio_group.h"

namespace {

// The overrides return the fields as they stand at the time of the call, so a test can change a
// text between two updates. The current is in milliamperes: "70" enters the sums as 0.07 A.
class TFakeHost final : public ISchematicHost {
public:
    QString Iq = QStringLiteral("70");
    QString Rload = QStringLiteral("5000");
    QString Tran = QStringLiteral("Hammond 1628SEA");
    QString Tube = QStringLiteral("300B WE");
    QString VgIdle = QStringLiteral("-61.6 v");
    QString Ck = QStringLiteral("120 \u00b5f");

    QString IqCmbBxText() const override { return Iq; }
    QString RloadCmbBxText() const override { return Rload; }
    QString CmbBxTranText() const override { return Tran; }
    QString CmbBxTubeText() const override { return Tube; }
    QString LabelVgIdleCaption() const override { return VgIdle; }
    QString CkLblCaption() const override { return Ck; }
};

// Each value stands for positions of two switches: AC or DC, and with or without regulator.
enum class Supply { Ac, RawDc, Regulated };

class SchematicPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The circuit outlives each test, so it is reset before anything reads it; the flags a
        // test finds afterwards come from its own steps.
        TheCircuit() = CircuitState{};
        Page.SetHost(&Host);
        CircuitState& c = TheCircuit();
        c.NTubes = 1;
        c.BPlus = 400;
        c.PrimaryDCR = 100;
        c.Rk = 880;
        // This agrees with the other values: 0.07 A through 880 ohm drops 61.6 V.
        c.VgIdle = -61.6L;
        // The heater switches' rule ends by running the update again, as the main window's does.
        for (TRadioGroup* group :
             {find_control<TRadioGroup>(Page, "RdGrpACDC"), find_control<TRadioGroup>(Page, "RdGrpTran"),
              find_control<TRadioGroup>(Page, "RdGrpPS")})
            QObject::connect(group, &TRadioGroup::Click, &Page, [this] {
                // The count shows how often a switch moved with its signals on. The guard records
                // a conversion error from the nested update instead of letting it escape into the
                // signal's sender.
                ++RuleRuns;
                RunGuarded(&Page, [this] { Page.UpdateSchematic(); });
            });
    }

    // Only the tube's own properties change here. Bias and heater flags stay as an earlier step
    // left them.
    void Tube(Extended heaterV, bool direct, bool pentode = false) {
        TheCircuit().HeaterV = heaterV;
        TheCircuit().DirectHeated = direct;
        TheCircuit().Pentode = pentode;
    }
    // Sets the switches without running their rule, as a test's starting point.
    void Switches(Supply supply, bool centreTap, bool fixed) {
        // The blockers end with this function. An update that follows can move a switch with its
        // signals on, and the rule then runs.
        const QSignalBlocker a(find_control<TRadioGroup>(Page, "RdGrpACDC")),
            t(find_control<TRadioGroup>(Page, "RdGrpTran")), s(find_control<TRadioGroup>(Page, "RdGrpPS"));
        // Raw and regulated DC share position 1 here and differ only in the regulator switch set
        // next.
        find_control<TRadioGroup>(Page, "RdGrpACDC")->SetItemIndex(supply == Supply::Ac ? 0 : 1);
        find_control<TRadioGroup>(Page, "RdGrpPS")->SetItemIndex(supply == Supply::Regulated ? 1 : 0);
        find_control<TRadioGroup>(Page, "RdGrpTran")->SetItemIndex(centreTap ? 0 : 1);
        // The bias choice is kept both in the circuit and in the radio buttons, so both are set
        // and cannot contradict each other.
        TheCircuit().FixedBias = fixed;
        (fixed ? find_control<QRadioButton>(Page, "RadioButtonFixed")
               : find_control<QRadioButton>(Page, "RadioButtonCathode"))
            ->setChecked(true);
    }
    std::string Shown() const {
        // The page gives no picture when none matches; the word "none" makes that comparable like
        // a name.
        const auto picture = Page.ShownPicture();
        return picture ? NameOf(*picture) : "none";
    }
    // The count goes over all pictures, so one left showing behind the current picture is noticed.
    int PicturesShown() const {
        int shown = 0;
        for (int n = 1; n <= SchematicPictureCount; ++n)
            if (Page.PictureShowing(SchematicPictureAt(n)))
                ++shown;
        return shown;
    }
    static QString T(const QLabel* label) { return label->text(); }
    static QString F(const std::string& text) { return QString::fromStdString(text); }

    // Members are destroyed in reverse order, so the page goes first, while its host and the
    // recorder still exist.
    TDialogRecorder Recorder;
    TFakeHost Host;
    TSchematicPage Page;
    int RuleRuns = 0;
};

TEST_F(SchematicPageTest, CathodeBiasShowsResistorCapacitorAndWattage) {
    Tube(6.3L, false);
    Switches(Supply::Ac, true, false);
    Page.UpdateSchematic();
    EXPECT_EQ(Shown(), "ImageTriRk");
    // 0.07 A through 880 ohm: 61.6 V and 4.31 W.
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblVRk")), "61.6 v");
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblRk")), F(FormatNumber(880)));
    // The label gives a rating above the 4.31 W the resistor turns into heat, not that figure
    // itself.
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblRkW")), "10w");
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblRkCap")), Host.Ck);
    // The grid's bias label is filled with fixed bias only. With cathode bias the resistor's
    // labels take its place.
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblBiasV")), "");
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblVp")), "393 v"); // 400 - 0.07 x 100
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblBPlus")), "400 v");
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblRl")), "5 k");
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblTran")), Host.Tran);
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblTube")), Host.Tube);
    EXPECT_EQ(Page.SchematicIndexText(), SchematicIndexOf(SchematicPicture::ImageTriRk));
}

// With fixed bias the label shows either the results panel's text or a value worked out from the
// circuit, depending on the filament and its centre tap.
TEST_F(SchematicPageTest, FixedBiasGridLabel) {
    const struct {
        bool Direct;
        bool PreviousCenterTap;
        const char* Expected; // nullptr: the results panel's idle grid voltage
    } cases[] = {
        {true, true, nullptr},
        {true, false, "-78.8 v"}, // -80 + 2.5 / 2
        // Only a directly heated filament lifts the grid's reference.
        {false, false, nullptr},
    };
    for (const auto& c : cases) {
        Tube(2.5L, c.Direct);
        // The circuit's -80 V differs on purpose from the host's "-61.6 v", so the label tells
        // which of the two was used. In the second case -80 + 1.25 gives -78.75, shown as "-78.8
        // v".
        TheCircuit().VgIdle = -80;
        TheCircuit().HeaterCT = c.PreviousCenterTap;
        Switches(Supply::RawDc, c.PreviousCenterTap, true);
        Page.UpdateSchematic();
        EXPECT_EQ(T(find_control<QLabel>(Page, "LblBiasV")),
                  c.Expected ? QString::fromLatin1(c.Expected) : Host.VgIdle)
            << c.Direct << c.PreviousCenterTap;
        // The circuit still holds 880 ohm, but fixed bias has no cathode resistor, so its three
        // labels must be empty.
        EXPECT_EQ(T(find_control<QLabel>(Page, "LblRk")), "");
        EXPECT_EQ(T(find_control<QLabel>(Page, "LblRkW")), "");
        EXPECT_EQ(T(find_control<QLabel>(Page, "LblRkCap")), "");
    }
}

TEST_F(SchematicPageTest, FixedRegulatorWithoutCentreTapOnCathodeBias) {
    Tube(5.0L, true); // 300B WE
    Switches(Supply::Regulated, false, false);
    Page.UpdateSchematic();
    EXPECT_EQ(Shown(), "ImageD1RgFxRk");
    EXPECT_EQ(PicturesShown(), 1);
    // These belong to other arrangements: the two resistors to adjustable regulators, the part
    // names to centre-tapped supplies, and the labels ending in 2 to a second regulator or an
    // unregulated heater.
    for (const QLabel* label :
         {find_control<QLabel>(Page, "LblR1"), find_control<QLabel>(Page, "LblR2"),
          find_control<QLabel>(Page, "LblReg"), find_control<QLabel>(Page, "LblReg2"),
          find_control<QLabel>(Page, "LblFilV2"), find_control<QLabel>(Page, "LblVacIn2"),
          find_control<QLabel>(Page, "LblVh2")})
        EXPECT_EQ(T(label), "") << label->objectName().toStdString();
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblFilV")), "8 vac"); // 12 / 1.414 = 8.49
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblVacIn")), "117 vac");
    // The filament's upper end sits the heater voltage above the cathode.
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblVh")), "66.6 v");
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblVRk")), "61.6 v");
    // SetUp cleared these flags and Switches leaves them alone, so the update itself must have
    // written them from the switch positions.
    EXPECT_TRUE(TheCircuit().HeaterDC);
    EXPECT_TRUE(TheCircuit().Regulated);
    EXPECT_FALSE(TheCircuit().HeaterCT);
    EXPECT_FALSE(TheCircuit().HeaterAC);
    EXPECT_TRUE(find_control<TRadioGroup>(Page, "RdGrpPS")->isEnabled());
    EXPECT_EQ(Page.SchematicIndexText(), SchematicIndexOf(SchematicPicture::ImageD1RgFxRk));
}

// With a centre tap two regulators each supply half the heater voltage, one above and one below
// the middle. That half decides whether fixed parts are named or the adjustable picture is used.
TEST_F(SchematicPageTest, RegulatorPartsForCentreTappedHeaters) {
    const struct {
        Extended HeaterV;
        const char* Picture;
        const char* Reg;
        const char* Reg2;
        const char* FilV;
    } cases[] = {
        {2.5L, "ImageD2RgFx", "LT1084", "LT1085", "7 vac CT"}, // 2A3
        {10.0L, "ImageD2RgFx", "LM323", "LM345", "12 vac CT"}, // 845
        {6.3L, "ImageD2RgAd", "", "", "9 vac CT"},
    };
    // All cases run on the same page. The last one expects empty part names straight after the LM
    // pair, so the update also has to clear old texts.
    for (const auto& c : cases) {
        Tube(c.HeaterV, true);
        Switches(Supply::Regulated, true, true);
        TheCircuit().HeaterCT = true;
        Page.UpdateSchematic();
        EXPECT_EQ(Shown(), c.Picture);
        EXPECT_EQ(T(find_control<QLabel>(Page, "LblReg")), c.Reg);
        EXPECT_EQ(T(find_control<QLabel>(Page, "LblReg2")), c.Reg2);
        // The figures agree with the heater voltage plus 7, divided by 1.414 and rounded to whole
        // volts: 9.5 gives 6.72 and so 7, 17 gives 12.02 and so 12, 13.3 gives 9.41 and so 9.
        EXPECT_EQ(T(find_control<QLabel>(Page, "LblFilV")), c.FilV);
        // For 2.5 V the two ends stand at 1.25 V and -1.25 V. There is no cathode voltage to add,
        // as the bias is fixed.
        const Extended half = c.HeaterV / 2;
        EXPECT_EQ(T(find_control<QLabel>(Page, "LblVh")), F(FormatVolts(half)));
        EXPECT_EQ(T(find_control<QLabel>(Page, "LblVh2")), F(FormatVolts(-half)));
        EXPECT_EQ(T(find_control<QLabel>(Page, "LblVRk")), "0 v");
    }
}

TEST_F(SchematicPageTest, AdjustableRegulatorResistors) {
    const struct {
        Extended HeaterV;
        bool CentreTap;
        bool Fixed;
        const char* Picture;
        const char* R2;
        const char* Vh; // the filament's upper end; with cathode bias lifted by 61.6 V
        const char* Vh2;
    } cases[] = {
        {2.5L, false, true, "ImageD1RgAd", "R2=125 ohm", "2.5 v", ""}, // "45": (2.5 - 1.25) / 0.01
        {2.5L, false, false, "ImageD1RgAdRk", "R2=125 ohm", "64.1 v", ""},
        // Half of 6.3 V per regulator.
        {6.3L, true, true, "ImageD2RgAd", "R2=190 ohm", "3.15 v", "-3.15 v"},
    };
    // Each regulator holds 1.25 V across R1 at 10 mA, which makes R1 125 ohm, and R2 takes the
    // rest. For the centre-tapped 6.3 V that is (3.15 - 1.25) / 0.01 = 190 ohm.
    for (const auto& c : cases) {
        Tube(c.HeaterV, true);
        Switches(Supply::Regulated, c.CentreTap, c.Fixed);
        Page.UpdateSchematic();
        EXPECT_EQ(Shown(), c.Picture);
        EXPECT_EQ(T(find_control<QLabel>(Page, "LblR1")), "R1=125 ohm");
        EXPECT_EQ(T(find_control<QLabel>(Page, "LblR2")), c.R2);
        // Part names are shown for fixed regulators only; the adjustable ones are described by
        // their two resistors.
        EXPECT_EQ(T(find_control<QLabel>(Page, "LblReg")), "");
        EXPECT_EQ(T(find_control<QLabel>(Page, "LblVh")), c.Vh);
        EXPECT_EQ(T(find_control<QLabel>(Page, "LblVh2")), c.Vh2);
        EXPECT_EQ(T(find_control<QLabel>(Page, "LblVRk")), c.Fixed ? "0 v" : "61.6 v");
    }
}

// Without a regulator the transformer and mains voltages move to the labels ending in 2, and their
// counterparts must be empty.
TEST_F(SchematicPageTest, RawDcHeaterLabels) {
    Tube(5.0L, true);
    Switches(Supply::RawDc, true, false);
    Page.UpdateSchematic();
    EXPECT_EQ(Shown(), "ImageDDCRkCT");
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblFilV2")), "4.95 vac CT"); // 7 / 1.414, not rounded to the volt
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblFilV")), "");
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblVacIn2")), "117 vac");
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblVacIn")), "");
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblVh")), "64.1 v"); // 61.6 + 2.5
    // The lower end lies half the heater voltage below the cathode: 61.6 - 2.5 = 59.1.
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblVh2")), "59.1 v");
    // The switch has to stay usable here, since a DC heater works with or without a centre tap;
    // only AC forces it.
    EXPECT_FALSE(find_control<TRadioGroup>(Page, "RdGrpTran")->isHidden());
    EXPECT_TRUE(find_control<TRadioGroup>(Page, "RdGrpTran")->isEnabled());
}

TEST_F(SchematicPageTest, AcHeaterForcesTheCentreTapAndTheNestedRunEnds) {
    Tube(2.5L, true);
    // The starting point contradicts itself, as an AC heater needs the centre tap. The update has
    // to move the switch, which runs the rule and with it a second update.
    Switches(Supply::Ac, false, false);
    Page.UpdateSchematic();
    // The switch moved, its rule ran the update once more, and that run left the switch alone.
    EXPECT_EQ(RuleRuns, 1);
    EXPECT_TRUE(Recorder.Errors.isEmpty());
    // Index 0 is the centre tap. The second update finds it already set and changes nothing, which
    // is what ends the nesting.
    EXPECT_EQ(find_control<TRadioGroup>(Page, "RdGrpTran")->ItemIndex(), 0);
    EXPECT_FALSE(find_control<TRadioGroup>(Page, "RdGrpTran")->isEnabled());
    EXPECT_TRUE(TheCircuit().HeaterCT);
    EXPECT_EQ(Shown(), "ImageDirACRk");
    // The outer update goes on after the nested one has returned, so both must settle on the same
    // single picture.
    EXPECT_EQ(PicturesShown(), 1);
    // AC feeds the filament directly, so the label gives the heater voltage itself, with no
    // allowance for a rectifier.
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblFilV2")), "2.5 vac CT");
    for (const QLabel* label :
         {find_control<QLabel>(Page, "LblR1"), find_control<QLabel>(Page, "LblR2"),
          find_control<QLabel>(Page, "LblVh"), find_control<QLabel>(Page, "LblVh2"),
          find_control<QLabel>(Page, "LblFilV"), find_control<QLabel>(Page, "LblVacIn")})
        EXPECT_EQ(T(label), "");
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblVacIn2")), "117 vac");
    // The AC heater leaves the cathode voltage of the resistor's steps.
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblVRk")), "61.6 v");
    // A regulator has no place in an AC heater supply, so its switch is locked.
    EXPECT_FALSE(find_control<TRadioGroup>(Page, "RdGrpPS")->isEnabled());
}

// The heater switches matter only for a directly heated tube. With any other tube the page locks
// them and leaves the heater labels empty, even though the regulator is switched on here.
TEST_F(SchematicPageTest, IndirectlyHeatedTubeDisablesTheHeaterSwitches) {
    Tube(6.3L, false, true);
    Switches(Supply::Regulated, false, true);
    Page.UpdateSchematic();
    EXPECT_EQ(Shown(), "ImagePent");
    for (const QLabel* label :
         {find_control<QLabel>(Page, "LblR1"), find_control<QLabel>(Page, "LblR2"),
          find_control<QLabel>(Page, "LblVacIn"), find_control<QLabel>(Page, "LblVacIn2"),
          find_control<QLabel>(Page, "LblVh"), find_control<QLabel>(Page, "LblVh2"),
          find_control<QLabel>(Page, "LblFilV"), find_control<QLabel>(Page, "LblFilV2"),
          find_control<QLabel>(Page, "LblReg"), find_control<QLabel>(Page, "LblReg2")})
        EXPECT_EQ(T(label), "");
    for (const TRadioGroup* group :
         {find_control<TRadioGroup>(Page, "RdGrpACDC"), find_control<TRadioGroup>(Page, "RdGrpTran"),
          find_control<TRadioGroup>(Page, "RdGrpPS")})
        EXPECT_FALSE(group->isEnabled());
    // The switches are locked but not reset, so the user's choice is still there when a directly
    // heated tube comes back.
    EXPECT_EQ(find_control<TRadioGroup>(Page, "RdGrpACDC")->ItemIndex(), 1);
    EXPECT_EQ(find_control<TRadioGroup>(Page, "RdGrpTran")->ItemIndex(), 1);
    EXPECT_EQ(find_control<TRadioGroup>(Page, "RdGrpPS")->ItemIndex(), 1);
    // No switch was moved by the update, so the rule never ran.
    EXPECT_EQ(RuleRuns, 0);
}

TEST_F(SchematicPageTest, NoMatchingPictureKeepsTheLastNumber) {
    Tube(6.3L, false);
    Switches(Supply::RawDc, false, false);
    Page.UpdateSchematic();
    // The number is taken after a successful update, so there is something to keep when the next
    // one finds no picture.
    const std::string before = Page.SchematicIndexText();
    Tube(2.5L, true, true); // no picture serves a directly heated pentode
    Page.UpdateSchematic();
    // The old picture is taken away while its number stays, so the number alone does not tell
    // whether a picture is showing.
    EXPECT_EQ(Shown(), "none");
    EXPECT_EQ(Page.SchematicIndexText(), before);
}

// The fields are converted before pictures and heater flags are touched, so a failed update leaves
// those two as the last good run set them.
TEST_F(SchematicPageTest, BadFieldTextLeavesPicturesAndFlags) {
    Tube(5.0L, true);
    Switches(Supply::Regulated, false, false);
    Page.UpdateSchematic();
    ASSERT_EQ(Shown(), "ImageD1RgFxRk");

    // Supply, centre tap and bias all differ from the first run. Any flag or picture written by
    // the failing update would therefore show up as a change.
    Switches(Supply::RawDc, true, true);
    // The second character is the letter o, so the text cannot be converted.
    Host.Iq = QStringLiteral("7o");
    // The text kept is the one from the good run, to be compared after the second failure.
    const QString plate = T(find_control<QLabel>(Page, "LblVp"));
    // The guard returns false when the update ended in an error, which it has then reported to the
    // recorder.
    EXPECT_FALSE(RunGuarded(&Page, [this] { Page.UpdateSchematic(); }));
    ASSERT_EQ(Recorder.Errors.size(), 1);
    EXPECT_EQ(Recorder.Errors[0], "'7o' is not a valid floating point value.");
    EXPECT_EQ(Shown(), "ImageD1RgFxRk");
    EXPECT_TRUE(TheCircuit().Regulated);
    EXPECT_FALSE(TheCircuit().HeaterCT);

    // A bad load stops after the cathode labels were written.
    Host.Iq = QStringLiteral("50");
    // The current is valid again and differs from the first run: at 50 mA the plate would read 395
    // V instead of 393 V. An unchanged plate label proves that the update stopped before writing
    // it.
    Host.Rload = QStringLiteral("5k");
    EXPECT_FALSE(RunGuarded(&Page, [this] { Page.UpdateSchematic(); }));
    EXPECT_EQ(Recorder.Errors.size(), 2);
    // The cathode label did change, from 61.6 V. After such an error the page therefore holds new
    // cathode texts beside older values.
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblVRk")), "0 v"); // fixed bias now
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblVp")), plate);
    EXPECT_EQ(Shown(), "ImageD1RgFxRk");
    EXPECT_TRUE(TheCircuit().Regulated);
    EXPECT_EQ(Page.SchematicIndexText(), SchematicIndexOf(SchematicPicture::ImageD1RgFxRk));
}

// One box governs the voltages and the other the parts and names. The regulator labels belong to
// neither and stay when both are off.
TEST_F(SchematicPageTest, ShowBoxesHideTheirLabelsAndEnterToggles) {
    Page.show();
    Tube(6.3L, false);
    Switches(Supply::Ac, true, false);
    Page.UpdateSchematic();
    ASSERT_TRUE(find_control<QCheckBox>(Page, "ChckBxShowV")->isChecked());

    // The page was shown first, since focus and key presses are meant for a window on the screen.
    find_control<QCheckBox>(Page, "ChckBxShowV")->setFocus();
    QTest::keyClick(find_control<QCheckBox>(Page, "ChckBxShowV"), Qt::Key_Return);
    EXPECT_FALSE(find_control<QCheckBox>(Page, "ChckBxShowV")->isChecked());
    for (const QLabel* label :
         {find_control<QLabel>(Page, "LblBiasV"), find_control<QLabel>(Page, "LblVp"),
          find_control<QLabel>(Page, "LblBPlus"), find_control<QLabel>(Page, "LblVh"),
          find_control<QLabel>(Page, "LblVh2"), find_control<QLabel>(Page, "LblVRk"),
          find_control<QLabel>(Page, "LblFilV"), find_control<QLabel>(Page, "LblFilV2"),
          find_control<QLabel>(Page, "LblVacIn"), find_control<QLabel>(Page, "LblVacIn2")})
        EXPECT_TRUE(label->isHidden());
    // A part's value is not a voltage, so the first box must leave it alone.
    EXPECT_FALSE(find_control<QLabel>(Page, "LblRk")->isHidden());
    EXPECT_FALSE(find_control<QLabel>(Page, "LblReg")->isHidden());

    // A new update writes texts only.
    Page.UpdateSchematic();
    // The label stays hidden through the update but gets its new text, so it is up to date as soon
    // as the box is ticked again.
    EXPECT_TRUE(find_control<QLabel>(Page, "LblVp")->isHidden());
    EXPECT_EQ(T(find_control<QLabel>(Page, "LblVp")), "393 v");

    // Key_Enter is the key on the number pad, while Key_Return above is the main one; both must
    // toggle a box.
    QTest::keyClick(find_control<QCheckBox>(Page, "ChckBxShowVal"), Qt::Key_Enter);
    EXPECT_FALSE(find_control<QCheckBox>(Page, "ChckBxShowVal")->isChecked());
    for (const QLabel* label :
         {find_control<QLabel>(Page, "LblInputCap"), find_control<QLabel>(Page, "LblGridStop"),
          find_control<QLabel>(Page, "LblRg"), find_control<QLabel>(Page, "LblRk"),
          find_control<QLabel>(Page, "LblRkW"), find_control<QLabel>(Page, "LblRkCap"),
          find_control<QLabel>(Page, "LblR1"), find_control<QLabel>(Page, "LblR2"),
          find_control<QLabel>(Page, "LblTran"), find_control<QLabel>(Page, "LblRl"),
          find_control<QLabel>(Page, "LblTube")})
        EXPECT_TRUE(label->isHidden());
    // Both boxes are off by now, and the regulator's label still shows.
    EXPECT_FALSE(find_control<QLabel>(Page, "LblReg2")->isHidden());

    QTest::keyClick(find_control<QCheckBox>(Page, "ChckBxShowV"), Qt::Key_Return);
    EXPECT_TRUE(find_control<QCheckBox>(Page, "ChckBxShowV")->isChecked());
    // Ticking the box again brings its labels back without another update.
    EXPECT_FALSE(find_control<QLabel>(Page, "LblVp")->isHidden());
    // Other keys are the box's own.
    QTest::keyClick(find_control<QCheckBox>(Page, "ChckBxShowV"), Qt::Key_A);
    EXPECT_TRUE(find_control<QCheckBox>(Page, "ChckBxShowV")->isChecked());
}

// Two limits on the number of painted pixels catch a picture that is nearly blank as well as one
// that paints its background.
TEST(SchematicPictures, EveryPictureDrawsOnATransparentBackground) {
    // Pictures are numbered from 1, so the last number is included.
    for (int n = 1; n <= SchematicPictureCount; ++n) {
        QImage image(330, 284, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The painter has to be gone before the pixels are read, hence the block.
            QPainter painter(&image);
            PaintSchematicPicture(painter, QRectF(image.rect()), SchematicPictureAt(n));
        }
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    ++inked;
        const char* name = NameOf(SchematicPictureAt(n));
        EXPECT_GT(inked, 2000) << name;
        // A fifth of 330 by 284 is 18744 pixels; line drawings stay far below a filled area.
        EXPECT_LT(inked, image.width() * image.height() / 5) << name;
        // Two opposite corners must be fully clear, which a painted background or a border along
        // the edge would break.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << name;
        EXPECT_EQ(qAlpha(image.pixel(329, 283)), 0) << name;
    }
}

TEST(SchematicPictures, StretchIntoTheirBoxWithoutSpilling) {
    // Twice the design size, inside a margin that must stay clear (the report prints into frames).
    const QRect box(40, 30, 660, 568);
    for (int n = 1; n <= SchematicPictureCount; ++n) {
        // The image measures 740 by 628, which leaves 40 pixels free at the left and right of the
        // box and 30 above and below.
        QImage image(box.width() + 80, box.height() + 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            PaintSchematicPicture(painter, QRectF(box), SchematicPictureAt(n));
        }
        // Starting from an empty rectangle, each painted pixel widens it, so it ends as the exact
        // bounds of the drawing. Even the faintest edge pixel counts.
        QRect inked;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    inked |= QRect(x, y, 1, 1);
        const char* name = NameOf(SchematicPictureAt(n));
        EXPECT_TRUE(box.contains(inked)) << name << " spills to " << inked.left() << "," << inked.top() << " "
                                         << inked.right() << "," << inked.bottom();
        // The drawing fills the box rather than a corner of it.
        EXPECT_GT(inked.width(), box.width() / 2) << name;
        // The drawing must be more than 284 pixels high here. A picture left at its design size
        // could not reach that, so missing stretching is noticed.
        EXPECT_GT(inked.height(), box.height() / 2) << name;
    }
}

} // namespace
