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
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seed{std::uint32_t(ticks), std::uint32_t(std::uint64_t(ticks) >> 32)};
    std::mt19937 generator(seed);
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
