// The results panel after the start, the stale marks and colours, the calculation's display
// steps, and the main window's side of the tube and transformer changes.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <cmath>

#include "model/formatters.h"
#include "platform/convert.h"
#include "support/find_control.h"
#include "support/main_test_fixture.h"
#include "support/pointer.h"

namespace {

using MainResults = MainWindowTest;

const QColor kAqua(0, 255, 255);
const QColor kFuchsia(255, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kStale(248, 184, 250);

// The five groups as the results panel defines them.
const std::vector<std::string> kIVDynamics{
    "LblVpD1", "LblVpD2",  "LblVgD1",     "LblVgD2", "LblIpD1",  "LblIpD2",     "PeakVlbl", "LabelVpIdle",
    "MinVLbl", "PeakIlbl", "LabelVgIdle", "MinILbl", "VgMinLbl", "LabelIpIdle", "VgmaxLbl"};
const std::vector<std::string> kOutputStage{"LabelPDisPercent", "RectLbl", "PlateEffLbl",  "platedisLbl",
                                            "SlewRateLbl",      "PSRRLbl", "RkDisLbl",     "TubeZoLbl",
                                            "GainLbl",          "CkLbl",   "platedisLbl2", "LblTottalEff"};
const std::vector<std::string> kLoad{"OutputLbl", "SpkrVLbl", "SpkrILbl",   "SpkrZoLbl", "DistLbl",
                                     "DFLbl",     "Label9",   "LblDist3rd", "Label11"};
const std::vector<std::string> kTubeData{"ptmuLbl", "LblGm", "Lblgp", "Lblrp"};
const std::vector<std::string> kTransformer{"HeatLbl", "RatioLbl", "Ratio2Lbl", "InductLbl", "PotentLbl"};

std::vector<std::string> AllResults() {
    std::vector<std::string> all;
    for (const auto* group : {&kIVDynamics, &kOutputStage, &kLoad, &kTubeData, &kTransformer})
        all.insert(all.end(), group->begin(), group->end());
    return all;
}

QString Text(const TMainForm& form, const char* name) {
    return form.ResultText(name);
}

void ExpectLocked(const TMainForm& form, bool locked) {
    EXPECT_EQ(find_control<QAction>(form, "Reports1")->isEnabled(), !locked);
    EXPECT_EQ(find_control<QMenu>(form, "SaveScenario1")->menuAction()->isEnabled(), !locked);
    EXPECT_EQ(find_control<QMenu>(form, "AddtoScenarios1")->menuAction()->isEnabled(), !locked);
    // The pop-up menu's twin is never locked.
    EXPECT_TRUE(find_control<QAction>(form, "Reports2")->isEnabled());
}

} // namespace

TEST_F(MainResults, TheStartCircuitIsOnScreenAndCurrent) {
    TMainForm& form = Open();
    EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join(QLatin1Char('\n')).toStdString();
    for (const std::string& name : AllResults()) {
        const QLabel* label = find_control<QLabel>(form, name.c_str());
        EXPECT_EQ(Colour(label), kAqua) << name;
        EXPECT_FALSE(label->text().isEmpty()) << name;
    }
    EXPECT_EQ(form.Shape1Colour(), kWhite);
    EXPECT_EQ(form.Shape2Colour(), kWhite);
    ExpectLocked(form, false);
    // Transformer 82 ("One Electron UBT2") is applied and locks its two fields.
    EXPECT_EQ(find_control<QComboBox>(form, "CmbBxTran")->currentText(), QStringLiteral("One Electron UBT2"));
    EXPECT_EQ(find_control<QComboBox>(form, "TransformerCmbBx")->currentText(), QStringLiteral("455"));
    EXPECT_EQ(find_control<QComboBox>(form, "RloadCmbBx")->currentText(), QStringLiteral("4800"));
    EXPECT_FALSE(find_control<QComboBox>(form, "TransformerCmbBx")->isEnabled());
    EXPECT_FALSE(find_control<QComboBox>(form, "RloadCmbBx")->isEnabled());
    // Tube 15 is selected but not loaded: no ratings are shown yet.
    EXPECT_EQ(find_control<QComboBox>(form, "CmbBxTube")->currentText(), QStringLiteral("300B WE"));
    EXPECT_TRUE(find_control<QLabel>(form, "Label59")->text().isEmpty());
    // By hand: the load seen by the solver is 4800 + 455 ohm, n = sqrt(5255 / 8) = 25.63,
    // n^2 = 656.875 -> 656.88; the inductance is the catalogue's 35 H.
    EXPECT_EQ(Text(form, "RatioLbl"), QStringLiteral("25.6 : 1"));
    EXPECT_EQ(Text(form, "Ratio2Lbl"), QStringLiteral("656.88"));
    EXPECT_EQ(Text(form, "InductLbl"), QStringLiteral("35 H"));
    // The bypass capacitor for a 10 Hz corner on the solved cathode resistor.
    const Extended rk = StrToFloat(find_control<QComboBox>(form, "RkCmbBx")->currentText().toStdString());
    ASSERT_GT(rk, 0);
    const long long uf = std::llround(159155.0L / rk / 10.0L);
    EXPECT_EQ(Text(form, "CkLbl"), QStringLiteral("%1 µf").arg(uf));
    // Peak output by default: twice the RMS power.
    EXPECT_EQ(Text(form, "OutputLbl"), QString::fromStdString(FormatWatts(2 * TheCircuit().POut)));
}

struct MarkerCase {
    const char* Name;
    void (TMainForm::*Marker)(QObject*);
    const std::vector<std::string>* Group;
};

class MainMarker : public MainWindowTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MainMarker, TurnsExactlyItsGroupFuchsia) {
    TMainForm& form = Open();
    (form.*GetParam().Marker)(&form);
    const std::vector<std::string>& group = *GetParam().Group;
    for (const std::string& name : AllResults()) {
        const bool inGroup = std::find(group.begin(), group.end(), name) != group.end();
        EXPECT_EQ(form.ResultColour(name), inGroup ? kFuchsia : kAqua) << name;
    }
    // Markers leave the frames and the lock alone.
    EXPECT_EQ(form.Shape1Colour(), kWhite);
    ExpectLocked(form, false);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, MainMarker,
    ::testing::Values(MarkerCase{"IVDynamics", &TMainForm::MarkIVDynamicsStale, &kIVDynamics},
                      MarkerCase{"OutputStage", &TMainForm::MarkOutputStageStale, &kOutputStage},
                      MarkerCase{"Load", &TMainForm::MarkLoadStale, &kLoad},
                      MarkerCase{"TubeData", &TMainForm::MarkTubeDataStale, &kTubeData},
                      MarkerCase{"Transformer", &TMainForm::MarkTransformerStale, &kTransformer}),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.Name); });

