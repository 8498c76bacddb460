#include "archive/draw_record.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>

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

long firstIncompleteDraw(const DrawRecord *records, long count)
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
