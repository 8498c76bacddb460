#include "statistics/chance.h"

#include "archive/draw_archive.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace vl {
namespace {

// The binomial probabilities of 0..n that are not zero, those of first, first + 1, ...: the one
// at the mode from logarithms, the others from it by the ratio of neighbours,
// P(k + 1) / P(k) = (n − k)/(k + 1) · p/(1 − p), so that n of 32,767 takes microseconds and
// stays exact enough. The far tails fall to zero, and every term past one that does is zero
// too: at 32,767 trials all but about 6,000, which are left out.
struct Terms
{
    int first = 0;
    std::vector<double> probabilities;
};

Terms binomialTerms(int n, double p)
{
    const int mode = std::min(n, int(std::floor((n + 1) * p)));
    const double q = 1 - p;
    const double atMode = std::exp(std::lgamma(n + 1.0) - std::lgamma(mode + 1.0) - std::lgamma(n - mode + 1.0)
                                   + mode * std::log(p) + (n - mode) * std::log1p(-p));
    // From the mode up, and from below it down; each walk stops with its first zero.
    std::vector<double> above{atMode}, below;
    for (int k = mode; k < n && above.back() != 0; ++k)
        above.push_back(above.back() * (n - k) / (k + 1) * p / q);
    double term = atMode;
    for (int k = mode; k > 0 && term != 0; --k)
        below.push_back(term = term * k / (n - k + 1) * q / p);
    for (std::vector<double> *walk : {&above, &below})
        if (!walk->empty() && walk->back() == 0)
            walk->pop_back();
    Terms terms{mode - int(below.size()), std::vector<double>(below.rbegin(), below.rend())};
    terms.probabilities.insert(terms.probabilities.end(), above.begin(), above.end());
    return terms;
}

// The two tails of every count k: P(count <= k) and P(count >= k), summed from the far ends
// inward, so that the band and the p-values read the very same sums. Kept for the terms that
// are not zero: before them the lower tail is zero and the upper one their whole, after them
// the other way round.
struct Tails
{
    int first = 0;
    std::vector<double> upTo, from; // atMost and atLeast of first, first + 1, ...

    double atMost(int k) const
    {
        const long i = long(k) - first;
        return i < 0 || upTo.empty() ? 0 : upTo[std::size_t(std::min(i, long(upTo.size()) - 1))];
    }
    double atLeast(int k) const
    {
        const long i = long(k) - first;
        return i >= long(from.size()) ? 0 : from[std::size_t(std::max(i, 0L))];
    }
};

Tails tailsOf(const Terms &terms)
{
    const std::vector<double> &p = terms.probabilities;
    Tails t{terms.first, std::vector<double>(p.size()), std::vector<double>(p.size())};
    double sum = 0;
    for (std::size_t k = 0; k < p.size(); ++k)
        t.upTo[k] = sum += p[k];
    sum = 0;
    for (std::size_t k = p.size(); k-- > 0;)
        t.from[k] = sum += p[k];
    return t;
}

ChanceBand bandOf(const Tails &tails, int n, double p)
{
    ChanceBand band;
    band.trials = n;
    band.probability = p;
    band.expected = n * p;
    band.sd = std::sqrt(n * p * (1 - p));
    // The counts both of whose tails pass 2.5 %: lower the least, upper the greatest. Neither
    // is outside the terms, where the tail it reads is zero.
    band.lower = std::min(tails.first, n);
    while (band.lower < n && tails.atMost(band.lower) <= 0.025)
        ++band.lower;
    band.upper = std::clamp(tails.first + int(tails.from.size()) - 1, band.lower, n);
    while (band.upper > band.lower && tails.atLeast(band.upper) <= 0.025)
        --band.upper;
    band.outsideProbability =
        (band.lower > 0 ? tails.atMost(band.lower - 1) : 0) + (band.upper < n ? tails.atLeast(band.upper + 1) : 0);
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
    return bandOf(tailsOf(binomialTerms(trials, probability)), trials, probability);
}

CountsAgainstChance countsAgainstChance(const ByNumber<int> &count, int trials, double probability, int without)
{
    CountsAgainstChance c;
    const Tails tails = tailsOf(binomialTerms(trials, probability));
    c.band = bandOf(tails, trials, probability);
    int tested = 0;
    double smallest = 2;
    for (int n = 1; n <= 80; ++n) {
        if (n == without)
            continue;
        ++tested;
        const int k = std::clamp(count[n], 0, trials);
        c.z[n] = c.band.sd > 0 ? (count[n] - c.band.expected) / c.band.sd : 0;
        c.pValue[n] = std::min(1.0, 2 * std::min(tails.atMost(k), tails.atLeast(k)));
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
