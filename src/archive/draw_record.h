#pragma once

#include <array>
#include <cstdint>
#include <cstring>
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

// The same as a == b, by three loads of each record where == calls memcmp: for the tens of
// thousands of records an import holds to the stored ones.
inline bool sameNumbers(const DrawRecord &a, const DrawRecord &b)
{
    static_assert(kNumbersPerDraw == 8 + 8 + 4);
    std::uint64_t a0 = 0, a1 = 0, b0 = 0, b1 = 0;
    std::uint32_t a2 = 0, b2 = 0;
    std::memcpy(&a0, a.data(), 8);
    std::memcpy(&a1, a.data() + 8, 8);
    std::memcpy(&a2, a.data() + 16, 4);
    std::memcpy(&b0, b.data(), 8);
    std::memcpy(&b1, b.data() + 8, 8);
    std::memcpy(&b2, b.data() + 16, 4);
    return ((a0 ^ b0) | (a1 ^ b1) | (a2 ^ b2)) == 0;
}

// True when `number` is one of the record's bytes.
bool containsNumber(const DrawRecord &record, int number);

} // namespace vl
