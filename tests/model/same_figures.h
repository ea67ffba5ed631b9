#pragma once
// Bit-for-bit comparison of every figure a finished calculation stores.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "model/circuit_state.h"

namespace model_test {

inline bool SameBits(const Extended& a, const Extended& b) {
    return std::memcmp(&a, &b, 10) == 0;
}

// Adds a failure for each figure of a that differs from b in any bit.
inline void ExpectSameFigures(const CircuitState& a, const CircuitState& b) {
    const std::pair<const char*, std::pair<Extended, Extended>> figures[] = {
        {"IpIdle", {a.IpIdle, b.IpIdle}},
        {"VpIdle", {a.VpIdle, b.VpIdle}},
        {"VgIdle", {a.VgIdle, b.VgIdle}},
        {"RLoad", {a.RLoad, b.RLoad}},
        {"TurnsRatio", {a.TurnsRatio, b.TurnsRatio}},
        {"VpMin", {a.VpMin, b.VpMin}},
        {"IpMax", {a.IpMax, b.IpMax}},
        {"VgMin", {a.VgMin, b.VgMin}},
        {"VpMax", {a.VpMax, b.VpMax}},
        {"IpMin", {a.IpMin, b.IpMin}},
        {"VgMax", {a.VgMax, b.VgMax}},
        {"H1", {a.H1, b.H1}},
        {"H3", {a.H3, b.H3}},
        {"H5", {a.H5, b.H5}},
        {"RectificationShift", {a.RectificationShift, b.RectificationShift}},
        {"POut", {a.POut, b.POut}},
    };
    for (const auto& [name, values] : figures)
        EXPECT_TRUE(SameBits(values.first, values.second))
            << name << ": " << static_cast<double>(values.first) << " against "
            << static_cast<double>(values.second);
    for (int p = 0; p < 11; ++p)
        EXPECT_TRUE(SameBits(a.SwingCurrents[p], b.SwingCurrents[p])) << "p" << p;
}

} // namespace model_test
