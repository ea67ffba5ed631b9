#include "model/circuit_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CircuitStateTest, EveryFieldStartsAtZeroUntilTheStartValuesAreStored) {
    const CircuitState s;
    EXPECT_EQ(s.ModelMu0, 0.0L);
    EXPECT_EQ(s.ModelK, 0.0L);
    EXPECT_EQ(s.NTubes, 0);
    EXPECT_EQ(s.IpIdle, 0.0L);
    EXPECT_EQ(s.VpIdle, 0.0L);
    EXPECT_EQ(s.Rp, 0.0L);
    EXPECT_FALSE(s.DirectHeated);
    EXPECT_TRUE(s.TubeName.empty());
    for (const Extended p : s.SwingCurrents)
        EXPECT_EQ(p, 0.0L);
}

TEST(CircuitStateTest, StartValues) {
    CircuitState s;
    s.SetStartValues();
    struct Row {
        const char* name;
        Extended actual, expected;
    };
    const std::vector<Row> rows = {
        {"ModelMu0", s.ModelMu0, 4.4L},
        {"ModelK", s.ModelK, 0.00006L},
        {"ModelN0", s.ModelN0, 1.65L},
        // The 48-bit fields hold the rounded value, not the extended literal.
        {"ModelMuExp", s.ModelMuExp, Round48(0.014L)},
        {"ModelExpSlope", s.ModelExpSlope, 240.0L},
        {"ModelDecade", s.ModelDecade, 80.0L},
        {"ModelL", s.ModelL, 400.0L},
        {"MuTable", s.MuTable, 0.0L},
        {"Gm", s.Gm, 0.0L},
        {"Rp", s.Rp, 1000.0L},
        {"IMax", s.IMax, 0.1L},
        {"VMax", s.VMax, 450.0L},
        {"PMax", s.PMax, 40.0L},
        {"HeaterV", s.HeaterV, 5.0L},
        {"HeaterA", s.HeaterA, 0.0L},
        {"RLoad", s.RLoad, 0.0L},
        {"PrimaryDCR", s.PrimaryDCR, 0.0L},
        {"NTubes", static_cast<Extended>(s.NTubes), 1.0L},
        {"IpIdle", s.IpIdle, 0.07L},
        {"BPlus", s.BPlus, 0.0L},
        {"Rk", s.Rk, 0.0L},
        {"VinPeak", s.VinPeak, 0.0L},
        {"VpIdle", s.VpIdle, 400.0L},
        {"VgIdle", s.VgIdle, 0.0L},
        {"POut", s.POut, 0.0L},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.actual, r.expected) << r.name;
    EXPECT_NE(s.ModelMuExp, 0.014L);
    EXPECT_TRUE(s.DirectHeated);
    EXPECT_FALSE(s.Pentode);
    EXPECT_FALSE(s.FixedBias);
    EXPECT_FALSE(s.HeaterAC || s.HeaterDC || s.HeaterCT || s.Regulated);
    EXPECT_TRUE(s.TubeName.empty());
    EXPECT_TRUE(s.Fine1);
    EXPECT_TRUE(s.AddRectification1);
    EXPECT_FALSE(s.OutputinRMS1);
    EXPECT_TRUE(s.WaveRecalc);
}