TEST_F(MainResults, TheCalculationMakesEverythingCurrentAgain) {
    TMainForm& form = Open();
    for (auto marker :
         {&TMainForm::MarkIVDynamicsStale, &TMainForm::MarkOutputStageStale, &TMainForm::MarkLoadStale,
          &TMainForm::MarkTubeDataStale, &TMainForm::MarkTransformerStale})
        (form.*marker)(&form);
    form.SetShape1Colour(kStale);
    form.SetShape2Colour(kStale);
    form.Disable(&form);
    ExpectLocked(form, true);
    find_control<QPushButton>(form, "CalcBtn")->click();
    for (const std::string& name : AllResults())
        EXPECT_EQ(form.ResultColour(name), kAqua) << name;
    EXPECT_EQ(form.Shape1Colour(), kWhite);
    EXPECT_EQ(form.Shape2Colour(), kWhite);
    ExpectLocked(form, false);
}

TEST_F(MainResults, ALimitStaysRedUntilItsGroupIsMarked) {
    TMainForm& form = Open();
    // A drive far beyond the bias swings the grid positive.
    find_control<QComboBox>(form, "CmbBxVin")->setEditText(QStringLiteral("300"));
    find_control<QPushButton>(form, "CalcBtn")->click();
    ASSERT_GT(TheCircuit().VgMin, 0);
    EXPECT_EQ(Colour(find_control<QLabel>(form, "VgMinLbl")), kRed);
    form.MarkTransformerStale(&form);
    EXPECT_EQ(Colour(find_control<QLabel>(form, "VgMinLbl")), kRed);
    form.MarkIVDynamicsStale(&form);
    EXPECT_EQ(Colour(find_control<QLabel>(form, "VgMinLbl")), kFuchsia);
    find_control<QPushButton>(form, "CalcBtn")->click();
    EXPECT_EQ(Colour(find_control<QLabel>(form, "VgMinLbl")), kRed);
}

