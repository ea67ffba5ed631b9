#pragma once
// The one set of process-wide circuit values every part of the program reads and writes.
//
// Fields marked "48-bit" are held as Extended but rounded with Round48 at every store where the
// program rounds them (the writers do this; nothing here enforces it). Units are volts, amperes,
// ohms, watts and henries unless noted.
#include <array>
#include <string>

#include "platform/numbers.h"

struct CircuitState {
    // Tube model: the constants of the tube law.
    Extended ModelMu0 = 0;      // amplification factor at zero grid voltage
    Extended ModelK = 0;        // perveance times NTubes
    Extended ModelN0 = 0;       // plate-voltage exponent at zero grid voltage
    Extended ModelMuExp = 0;    // 48-bit
    Extended ModelExpSlope = 0; // 48-bit, volts
    Extended ModelDecade = 0;   // 48-bit, volts
    Extended ModelL = 0;        // 48-bit
    bool DirectHeated = false;
    bool Pentode = false;

    // Tube data and ratings.
    std::string TubeName;
    Extended MuTable = 0; // 48-bit
    Extended Gm = 0;
    Extended Rp = 0;
    Extended IMax = 0; // one triode, A
    Extended VMax = 0;
    Extended PMax = 0;    // one triode, W
    Extended HeaterV = 0; // 48-bit
    Extended HeaterA = 0;

    // Output transformer.
    Extended RLoad = 0;
    Extended PrimaryDCR = 0;
    Extended SecondaryDCR = 0;      // 48-bit
    Extended PrimaryInductance = 0; // 48-bit, H
    Extended MaxIdleCurrent = 0;    // mA
    Extended TransformerWattage = 0;

    // Inputs and bias, as last read.
    int NTubes = 0; // 16-bit
    Extended IpIdle = 0;
    Extended BPlus = 0;
    Extended Rk = 0;
    Extended VinPeak = 0;
    bool FixedBias = false;
    bool HeaterAC = false;
    bool HeaterDC = false;
    bool HeaterCT = false;
    bool Regulated = false;

    // Operating point and results.
    Extended VpIdle = 0;
    Extended VgIdle = 0;
    Extended VpMin = 0;
    Extended IpMax = 0;
    Extended VgMin = 0;
    Extended VpMax = 0;
    Extended IpMin = 0;
    Extended VgMax = 0;
    Extended TurnsRatio = 0;
    std::array<Extended, 11> SwingCurrents{}; // 48-bit each
    Extended H1 = 0;                          // 48-bit
    Extended H3 = 0;                          // 48-bit
    Extended H5 = 0;                          // 48-bit
    Extended RectificationShift = 0;          // 48-bit
    Extended POut = 0;
    Extended MuDyn = 0; // 48-bit
    Extended PlateZo = 0;
    Extended Harm2 = 0;

    // Options of the main window, read by the model at the moment of use. The main window keeps
    // them equal to the check marks of its menu commands "Fine", "Add Rectification" and
    // "Output in RMS".
    bool Fine1 = true;
    bool AddRectification1 = true;
    bool OutputinRMS1 = false;
    // The oscilloscope trace must be recomputed; every calculation sets it.
    bool WaveRecalc = true;

    // Stores the start values the main window's creation gives the circuit.
    void SetStartValues();
};

// The program's one instance. Tests reset it with `TheCircuit() = CircuitState{}`.
CircuitState& TheCircuit();
