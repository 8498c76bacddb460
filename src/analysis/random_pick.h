#pragma once

#include <array>
#include <cstdint>
#include <random>

namespace vl {

using RandomPick = std::array<std::uint8_t, 10>;

// Writes k (1..10) distinct uniform numbers 1..80 into positions 0..k-1, none of them equal to
// a kept one: positions k..9 keep their values, and the ten stay distinct.
void pickRandomNumbers(RandomPick &pick, int k, std::mt19937 &generator);

// The same, with a generator seeded afresh from a high-resolution clock, so two generations
// within one second still differ.
void GenerateRandomPick(RandomPick &pick, int k);

// Sorts positions 0..pickCount-1 of the pick in place (the display shows them ascending).
void sortPick(RandomPick &pick, int pickCount);

} // namespace vl
