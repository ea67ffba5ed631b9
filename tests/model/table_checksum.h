#pragma once
// Helpers for checking a built-in table row by row: each row becomes one line of text, and the
// lines are folded into an FNV-1a checksum computed from the printed tables beforehand.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/numbers.h"

// A figure as the row lines write it: ten significant digits.
inline std::string Num(Extended v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10Lg", v);
    return buf;
}

inline std::uint64_t Fnv1a(const std::vector<std::string>& lines) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const std::string& line : lines) {
        for (unsigned char c : line + "\n") {
            h ^= c;
            h *= 0x100000001b3ULL;
        }
    }
    return h;
}
