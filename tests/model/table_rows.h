#pragma once
// Helpers for checking a built-in table row by row: each row becomes one line of text, compared
// with the printed table kept as a fixture file (one line per row, the same form).
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/numbers.h"

// A figure as the row lines write it: ten significant digits.
inline std::string Num(Extended v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10Lg", v);
    return buf;
}

// The lines of a fixture file of this suite's fixtures folder.
inline std::vector<std::string> FixtureLines(const std::string& name) {
    std::ifstream in(std::string(CORVANE_FIXTURES) + "/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Each row against its printed line, so a failure names the row that differs.
inline void ExpectRowsMatchFixture(const std::vector<std::string>& rows, const std::string& fixture) {
    const std::vector<std::string> printed = FixtureLines(fixture);
    ASSERT_EQ(rows.size(), printed.size()) << fixture;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i], printed[i]) << fixture << ", row " << i;
    }
}
