#pragma once
// A curves page over the solved start circuit, with a host that records the page command and
// answers it the way the main window does when no recalculation is due.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <memory>
#include <vector>

#include "model/circuit_state.h"
#include "model/solver.h"
#include "model/tube_law_reference.h"
#include "support/dialog_recorder.h"
#include "ui/curves/curves_page.h"

namespace curves_test {

// The start circuit of the program: start values, transformer 82 (4800 ohm, 455 ohm), 70 mA,
// 450 V fixed bias, 10 V drive, solved.
inline void SolveStartCircuit(CircuitState& s) {
    s = model_test::StartCircuit();
    const CalcResult r = Calculate(s, model_test::StartTexts());
    ASSERT_EQ(r.outcome, CalcResult::Outcome::Done);
}

class TRecordingHost final : public ICurvesHost {
public:
    explicit TRecordingHost(TCurvesPage*& page) : Page(page) {}
    int Commands = 0;
    std::vector<int> EndVoltagesSeen; // PlateModeEndV at each page command
    void Curves1Click(QObject*) override {
        ++Commands;
        EndVoltagesSeen.push_back(Page->GraphSettings().PlateModeEndV);
        Page->RedrawSelectedPlot();
    }
    void CurvesControlHovered(int) override {}
    void CurvesFieldEntered(int) override {}
    std::vector<int> KeysDown;
    void CurvesFieldKeyDown(int, int key, Qt::KeyboardModifiers) override { KeysDown.push_back(key); }

private:
    TCurvesPage*& Page;
};

class CurvesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SolveStartCircuit(TheCircuit());
        Owner = std::make_unique<TCurvesPage>();
        Page = Owner.get();
        Page->SetHost(&Host);
    }
    void TearDown() override { TheCircuit() = CircuitState{}; }

    void Click(QToolButton* button) { button->click(); }
    QRgb PixelAt(int x, int y) const { return Page->PlotImage().pixel(x, y) & 0xFFFFFFu; }
    // Pixels of a colour in one row or column of the plot.
    int CountInRow(int y, QRgb colour) const {
        int n = 0;
        for (int x = 0; x < Page->PlotImage().width(); ++x)
            n += PixelAt(x, y) == colour;
        return n;
    }
    int CountInColumn(int x, QRgb colour) const {
        int n = 0;
        for (int y = 0; y < Page->PlotImage().height(); ++y)
            n += PixelAt(x, y) == colour;
        return n;
    }
    int CountAll(QRgb colour) const {
        int n = 0;
        for (int x = 0; x < Page->PlotImage().width(); ++x)
            n += CountInColumn(x, colour);
        return n;
    }

    TDialogRecorder Dialogs;
    std::unique_ptr<TCurvesPage> Owner;
    TCurvesPage* Page = nullptr;
    TRecordingHost Host{Page};
};

inline constexpr QRgb kRed = 0xFF0000u;
inline constexpr QRgb kNavy = 0x000080u;
inline constexpr QRgb kMaroon = 0x800000u;
inline constexpr QRgb kLime = 0x00FF00u;
inline constexpr QRgb kWhite = 0xFFFFFFu;
inline constexpr QRgb kBlack = 0x000000u;

} // namespace curves_test
