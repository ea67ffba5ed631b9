// The plots' pixel of a coordinate: the whole number nearest to it, ties to the even one, kept
// within the plots' pixel limit, for every value the walks can hand it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/numbers.h"
#include "ui/curves/curve_plotters.h"

namespace {

int ByRoundingRule(long double x) {
    return static_cast<int>(std::clamp<long long>(RoundHalfEven(x), -30000, 30000));
}

TEST(PlotPixel, IsTheNearestWholeNumberTiesToEven) {
    // Ties of both parities and signs, their neighbours one unit of the last bit away, the
    // pixel limit and the edges of the quick rounding's range.
    std::vector<long double> values = {0.0L,
                                       -0.0L,
                                       0.5L,
                                       -0.5L,
                                       1.5L,
                                       -1.5L,
                                       2.5L,
                                       -2.5L,
                                       29999.5L,
                                       30000.5L,
                                       -30000.5L,
                                       1e9L,
                                       -1e9L,
                                       999999999.5L,
                                       -999999999.5L,
                                       4.2e18L,
                                       -4.2e18L,
                                       1e-4000L,
                                       123456.49999999999999L};
    for (const long double tie : {0.5L, 1.5L, 2.5L, 399.5L, 400.5L, 29999.5L, 999999998.5L})
        for (const long double sign : {1.0L, -1.0L}) {
            values.push_back(std::nextafter(sign * tie, 0.0L));
            values.push_back(std::nextafter(sign * tie, sign * 1e10L));
        }
    std::mt19937_64 random(24);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int k = 0; k < 20000; ++k) {
        const long double scale = std::pow(10.0L, static_cast<long double>(9.5 * std::fabs(unit(random))));
        values.push_back(unit(random) * scale);
        values.push_back(std::round(unit(random) * scale) + 0.5L); // ties
    }
    for (const long double x : values) {
        SCOPED_TRACE(testing::Message() << static_cast<double>(x));
        EXPECT_EQ(Pixel(x), ByRoundingRule(x));
    }
}

} // namespace
