/*
 * Holds the arithmetic of pure chance for the counts and gaps of numbers. One binomial table
 * serves both the 95 % band and the p-values, so the two rest on the same probabilities. The
 * overlay only places a finished comparison on a chart's rows. The gap functions use the geometric
 * law instead, and currentGaps reads the real gaps from the archive.
 */
#include "analysis/chance.h"

#include "archive/draw_archive.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace vl {
namespace {

// The binomial probabilities of 0..n, from logarithms so that n of 32,767 stays exact enough.
std::vector<double> binomialPmf(int n, double p)
{
    // p must lie strictly between 0 and 1: at either end a logarithm is infinite, and its product
    // with 0 isn't a number. With n = 0 the table is the single value 1.
    std::vector<double> pmf(std::size_t(n) + 1);
    const double logP = std::log(p), logQ = std::log1p(-p), logN = std::lgamma(n + 1.0);
    for (int k = 0; k <= n; ++k)
        pmf[std::size_t(k)] = std::exp(logN - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) + k * logP + (n - k) * logQ);
    return pmf;
}

ChanceBand bandOf(const std::vector<double> &pmf, int n, double p)
{
    ChanceBand band;
    band.trials = n;
    band.probability = p;
    band.expected = n * p;
    band.sd = std::sqrt(n * p * (1 - p));
    // lower: the least count whose lower tail below it is at most 2.5 %; upper likewise above.
    double below = 0;
    // For 10 trials at 0.5, counts 0 and 1 add up to 0.011 and adding count 2 would give 0.055, so
    // lower is 2. By symmetry upper is 8, and 0.021 lies outside.
    band.lower = 0;
    while (band.lower < n && below + pmf[std::size_t(band.lower)] <= 0.025)
        below += pmf[std::size_t(band.lower++)];
    double above = 0;
    band.upper = n;
    // Stopping at lower keeps the limits from crossing.
    while (band.upper > band.lower && above + pmf[std::size_t(band.upper)] <= 0.025)
        above += pmf[std::size_t(band.upper--)];
    band.outsideProbability = below + above;
    return band;
}

} // namespace

ChanceBand chanceBand(int trials, double probability)
{
    return bandOf(binomialPmf(trials, probability), trials, probability);
}

CountsAgainstChance countsAgainstChance(const std::array<int, 81> &count, int trials, double probability, int without)
{
    CountsAgainstChance c;
    const std::vector<double> pmf = binomialPmf(trials, probability);
    c.band = bandOf(pmf, trials, probability);
    // Two-sided p-values by likelihood: the probability of every count no likelier than this
    // one. Sorted once, so that each number's sum is a search.
    std::vector<double> sorted = pmf;
    std::sort(sorted.begin(), sorted.end());
    // cumulative[i] is the sum of the i smallest probabilities, so a search position is also the
    // index of its sum.
    std::vector<double> cumulative(sorted.size() + 1, 0);
    for (std::size_t i = 0; i < sorted.size(); ++i)
        cumulative[i + 1] = cumulative[i] + sorted[i];
    int tested = 0;
    // Above every p-value, so the first number tested always replaces it; on a tie the lower
    // number stays.
    double smallest = 2;
    for (int n = 1; n <= 80; ++n) {
        if (n == without)
            continue;
        ++tested;
        // Clamped only to index the table; the z-score and the outside test use the count as
        // given.
        const int k = std::clamp(count[n], 0, trials);
        c.z[n] = c.band.sd > 0 ? (count[n] - c.band.expected) / c.band.sd : 0;
        // The small margin takes in counts that are equally likely but differ by rounding. For 10
        // trials at 0.5, count 2 must also take in count 8: 0, 1, 2, 8, 9 and 10 together give
        // 0.109.
        const double likelihood = pmf[std::size_t(k)] * (1 + 1e-7);
        const auto upTo = std::upper_bound(sorted.begin(), sorted.end(), likelihood) - sorted.begin();
        c.pValue[n] = std::min(1.0, cumulative[std::size_t(upTo)]);
        c.outside += count[n] < c.band.lower || count[n] > c.band.upper;
        if (c.pValue[n] < smallest) {
            smallest = c.pValue[n];
            c.mostUnusual = n;
        }
    }
    c.expectedOutside = tested * c.band.outsideProbability;
    // Holm's first step, for the smallest of the p-values: times the numbers tested.
    c.correctedPValue = std::min(1.0, smallest * tested);
    return c;
}

ChanceOverlay chanceOverlay(CountsAgainstChance counts, const std::function<int(double count)> &rowOf,
                            int top, int bottom)
{
    ChanceOverlay overlay;
    overlay.counts = std::move(counts);
    const ChanceBand &band = overlay.counts.band;
    for (const auto &[count, dotted] : {std::pair{double(band.lower), true}, {band.expected, false},
                                       {double(band.upper), true}}) {
        const int y = rowOf(count);
        if (y >= top && y <= bottom)
            overlay.rules.push_back({y, dotted});
    }
    char text[96];
    std::snprintf(text, sizeof text, "%d outside the chance band; chance alone: %.1f", overlay.counts.outside,
                  overlay.counts.expectedOutside);
    overlay.text = text;
    return overlay;
}

double chanceOfGapAtLeast(int g)
{
    // The chance that g draws in a row miss the number; 1 for g = 0.
    return std::pow(1 - kNumberChance, g);
}

std::array<double, 100> expectedGapHistogram(int appearances)
{
    std::array<double, 100> h{};
    for (int g = 0; g < 99; ++g)
        h[std::size_t(g)] = appearances * kNumberChance * chanceOfGapAtLeast(g);
    // The last slot gathers all gaps of 99 or more, so the histogram adds up to `appearances`.
    h[99] = appearances * chanceOfGapAtLeast(99);
    return h;
}

std::array<int, 81> currentGaps(const DrawArchive &archive)
{
    std::array<int, 81> gaps{};
    std::array<bool, 81> seen{};
    // A number never drawn keeps this value, the whole length of the history.
    gaps.fill(archive.DrawCount());
    int found = 0;
    // Walks back from the newest draw, so the first sighting of a number is its latest; the walk
    // ends once all 80 are found. In 100 draws, a number last seen at index 97 has gap 2.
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
