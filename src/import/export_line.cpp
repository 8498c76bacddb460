#include "import/export_line.h"

#include "archive/calendar.h"
#include "archive/processor_features.h"
#include "import/dates.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vl::import {
namespace {

// The numbers after the date: 20 of one or two digits, one comma between each two, ascending,
// 1..80, and nothing else.
bool readNumbersEach(std::string_view numbers, DrawRecord &record)
{
    const char *p = numbers.data(), *const end = p + numbers.size();
    int previous = 0;
    for (int k = 0; k < kNumbersPerDraw; ++k) {
        if (p == end || unsigned(*p - '0') > 9)
            return false;
        int value = *p++ - '0';
        if (p != end && unsigned(*p - '0') <= 9)
            value = 10 * value + (*p++ - '0');
        if (value <= previous || value > kHighestNumber)
            return false; // out of range, repeated or not ascending: the general path says which
        record[std::size_t(k)] = std::uint8_t(value);
        previous = value;
        if (k + 1 < kNumbersPerDraw && (p == end || *p++ != ','))
            return false;
    }
    return p == end;
}

#if defined(__x86_64__)
// The same, the whole text in one vector register: masks tell the digits and the commas and
// check the fields' shape, each field's value is its last digit plus ten times the byte before
// it where that is a digit, and the last digits' values are packed into the record's 20 bytes.
// `numbers` follows the comma after the date, so the byte before it may be read.
__attribute__((target("avx512bw,avx512vbmi,avx512vbmi2,popcnt"))) bool readNumbersByVector(std::string_view numbers,
                                                                                           DrawRecord &record)
{
    constexpr std::size_t kShortest = 2 * kNumbersPerDraw - 1, kLongest = 3 * kNumbersPerDraw - 1;
    const std::size_t size = numbers.size();
    if (size < kShortest || size > kLongest)
        return false;
    const __mmask64 inText = (std::uint64_t(1) << size) - 1;
    const __m512i zero = _mm512_set1_epi8('0');
    const __m512i bytes = _mm512_maskz_loadu_epi8(inText, numbers.data());
    const __m512i before = _mm512_maskz_loadu_epi8(inText, numbers.data() - 1);
    const __m512i units = _mm512_sub_epi8(bytes, zero);
    const __mmask64 digits = _mm512_mask_cmple_epu8_mask(inText, units, _mm512_set1_epi8(9));
    const __mmask64 commas = _mm512_mask_cmpeq_epi8_mask(inText, bytes, _mm512_set1_epi8(','));
    const __mmask64 lastDigits = digits & ~(digits >> 1);
    // Nothing but digits and commas, a digit first and last, no two commas together and no
    // three digits: with 19 commas, 20 fields of one or two digits.
    if ((digits | commas) != inText || !(digits & 1) || !(digits >> (size - 1) & 1) || (commas & commas >> 1)
        || (digits & digits >> 1 & digits >> 2) || _mm_popcnt_u64(commas) != kNumbersPerDraw - 1)
        return false;
    const __m512i tens = _mm512_maskz_sub_epi8(digits << 1, before, zero);
    const __m512i twice = _mm512_add_epi8(tens, tens), eightTimes = _mm512_slli_epi16(twice, 2);
    const __m512i values =
        _mm512_maskz_compress_epi8(lastDigits, _mm512_add_epi8(units, _mm512_add_epi8(twice, eightTimes)));
    // Each value above the one before it (the first above 0) and at most 80.
    const __m512i previousIndex =
        _mm512_set_epi8(62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39,
                        38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15,
                        14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0);
    const __m512i previous = _mm512_maskz_permutexvar_epi8(~__mmask64(1), previousIndex, values);
    constexpr __mmask64 kDraw = (std::uint64_t(1) << kNumbersPerDraw) - 1;
    if ((_mm512_mask_cmpgt_epu8_mask(kDraw, values, previous)
         & _mm512_mask_cmple_epu8_mask(kDraw, values, _mm512_set1_epi8(kHighestNumber)))
        != kDraw)
        return false;
    _mm512_mask_storeu_epi8(record.data(), kDraw, values);
    return true;
}

bool hasVectorRead()
{
    static const bool has = CPU_FEATURE_ACTIVE(AVX512BW) && CPU_FEATURE_ACTIVE(AVX512_VBMI)
                            && CPU_FEATURE_ACTIVE(AVX512_VBMI2) && CPU_FEATURE_ACTIVE(POPCNT);
    return has;
}
#endif

constexpr std::size_t kDateLength = 11; // "YYYY-MM-DD,"

bool readNumbers(std::string_view numbers, DrawRecord &record)
{
#if defined(__x86_64__)
    if (hasVectorRead())
        return readNumbersByVector(numbers, record);
#endif
    return readNumbersEach(numbers, record);
}

} // namespace

// The date that starts the line, as a civil day, or false.
bool ExportLineReader::readDate(std::string_view line, long &day)
{
    if (line.size() < kDateLength)
        return false;
    // The digits' values, 0..9 or larger, checked at once by the largest: a branch for each
    // took a tenth of an import.
    const auto digit = [&](std::size_t i) { return unsigned(static_cast<unsigned char>(line[i])) - '0'; };
    const unsigned y0 = digit(0), y1 = digit(1), y2 = digit(2), y3 = digit(3);
    const unsigned m0 = digit(5), m1 = digit(6), d0 = digit(8), d1 = digit(9);
    const unsigned largest =
        std::max(std::max(std::max(y0, y1), std::max(y2, y3)), std::max(std::max(m0, m1), std::max(d0, d1)));
    if (largest > 9 || line[4] != '-' || line[7] != '-' || line[kDateLength - 1] != ',')
        return false;
    const int year = int(1000 * y0 + 100 * y1 + 10 * y2 + y3), month = int(10 * m0 + m1);
    const int dayOfMonth = int(10 * d0 + d1);
    if (year != m_year || month != m_month) {
        if (month < 1 || month > 12 || year < kEarliestYear || year > kLatestYear)
            return false;
        m_year = year;
        m_month = month;
        m_monthLength = monthLength(month, year);
        m_monthStart = civilDay(year, month, 1);
    }
    if (dayOfMonth < 1 || dayOfMonth > m_monthLength)
        return false;
    day = m_monthStart + dayOfMonth - 1;
    return true;
}

bool ExportLineReader::read(std::string_view line, long &day, DrawRecord &record)
{
    long read = 0;
    if (!readDate(line, read) || !readNumbers(line.substr(kDateLength), record))
        return false;
    day = read;
    return true;
}

std::vector<ExportLineReader::Read> ExportLineReader::readByEachMethod(std::string_view line)
{
    std::vector<Read> reads;
    const auto readBy = [&](auto method) {
        Read read;
        read.taken = readDate(line, read.day) && method(line.substr(kDateLength), read.record);
        reads.push_back(read);
    };
    readBy(readNumbersEach);
#if defined(__x86_64__)
    if (hasVectorRead())
        readBy(readNumbersByVector);
#endif
    return reads;
}

} // namespace vl::import
