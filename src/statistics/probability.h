#pragma once

#include "archive/draw_record.h"

#include <array>
#include <vector>

namespace vl {

// Whether the 80 counts of `draws` draws look like equal chances, by a chi-square test that
// accounts for each draw being 20 distinct numbers (see statistics.cpp for the variance).
struct UniformityTest
{
    int draws = 0;
    double expected = 0;  // draws / 4 per number
    double statistic = 0; // chi-square with the covariance of drawing without replacement
    double pearson = 0;   // the plain Pearson statistic, for comparison
    int degreesOfFreedom = 79;
    double pValue = 1;    // upper tail of the statistic
    ByNumber<double> z{}; // (count - expected) / its standard deviation, by number
    int mostDrawn = 1, leastDrawn = 1;
};

UniformityTest testUniformity(const ByNumber<int> &count, int draws);

// P(X >= x) for X chi-square with `df` degrees of freedom.
double chiSquareUpperTail(double x, int df);

// The probability that a ticket of k numbers matches exactly m of the 20 drawn of 80.
double matchProbability(int k, int m);

} // namespace vl
