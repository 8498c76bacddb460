#include "analysis/random_pick.h"

#include <algorithm>
#include <chrono>

namespace vl {

void pickRandomNumbers(RandomPick &pick, int k, std::mt19937 &generator)
{
    std::uniform_int_distribution<int> number(0, 79);
    // A new number differs from the ones drawn before it and from the kept ones at k..9, so
    // that the ten shown are always distinct.
    const auto taken = [&](int p, int v) {
        return std::find(pick.begin(), pick.begin() + p, v) != pick.begin() + p
               || std::find(pick.begin() + k, pick.end(), v) != pick.end();
    };
    for (int p = 0; p < k; ++p) {
        int v;
        do
            v = number(generator) + 1;
        while (taken(p, v));
        pick[p] = std::uint8_t(v);
    }
}

void GenerateRandomPick(RandomPick &pick, int k)
{
    // Both halves of the clock folded into the one seed word: a seed sequence spread over the
    // generator's whole state costs more than the pick itself, at every click.
    const auto ticks = std::uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::mt19937 generator(std::uint32_t(ticks ^ (ticks >> 32)));
    pickRandomNumbers(pick, k, generator);
}

void sortPick(RandomPick &pick, int pickCount)
{
    for (int i = 0; i < pickCount; ++i)
        for (int j = i + 1; j < pickCount; ++j)
            if (pick[j] < pick[i])
                std::swap(pick[i], pick[j]);
}

} // namespace vl
