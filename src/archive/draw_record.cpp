#include "archive/draw_record.h"

#include "archive/processor_features.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>

namespace vl {

bool isCompleteDraw(const DrawRecord &record)
{
    int previous = 0;
    for (std::uint8_t number : record) {
        if (number <= previous || number > kHighestNumber)
            return false;
        previous = number;
    }
    return true;
}

namespace {

// A record at a time.
long firstIncompleteEach(const DrawRecord *records, long count)
{
#if defined(__SSE2__)
    // Strictly ascending, compared as signed bytes: pairs 0..15 from the loads at bytes 0 and 1,
    // pairs 3..18 from those at 3 and 4, all inside the record. With the first number 1..80
    // every later one is then positive too, so the signed order is the true one, and the last
    // number at most 80 bounds them all.
    for (long r = 0; r < count; ++r) {
        const auto *p = reinterpret_cast<const char *>(records[r].data());
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 1));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 3));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 4));
        const int rising = _mm_movemask_epi8(_mm_and_si128(_mm_cmpgt_epi8(b, a), _mm_cmpgt_epi8(d, c)));
        const auto first = std::uint8_t(p[0]), last = std::uint8_t(p[kNumbersPerDraw - 1]);
        if ((rising != 0xFFFF) | (first < 1) | (first > kHighestNumber) | (last > kHighestNumber))
            return r;
    }
    return -1;
#else
    for (long r = 0; r < count; ++r)
        if (!isCompleteDraw(records[r]))
            return r;
    return -1;
#endif
}

#if defined(__x86_64__)
// Sixteen records, 320 bytes, at a time as five runs of 64 (AVX-512): each byte smaller than
// the next, or at most 80 where a record ends, and none 0; the rising bytes of a record then
// all lie in 1..80. A block that fails is looked at a record at a time, for the first that
// does.
constexpr long kRecordsAtOnce = 16;
constexpr int kRuns = kRecordsAtOnce * kNumbersPerDraw / 64;

// Bit i of run k: byte 64k + i ends a record, and the byte after it starts the next.
constexpr std::array<std::uint64_t, kRuns> kRecordEnds = [] {
    std::array<std::uint64_t, kRuns> ends{};
    for (int byte = 0; byte < kRuns * 64; ++byte)
        if (byte % kNumbersPerDraw == kNumbersPerDraw - 1)
            ends[std::size_t(byte / 64)] |= std::uint64_t(1) << (byte % 64);
    return ends;
}();

__attribute__((target("avx512bw"))) long firstIncompleteByBlocks(const DrawRecord *records, long count)
{
    const __m512i one = _mm512_set1_epi8(1), highest = _mm512_set1_epi8(kHighestNumber);
    long r = 0;
    // Each run compares its bytes with the ones after them, so the last block stops short of
    // the end: the records after it go one at a time.
    for (; r + kRecordsAtOnce < count; r += kRecordsAtOnce) {
        const auto *p = reinterpret_cast<const char *>(records[r].data());
        // The vector operations alone, no mask carried from run to run: what each byte stands
        // above the most it may be, and the least byte.
        __m512i over = _mm512_setzero_si512(), least = _mm512_set1_epi8(-1);
#pragma GCC unroll 5
        for (std::ptrdiff_t k = 0; k < kRuns; ++k) {
            const __m512i bytes = _mm512_loadu_si512(p + 64 * k);
            const __m512i next = _mm512_loadu_si512(p + 64 * k + 1);
            const __m512i most =
                _mm512_mask_mov_epi8(_mm512_subs_epu8(next, one), kRecordEnds[std::size_t(k)], highest);
            over = _mm512_or_si512(over, _mm512_subs_epu8(bytes, most));
            least = _mm512_min_epu8(least, bytes);
        }
        if (_mm512_test_epi8_mask(over, over) | _mm512_testn_epi8_mask(least, least))
            if (const long d = firstIncompleteEach(records + r, kRecordsAtOnce); d >= 0)
                return r + d;
    }
    const long d = firstIncompleteEach(records + r, count - r);
    return d < 0 ? -1 : r + d;
}

bool hasBlocks()
{
    static const bool has = CPU_FEATURE_ACTIVE(AVX512BW);
    return has;
}
#endif

} // namespace

long firstIncompleteDraw(const DrawRecord *records, long count)
{
#if defined(__x86_64__)
    if (hasBlocks())
        return firstIncompleteByBlocks(records, count);
#endif
    return firstIncompleteEach(records, count);
}

std::vector<long> firstIncompleteDrawByEachMethod(const DrawRecord *records, long count)
{
    std::vector<long> found{firstIncompleteEach(records, count)};
#if defined(__x86_64__)
    if (hasBlocks())
        found.push_back(firstIncompleteByBlocks(records, count));
#endif
    return found;
}

bool containsNumber(const DrawRecord &record, int number)
{
    if (number < 0 || number > 255) // no byte holds it
        return false;
#if defined(__SSE2__)
    // Bytes 0..15 and 4..19 against the number: two compares, where a search takes up to twenty;
    // the views ask this of every stored draw.
    const auto *p = reinterpret_cast<const char *>(record.data());
    const __m128i wanted = _mm_set1_epi8(char(number));
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + kNumbersPerDraw - 16));
    return _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(low, wanted), _mm_cmpeq_epi8(high, wanted))) != 0;
#else
    return std::find(record.begin(), record.end(), number) != record.end();
#endif
}

} // namespace vl
