#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vl {

constexpr int kNumbersPerDraw = 20;
constexpr int kHighestNumber = 80;
constexpr int kRingSize = 182;            // draws held by the `RecentRing`
constexpr int kEntrySlot = kRingSize + 1; // `EntryBuffer` record of the next, unsaved draw
constexpr int kMaxDrawCount = 32767;      // `DrawIndex` is signed 16-bit

// The 20 numbers of one draw, ascending; in the `EntryBuffer` a 0 byte is an empty position.
using DrawRecord = std::array<std::uint8_t, kNumbersPerDraw>;
static_assert(sizeof(DrawRecord) == kNumbersPerDraw);

using DrawIndex = std::int16_t;

// A value for each number 1..80, by the number; slot 0 is no number's.
template <typename T>
using ByNumber = std::array<T, kHighestNumber + 1>;

// True when the record holds 20 distinct numbers 1..80 in strictly ascending order.
bool isCompleteDraw(const DrawRecord &record);

// The first of `count` records that is not a complete draw, or -1: the same check, a record
// at a time without a branch per byte, for the tens of thousands of a store file.
long firstIncompleteDraw(const DrawRecord *records, long count);

// The same by each method this processor runs, for the tests to hold them to one another.
std::vector<long> firstIncompleteDrawByEachMethod(const DrawRecord *records, long count);

// True when `number` is one of the record's bytes.
bool containsNumber(const DrawRecord &record, int number);

} // namespace vl
