// The scenario viewer's grid: header row, row labels, the columns of stored slots only, the
// formatted inputs and the stop at a text that is no number.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <array>

#include "support/dialog_recorder.h"
#include "support/find_control.h"
#include "support/main_test_fixture.h"
#include "support/modal_answer.h"
#include "ui/main/main_dialogs.h"
#include "ui/main/main_scenarios.h"
#include "ui/scenarios/viewscnr.h"

namespace {

using F = ScenarioField;
using Slots = std::array<ScenarioSlot, kScenarioSlotCount>;

// A slot as a store would leave it; the texts are the controls' as typed.
ScenarioSlot StoredSlot(const QString& tube) {
    // The loop below writes each listed text into a fresh slot, so every test starts from the same
    // complete set and then changes only the fields it is about.
    ScenarioSlot s;
    // The bound must match the number of entries. With a larger bound the spare pairs would hold a
    // null text, and the loop would still hand them to Set.
    const std::array<std::pair<F, const char*>, 35> texts{{
        {F::InputVoltage, "12.5"},
        {F::IdleCurrent, "70"},
        {F::BPlus, "450"},
        {F::CathodeResistor, "560"},
        {F::PrimaryDCR, "120"},
        {F::PlateLoad, "4800"},
        {F::Transformer, "User Defined"},
        {F::Tube, ""},
        {F::Triodes, "2"},
        {F::BiasMethod, "Cathode"},
        {F::Rectification, "true"},
        {F::OutputRms, "false"},
        {F::EndCurrent, "200"},
        {F::EndVoltage, "1000"},
        {F::GridLines, "10"},
        {F::GridStep, "15"},
        {F::TransferPlot, "false"},
        {F::GridCurvePlot, "false"},
        {F::PlateCurvePlot, "true"},
        {F::CurrentLimit, "false"},
        {F::DissipationLimit, "true"},
        {F::VoltageLimit, "false"},
        {F::OperatingPoints, "true"},
        {F::LoadLine, "true"},
        {F::PowerOutput, "8.12 w"},
        {F::SpeakerVoltage, "11.4 v"},
        {F::SpeakerCurrent, "1.42 A"},
        {F::OutputImpedance, "2.1 ohm"},
        {F::DampingFactor, "3.8"},
        {F::Second, "5.1 %"},
        {F::SecondDb, "-25.8 dB"},
        {F::Third, "0.4 %"},
        {F::ThirdDb, "-48 dB"},
        {F::BiasVoltage, "-88.2 v"},
        {F::Schematic, "12"},
    }};
    for (const auto& [field, text] : texts)
        s.Set(field, QString::fromLatin1(text));
    // This must come after the loop, which has just written an empty tube text. A null name leaves
    // a slot that is complete except for its tube.
    s.Set(F::Tube, tube);
    return s;
}

// The viewer's grid, found by its name.
const TStringGrid* Grid(const TViewScnForm& view) {
    return find_control<TStringGrid>(view, "StrGrd");
}

// The length comes from the grid's own row count, so a missing or extra row shows up as a
// difference in the compared vectors.
std::vector<std::string> Column(const TViewScnForm& view, int col) {
    std::vector<std::string> cells;
    for (int row = 0; row < Grid(view)->RowCount(); ++row)
        cells.push_back(Grid(view)->Cells(col, row).toStdString());
    return cells;
}

// The column comes first and then the row, as in Cells: (view, 2, 7) is the B+ voltage in column
// 2.
std::string Cell(const TViewScnForm& view, int col, int row) {
    return Grid(view)->Cells(col, row).toStdString();
}

// The position in this list is the grid's row number, with the header at 0, the tube at 1, the
// idle current at 6 and the last label at 22. Tests that read single cells count on these numbers.
// The leading spaces are part of the compared text.
const std::vector<std::string> kRowLabels{
    "          Scenario",
    " Tube",
    " Number of Tubes",
    " Transformer",
    " Bias Method",
    " Input Voltage",
    " Idle Current",
    " B+ Voltage",
    " Cathode Resistor",
    " Primary Resistance",
    " Primary Impedance",
    " Include Rectification",
    " RMS Values",
    " Bias Voltage",
    " Power output",
    " Voltage output",
    " Current output",
    " Output Impedance",
    " Damping Factor",
    " 2nd Distortion",
    " 2nd dB",
    " 3rd Distortion",
    " 3rd dB",
};

// All four column numbers appear even without a slot to show, and every cell below them stays
// empty.
TEST(ScenarioViewer, WithoutStoredSlotsShowsOnlyTheHeaderRowAndTheRowLabels) {
    TDialogRecorder recorder;
    TViewScnForm view(Slots{});
    view.show();
    EXPECT_EQ(Grid(view)->ColCount(), 5);
    EXPECT_EQ(Grid(view)->RowCount(), 23);
    EXPECT_EQ(Column(view, 0), kRowLabels);
    for (int col = 1; col <= 4; ++col) {
        std::vector<std::string> expected(23);
        expected[0] = "                 " + std::to_string(col);
        EXPECT_EQ(Column(view, col), expected) << "column " << col;
    }
    EXPECT_TRUE(recorder.Errors.isEmpty());
}

// Array index n fills column n + 1, so slots 0 and 2 land in columns 1 and 3. The gap between them
// stays open and later slots do not move up.
TEST(ScenarioViewer, StoredSlotsFillTheirOwnColumnsWithFormattedInputsAndStoredResults) {
    TDialogRecorder recorder;
    Slots stored{};
    stored[0] = StoredSlot(QStringLiteral("300B WE"));
    stored[2] = StoredSlot(QStringLiteral("EL34"));
    // The blanks around the number must not reach the grid: the cell reads " 150 ma", so the text
    // is converted and formatted instead of being copied.
    stored[2].Set(F::IdleCurrent, QStringLiteral("  150 "));
    stored[2].Set(F::BiasMethod, QStringLiteral("Fixed"));
    // A slot without a tube is not shown, whatever else it holds.
    stored[3] = StoredSlot(QString());
    TViewScnForm view(stored);
    view.show();

    // The rows follow the labels, not the order of the fields in StoredSlot. Inputs gain their
    // unit here, as when 4800 becomes " 4.8 k", while results such as "8.12 w" already carry one
    // and only gain the leading space.
    const std::vector<std::string> first{
        "                 1",
        " 300B WE",
        " 2",
        " User Defined",
        " Cathode",
        " 12.5 v",
        // Stored in milliamperes, shown as amperes.
        " 70 ma",
        " 450 v",
        " 560 ohm",
        " 120 ohm",
        " 4.8 k",
        " true",
        " false",
        " -88.2 v",
        " 8.12 w",
        " 11.4 v",
        " 1.42 A",
        " 2.1 ohm",
        " 3.8",
        " 5.1 %",
        " -25.8 dB",
        " 0.4 %",
        " -48 dB",
    };
    EXPECT_EQ(Column(view, 1), first);
    // Both slots come from StoredSlot, so the columns may differ only in the header, the tube and
    // the two fields changed above.
    std::vector<std::string> third = first;
    third[0] = "                 3";
    third[1] = " EL34";
    third[4] = " Fixed";
    third[6] = " 150 ma";
    EXPECT_EQ(Column(view, 3), third);
    // Column 2 belongs to an untouched slot and column 4 to one with everything but a tube; both
    // show just their number.
    for (int col : {2, 4}) {
        std::vector<std::string> empty(23);
        empty[0] = "                 " + std::to_string(col);
        EXPECT_EQ(Column(view, col), empty) << "column " << col;
    }
    EXPECT_TRUE(recorder.Errors.isEmpty());
}

TEST(ScenarioViewer, ATextThatIsNoNumberStopsTheFillingWithTheConversionError) {
    TDialogRecorder recorder;
    Slots stored{};
    stored[0] = StoredSlot(QStringLiteral("300B WE"));
    stored[1] = StoredSlot(QStringLiteral("2A3"));
    // The last character is the letter O, not a zero, so the conversion to a number fails.
    stored[1].Set(F::BPlus, QStringLiteral("45O"));
    stored[2] = StoredSlot(QStringLiteral("EL34"));
    TViewScnForm view(stored);
    // The window runs its filling on showing, through the error guard.
    view.show();
    // Events still pending after the showing are delivered before the errors and cells are read.
    QApplication::processEvents();

    // The test must stop here if the count is wrong, because the next line reads the first entry.
    ASSERT_EQ(recorder.Errors.size(), 1);
    EXPECT_EQ(recorder.Errors[0].toStdString(), "'45O' is not a valid floating point value.");
    // Column 1 complete, column 2 up to the idle current, nothing after.
    EXPECT_EQ(Cell(view, 1, 22), " -48 dB");
    // Row 6 is the last one written before the bad B+ text in row 7, so the column stays half
    // filled and is not cleared.
    EXPECT_EQ(Cell(view, 2, 6), " 70 ma");
    EXPECT_EQ(Cell(view, 2, 7), "");
    EXPECT_EQ(Cell(view, 2, 8), "");
    // Slot 2 is sound, yet its column is never begun: one bad slot also stops the columns after
    // it.
    EXPECT_EQ(Cell(view, 3, 1), "");
    // The header and labels were written first.
    EXPECT_EQ(Column(view, 0), kRowLabels);
    EXPECT_EQ(Cell(view, 4, 0), "                 4");
}

TEST(ScenarioViewer, WindowAndGridHaveTheirDesignedFormAndAreReadOnly) {
    // The form is checked before it is shown, so these properties have to be set by the
    // constructor.
    TViewScnForm view(Slots{});
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Scenarios Viewer"));
    EXPECT_EQ(view.size(), QSize(596, 352));
    EXPECT_EQ(view.font().pixelSize(), 13);
    const TStringGrid* grid = Grid(view);
    EXPECT_EQ(grid->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(grid->font().pixelSize(), 11);
    // The fixed row and column too.
    EXPECT_EQ(grid->horizontalHeader()->font().pixelSize(), 11);
    EXPECT_EQ(grid->verticalHeader()->font().pixelSize(), 11);
    EXPECT_EQ(grid->verticalHeader()->width(), 113);
    EXPECT_EQ(grid->horizontalHeader()->height(), 18);
    EXPECT_EQ(grid->columnWidth(0), 113);
    EXPECT_EQ(grid->rowHeight(0), 18);
    // This setting is what keeps the user from typing into a cell.
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(grid->horizontalHeader()->sectionsMovable());
    EXPECT_TRUE(grid->verticalHeader()->sectionsMovable());
    EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);

    // Visibility can only be checked on a shown window. The 23 rows need 414 pixels and the window
    // is 352 high.
    view.show();
    QApplication::processEvents();
    // The grid fills the client area; 23 rows of 18 pixels need the vertical scroll bar.
    EXPECT_EQ(grid->geometry(), view.rect());
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
}

using ScenarioViewerMain = MainWindowTest;

TEST_F(ScenarioViewerMain, OpensModalOverTheMainWindowAndIsFreedWhenClosed) {
    TMainForm& form = Open();
    // Slot returns a reference, so the assignment changes the main window's own store. It counts
    // from one, unlike the array above: slot 2 is read back from column 2.
    ScenarioSlot& slot = Scenarios(form).Slot(2);
    slot = StoredSlot(QStringLiteral("6L6GC"));

    // A QPointer turns null when its object is destroyed, so it can be tested after the viewer is
    // gone.
    QPointer<TViewScnForm> seen;
    std::string tubeCell;
    // The answer is set up before the viewer runs, because it has to act while the viewer is open.
    // The cell text is copied out, as the viewer no longer exists afterwards.
    const auto answer = AnswerChildDialog<TViewScnForm>(&form, [&](TViewScnForm& viewer) {
        seen = &viewer;
        EXPECT_TRUE(viewer.isModal() || viewer.windowModality() == Qt::WindowModal);
        tubeCell = Cell(viewer, 2, 1);
        viewer.close();
    });
    RunScenarioViewer(form);
    // A viewer that never opened would also leave the pointer null, so the check on its release
    // means something only together with this one.
    EXPECT_TRUE(answer.Seen());
    EXPECT_EQ(tubeCell, " 6L6GC");
    EXPECT_TRUE(seen.isNull());
    EXPECT_EQ(form.findChild<TViewScnForm*>(), nullptr);
}

} // namespace