TEST_F(MainResults, AnErrorInTheDisplayStepsLeavesTheLaterStepsUndone) {
    TMainForm& form = Open();
    form.SetShape1Colour(kStale);
    form.SetShape2Colour(kStale);
    form.Disable(&form);
    // No drive: the gain's division fails inside the derived results.
    find_control<QComboBox>(form, "CmbBxVin")->setEditText(QStringLiteral("0"));
    find_control<QPushButton>(form, "CalcBtn")->click();
    ASSERT_EQ(Dialogs.Errors.size(), 1);
    EXPECT_TRUE(Dialogs.Errors.front().startsWith(QStringLiteral("Floating point")))
        << Dialogs.Errors.front().toStdString();
    EXPECT_EQ(form.Shape1Colour(), kWhite); // the first display step ran
    EXPECT_EQ(form.Shape2Colour(), kStale);
    ExpectLocked(form, true);
}

TEST_F(MainResults, ASilentExitChangesNothing) {
    TMainForm& form = Open();
    form.MarkLoadStale(&form);
    const QString before = find_control<QLabel>(form, "OutputLbl")->text();
    find_control<QComboBox>(form, "IqCmbBx")->setEditText(QString());
    find_control<QPushButton>(form, "CalcBtn")->click();
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
    EXPECT_EQ(Colour(find_control<QLabel>(form, "OutputLbl")), kFuchsia);
    EXPECT_EQ(find_control<QLabel>(form, "OutputLbl")->text(), before);
}

TEST_F(MainResults, ChoosingATubeShowsItsRatingsAndMarksTheResults) {
    TMainForm& form = Open();
    // The start tube is the 300B WE: another first, so that the pick is a change.
    Pick(find_control<QComboBox>(form, "CmbBxTube"), 0);
    Pick(find_control<QComboBox>(form, "CmbBxTube"), 15);
    EXPECT_EQ(TheCircuit().TubeName, "300B WE");
    EXPECT_EQ(find_control<QLabel>(form, "ptmuLbl")->text(), QStringLiteral("4"));
    EXPECT_EQ(find_control<QLabel>(form, "LblGm")->text(), QStringLiteral("5"));
    EXPECT_EQ(find_control<QLabel>(form, "Lblrp")->text(), QStringLiteral("800 ohm"));
    EXPECT_EQ(find_control<QLabel>(form, "Label60")->text(), QStringLiteral("100 ma"));
    EXPECT_EQ(find_control<QLabel>(form, "Label59")->text(), QStringLiteral("450 v"));
    EXPECT_EQ(find_control<QLabel>(form, "Label39")->text(), QStringLiteral("40.0 w"));
    EXPECT_EQ(form.Shape1Colour(), kStale);
    EXPECT_EQ(form.Shape2Colour(), kStale);
    EXPECT_EQ(Colour(find_control<QLabel>(form, "PeakVlbl")), kFuchsia);
    ExpectLocked(form, true);
}

TEST_F(MainResults, ATubeWithALowerCurrentLimitCapsTheIdleCurrent) {
    TMainForm& form = Open();
    ASSERT_GE(TheCircuit().IpIdle, 0.05L);
    Pick(find_control<QComboBox>(form, "CmbBxTube"), 25); // EL84, 50 mA
    EXPECT_EQ(find_control<QComboBox>(form, "IqCmbBx")->currentText(), QStringLiteral("45"));
}

TEST_F(MainResults, UserDefinedUnlocksTheFieldsAndACatalogueEntryWritesThem) {
    TMainForm& form = Open();
    const QString output = find_control<QLabel>(form, "OutputLbl")->text();
    Pick(find_control<QComboBox>(form, "CmbBxTran"), 0);
    EXPECT_EQ(form.TransformerLockOpen(), std::vector<bool>(14, true));

    Pick(find_control<QComboBox>(form, "CmbBxTran"), 1); // Audio Note Trans 012: derives 312 ohm
    EXPECT_EQ(find_control<QComboBox>(form, "TransformerCmbBx")->currentText(), QStringLiteral("312"));
    EXPECT_EQ(find_control<QComboBox>(form, "RloadCmbBx")->currentText(), QStringLiteral("10000"));
    EXPECT_EQ(form.TransformerLockOpen(), std::vector<bool>(14, false));
    for (const std::string& name : kTransformer)
        EXPECT_EQ(form.ResultColour(name), kFuchsia) << name;
    EXPECT_EQ(form.Shape1Colour(), kStale);
    EXPECT_EQ(form.Shape2Colour(), kStale);
    // Nothing is recalculated.
    EXPECT_EQ(find_control<QLabel>(form, "OutputLbl")->text(), output);
}
