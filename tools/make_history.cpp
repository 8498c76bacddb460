// Writes the synthetic built-in history: 1538 draws from November 8, 1992 that reproduce every
// documented fact about the shipped history (three fixed draws and the highest and lowest
// counts over the last 182, 91, 42, 21 and 7 draws) and are otherwise plain random draws.
// The generator is seeded with a constant, so a re-run writes the same file byte for byte.
//
//   make_history OUTPUT.csv

#include "archive/history_csv.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

using vl::DrawRecord;

constexpr int kDraws = 1538;
constexpr std::uint64_t kSeed = 0x564c4b454e4f1992; // fixed: the file must be reproducible

// SplitMix64: tiny, well mixed, and identical on every platform (unlike the standard
// library's distributions, whose results are implementation-defined).
class Rng
{
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }
    // Uniform 0..n-1 by rejection, without modulo bias.
    int below(int n)
    {
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % std::uint64_t(n);
        std::uint64_t v;
        do
            v = next();
        while (v >= limit);
        return int(v % std::uint64_t(n));
    }
    double unit() { return double(next() >> 11) * 0x1.0p-53; }

private:
    std::uint64_t m_state;
};

DrawRecord randomDraw(Rng &rng)
{
    std::array<std::uint8_t, 80> pool;
    for (int i = 0; i < 80; ++i)
        pool[i] = std::uint8_t(i + 1);
    for (int i = 0; i < 20; ++i)
        std::swap(pool[i], pool[i + rng.below(80 - i)]);
    DrawRecord draw;
    std::copy_n(pool.begin(), 20, draw.begin());
    std::sort(draw.begin(), draw.end());
    return draw;
}

constexpr DrawRecord kDraw0{5, 6, 18, 23, 25, 30, 32, 35, 37, 38, 40, 43, 44, 51, 55, 57, 60, 64, 78, 79};
constexpr DrawRecord kDraw1456{1, 3, 4, 6, 8, 12, 26, 31, 32, 37, 39, 41, 44, 56, 62, 63, 73, 74, 75, 79};
constexpr DrawRecord kDraw1537{1, 2, 3, 24, 25, 26, 27, 30, 32, 35, 36, 37, 39, 41, 59, 61, 65, 66, 75, 76};

// The documented counts over the last `length` draws.
struct WindowFacts
{
    int length, high, low;
};
constexpr std::array<WindowFacts, 5> kFacts{{{182, 61, 34}, {91, 33, 14}, {42, 19, 5}, {21, 11, 2}, {7, 4, 0}}};

using Counts = vl::ByNumber<int>;

// How far the counts of one window are from its facts; 0 when all hold. The six-month window
// also needs 73 alone at the top and exactly 29 and 72 at the bottom.
int penalty(const WindowFacts &facts, const Counts &c)
{
    int total = 0;
    if (facts.length == 182) {
        for (int n = 1; n <= 80; ++n) {
            if (n == 73)
                total += std::abs(c[n] - 61);
            else if (n == 29 || n == 72)
                total += std::abs(c[n] - 34);
            else
                total += std::max(0, c[n] - 60) + std::max(0, 35 - c[n]);
        }
        return total;
    }
    int high = 0, low = 1000;
    for (int n = 1; n <= 80; ++n) {
        total += std::max(0, c[n] - facts.high) + std::max(0, facts.low - c[n]);
        high = std::max(high, c[n]);
        low = std::min(low, c[n]);
    }
    return total + std::max(0, facts.high - high) + std::max(0, low - facts.low);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_history OUTPUT.csv\n");
        return 2;
    }
    Rng rng(kSeed);
    std::vector<DrawRecord> draws(kDraws);
    for (auto &draw : draws)
        draw = randomDraw(rng);
    draws[0] = kDraw0;
    draws[1456] = kDraw1456;
    draws[1537] = kDraw1537;

    const int firstRecent = kDraws - 182;
    std::array<Counts, 5> counts{};
    for (std::size_t w = 0; w < kFacts.size(); ++w)
        for (int d = kDraws - kFacts[w].length; d < kDraws; ++d)
            for (int number : draws[d])
                ++counts[w][number];
    std::array<int, 5> penalties;
    for (std::size_t w = 0; w < kFacts.size(); ++w)
        penalties[w] = penalty(kFacts[w], counts[w]);

    // Local search: replace one number of one free recent draw at a time, keeping changes
    // that do not move the counts further from the facts (and, rarely, one that does, so the
    // search cannot stall).
    long moves = 0;
    auto total = [&] { return penalties[0] + penalties[1] + penalties[2] + penalties[3] + penalties[4]; };
    while (total() > 0) {
        if (++moves > 50'000'000) {
            std::fprintf(stderr, "make_history: no history found\n");
            return 1;
        }
        const int d = firstRecent + rng.below(182 - 1); // the newest draw is fixed
        if (d == 1456)
            continue;
        const int k = rng.below(20);
        const int replacement = 1 + rng.below(80);
        DrawRecord &draw = draws[d];
        if (vl::containsNumber(draw, replacement))
            continue;
        const int old = draw[k];
        const int before = total();
        std::array<int, 5> saved = penalties;
        for (std::size_t w = 0; w < kFacts.size(); ++w) {
            if (d < kDraws - kFacts[w].length)
                continue;
            --counts[w][old];
            ++counts[w][replacement];
            penalties[w] = penalty(kFacts[w], counts[w]);
        }
        const int worse = total() - before;
        if (worse <= 0 || rng.unit() < std::exp(-4.0 * worse)) {
            draw[k] = std::uint8_t(replacement);
            std::sort(draw.begin(), draw.end());
            continue;
        }
        for (std::size_t w = 0; w < kFacts.size(); ++w) {
            if (d < kDraws - kFacts[w].length)
                continue;
            ++counts[w][old];
            --counts[w][replacement];
        }
        penalties = saved;
    }

    std::ofstream out(argv[1], std::ios::binary);
    out << vl::formatHistoryCsv(draws);
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_history: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
