#pragma once

#include "archive/draw_record.h"

#include <array>
#include <utility>

namespace vl {

class DrawArchive;

// What chance alone gives the count charts. A number's count over n draws is Binomial(n, 1/4),
// since a draw holds a given number with probability 20/80; given that the tested number came
// in m draws, another number's count with it is Binomial(m, 19/79).
inline constexpr double kNumberChance = 20.0 / 80.0, kPartnerChance = 19.0 / 79.0;

// The band chance alone keeps a count in: its mean and standard deviation, and the central
// 95 % of the exact binomial, lower..upper (each tail at most 2.5 %).
struct ChanceBand
{
    int trials = 0;
    double probability = kNumberChance;
    double expected = 0, sd = 0;
    int lower = 0, upper = 0;
    double outsideProbability = 0; // P(count < lower) + P(count > upper)
};
ChanceBand chanceBand(int trials, double probability);

// The 80 counts of a chart against that band: each number's z-score and exact two-sided
// binomial p-value (doubled tails: twice the smaller of P(count <= k) and P(count >= k), at
// most 1, so that a count lies outside the band exactly where its p-value is at most 0.05),
// how many lie outside the band and how many chance alone would put there. `without` (0: none)
// is left out: the tested number of the Conjunction Analyzer.
struct CountsAgainstChance
{
    ChanceBand band;
    ByNumber<double> z{}, pValue{};
    int outside = 0;
    double expectedOutside = 0;
    int mostUnusual = 1;        // the number of the smallest p-value
    double correctedPValue = 1; // that p-value corrected for testing every number (Holm)
};
CountsAgainstChance countsAgainstChance(const ByNumber<int> &count, int trials, double probability, int without = 0);

// The counts outside the band, and how many chance alone puts there, over the numbers tested
// (`without` left out).
std::pair<int, double> countsOutside(const ByNumber<int> &count, const ChanceBand &band, int without);

// A gap of at least g draws without a number has chance 0.75^g; the gaps between its
// appearances are geometric, P(g) = 1/4 · 0.75^g, so `appearances` gaps give the expected
// histogram (slot 99: 99 or more).
double chanceOfGapAtLeast(int g);
std::array<double, 100> expectedGapHistogram(int appearances);

// The longest of the current gaps, and its chance: for one number chosen in advance, and
// corrected for picking out the longest of the 80 (Holm's first step, as for the most unusual
// count): a gap of 28 draws has chance 0.00032 for one number, about 0.025 among 80.
struct LongestGap
{
    int number = 1;
    int gap = 0;
    double chance = 1, correctedChance = 1;
};
LongestGap longestGap(const ByNumber<int> &gaps);

// The draws since each number last came, newest first (the whole archive when never).
ByNumber<int> currentGaps(const DrawArchive &archive);

} // namespace vl
