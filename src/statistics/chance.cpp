#include "statistics/chance.h"

#include "archive/draw_archive.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace vl {
namespace {

// The binomial probabilities of 0..n: the one at the mode from logarithms, the others from it
// by the ratio of neighbours, P(k + 1) / P(k) = (n − k)/(k + 1) · p/(1 − p), so that n of
// 32,767 takes microseconds and stays exact enough; the far tails fall to zero.
std::vector<double> binomialPmf(int n, double p)
{
    std::vector<double> pmf(std::size_t(n) + 1);
    const int mode = std::min(n, int(std::floor((n + 1) * p)));
    const double q = 1 - p;
    pmf[std::size_t(mode)] = std::exp(std::lgamma(n + 1.0) - std::lgamma(mode + 1.0) - std::lgamma(n - mode + 1.0)
                                      + mode * std::log(p) + (n - mode) * std::log1p(-p));
    for (int k = mode; k < n; ++k)
        pmf[std::size_t(k) + 1] = pmf[std::size_t(k)] * (n - k) / (k + 1) * p / q;
    for (int k = mode; k > 0; --k)
        pmf[std::size_t(k) - 1] = pmf[std::size_t(k)] * k / (n - k + 1) * q / p;
    return pmf;
}

// The two tails of every count k: P(count <= k) and P(count >= k), summed from the far ends
// inward, so that the band and the p-values read the very same sums.
struct Tails
{
    std::vector<double> atMost, atLeast;
};

Tails tailsOf(const std::vector<double> &pmf)
{
    const std::size_t n = pmf.size() - 1;
    Tails t{std::vector<double>(n + 1), std::vector<double>(n + 1)};
    double sum = 0;
    for (std::size_t k = 0; k <= n; ++k)
        t.atMost[k] = sum += pmf[k];
    sum = 0;
    for (std::size_t k = n + 1; k-- > 0;)
        t.atLeast[k] = sum += pmf[k];
    return t;
}

ChanceBand bandOf(const Tails &tails, int n, double p)
{
    ChanceBand band;
    band.trials = n;
    band.probability = p;
    band.expected = n * p;
    band.sd = std::sqrt(n * p * (1 - p));
    // The counts both of whose tails pass 2.5 %: lower the least, upper the greatest.
    band.lower = 0;
    while (band.lower < n && tails.atMost[std::size_t(band.lower)] <= 0.025)
        ++band.lower;
    band.upper = n;
    while (band.upper > band.lower && tails.atLeast[std::size_t(band.upper)] <= 0.025)
        --band.upper;
    band.outsideProbability = (band.lower > 0 ? tails.atMost[std::size_t(band.lower) - 1] : 0)
                              + (band.upper < n ? tails.atLeast[std::size_t(band.upper) + 1] : 0);
    return band;
}

} // namespace

std::pair<int, double> countsOutside(const ByNumber<int> &count, const ChanceBand &band, int without)
{
    int outside = 0, tested = 0;
    for (int n = 1; n <= 80; ++n) {
        if (n == without)
            continue;
        ++tested;
        outside += count[n] < band.lower || count[n] > band.upper;
    }
    return {outside, tested * band.outsideProbability};
}

ChanceBand chanceBand(int trials, double probability)
{
    return bandOf(tailsOf(binomialPmf(trials, probability)), trials, probability);
}

CountsAgainstChance countsAgainstChance(const ByNumber<int> &count, int trials, double probability, int without)
{
    CountsAgainstChance c;
    const Tails tails = tailsOf(binomialPmf(trials, probability));
    c.band = bandOf(tails, trials, probability);
    int tested = 0;
    double smallest = 2;
    for (int n = 1; n <= 80; ++n) {
        if (n == without)
            continue;
        ++tested;
        const auto k = std::size_t(std::clamp(count[n], 0, trials));
        c.z[n] = c.band.sd > 0 ? (count[n] - c.band.expected) / c.band.sd : 0;
        c.pValue[n] = std::min(1.0, 2 * std::min(tails.atMost[k], tails.atLeast[k]));
        if (c.pValue[n] < smallest) {
            smallest = c.pValue[n];
            c.mostUnusual = n;
        }
    }
    std::tie(c.outside, c.expectedOutside) = countsOutside(count, c.band, without);
    // Holm's first step, for the smallest of the p-values: times the numbers tested.
    c.correctedPValue = std::min(1.0, smallest * tested);
    return c;
}

double chanceOfGapAtLeast(int g)
{
    return std::pow(1 - kNumberChance, g);
}

std::array<double, 100> expectedGapHistogram(int appearances)
{
    std::array<double, 100> h{};
    for (int g = 0; g < 99; ++g)
        h[std::size_t(g)] = appearances * kNumberChance * chanceOfGapAtLeast(g);
    h[99] = appearances * chanceOfGapAtLeast(99);
    return h;
}

LongestGap longestGap(const ByNumber<int> &gaps)
{
    LongestGap longest;
    for (int n = 1; n <= 80; ++n)
        if (gaps[std::size_t(n)] > longest.gap) {
            longest.gap = gaps[std::size_t(n)];
            longest.number = n;
        }
    longest.chance = chanceOfGapAtLeast(longest.gap);
    longest.correctedChance = std::min(1.0, 80 * longest.chance);
    return longest;
}

ByNumber<int> currentGaps(const DrawArchive &archive)
{
    ByNumber<int> gaps{};
    ByNumber<bool> seen{};
    gaps.fill(archive.DrawCount());
    int found = 0;
    for (int d = archive.DrawCount() - 1; d >= 0 && found < 80; --d)
        for (const std::uint8_t n : archive.draw(d))
            if (!seen[n]) {
                seen[n] = true;
                gaps[n] = archive.DrawCount() - 1 - d;
                ++found;
            }
    return gaps;
}

} // namespace vl
