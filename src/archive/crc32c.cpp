#include "archive/crc32c.h"

#include "archive/processor_features.h"

#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vl {
namespace {

// Eight tables, so that eight bytes go through at once ("slicing by 8").
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr Tables makeTables()
{
    Tables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? (c >> 1) ^ 0x82F63B78u : c >> 1;
        t[0][i] = c;
    }
    for (std::uint32_t i = 0; i < 256; ++i)
        for (int s = 1; s < 8; ++s)
            t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    return t;
}

constexpr Tables kTables = makeTables();

// The CRC of A followed by B from the CRCs of each and B's length: B's CRC, and A's moved on
// by |B| zero bytes, a multiplication by x^(8|B|) modulo the polynomial (zlib's way).
std::uint32_t multiplyModulo(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t m = 1u << 31, product = 0;
    for (;;) {
        if (a & m) {
            product ^= b;
            if ((a & (m - 1)) == 0)
                break;
        }
        m >>= 1;
        b = b & 1 ? (b >> 1) ^ 0x82F63B78u : b >> 1;
    }
    return product;
}

std::uint32_t combine(std::uint32_t crcA, std::uint32_t crcB, std::size_t lengthB)
{
    std::uint32_t power = 1u << 31, square = 1u << 30; // x^0 and x^1, reflected
    for (std::size_t bits = lengthB * 8; bits; bits >>= 1) {
        if (bits & 1)
            power = multiplyModulo(square, power);
        square = multiplyModulo(square, square);
    }
    return multiplyModulo(power, crcA) ^ crcB;
}

#if defined(__x86_64__)
// The processor's own CRC-32C instruction (SSE 4.2), eight bytes at a time. It takes three
// cycles and can start one a cycle, so three parts of a long buffer run side by side and
// their CRCs are combined after.
__attribute__((target("sse4.2"))) std::uint32_t crc32cByInstruction(const std::uint8_t *p, std::size_t size,
                                                                    std::uint32_t crc)
{
    const auto word = [](const std::uint8_t *at) {
        std::uint64_t w;
        __builtin_memcpy(&w, at, 8);
        return w;
    };
    constexpr std::size_t kSideBySide = 4096;
    if (size >= kSideBySide) {
        const std::size_t part = size / 24 * 8; // three parts of whole words
        std::uint64_t a = ~crc, b = 0xFFFFFFFFu, c = 0xFFFFFFFFu;
        for (std::size_t i = 0; i < part; i += 8) {
            a = __builtin_ia32_crc32di(a, word(p + i));
            b = __builtin_ia32_crc32di(b, word(p + part + i));
            c = __builtin_ia32_crc32di(c, word(p + 2 * part + i));
        }
        crc = combine(combine(~std::uint32_t(a), ~std::uint32_t(b), part), ~std::uint32_t(c), part);
        p += 3 * part;
        size -= 3 * part;
    }
    std::uint64_t c = ~crc;
    for (; size >= 8; size -= 8, p += 8)
        c = __builtin_ia32_crc32di(c, word(p));
    auto c32 = std::uint32_t(c);
    for (; size > 0; --size, ++p)
        c32 = __builtin_ia32_crc32qi(c32, *p);
    return ~c32;
}

// Folding by carry-less products (AVX-512's VPCLMULQDQ), 256 bytes at a time. A 128-bit chunk
// of the message, its low half times x^(d+32) and its high half times x^(d-32) modulo the
// polynomial, leaves the CRC as it is when it is added to the chunk d bits further on; so the
// message folds onto its last chunks, which the CRC instruction then takes. The factors are
// bit-reflected, as the CRC's bits are, and moved up by one, as a reflected product is.
constexpr std::uint64_t foldFactor(int exponent)
{
    std::uint64_t remainder = 1;
    for (int i = 0; i < exponent; ++i) {
        remainder <<= 1;
        if (remainder >> 32)
            remainder ^= 0x11EDC6F41u; // the polynomial, x^32 and its lower terms
    }
    std::uint64_t reflected = 0;
    for (int bit = 0; bit < 32; ++bit)
        reflected |= (remainder >> bit & 1) << (31 - bit);
    return reflected << 1;
}

#define VL_FOLDING __attribute__((target("avx512f,vpclmulqdq,pclmul,sse4.2")))

// The factors that carry a chunk `kBits` further on, as one 128-bit lane and as four.
template <int kBits>
VL_FOLDING __m128i foldingBy()
{
    constexpr std::uint64_t low = foldFactor(kBits + 32), high = foldFactor(kBits - 32);
    return _mm_set_epi64x(std::int64_t(high), std::int64_t(low));
}

// (The zero-masked forms of the broadcast and the extraction: GCC 12 warns of the plain
// forms' undefined source.)
template <int kBits>
VL_FOLDING __m512i lanesFoldingBy()
{
    return _mm512_maskz_broadcast_i32x4(0xFFFF, foldingBy<kBits>());
}

// One 128-bit lane of four.
template <int kLane>
VL_FOLDING __m128i laneOf(__m512i lanes)
{
    return _mm512_maskz_extracti32x4_epi32(0xF, lanes, kLane);
}

VL_FOLDING __m128i fold(__m128i chunk, __m128i factors, __m128i onto)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(chunk, factors, 0x00),
                                       _mm_clmulepi64_si128(chunk, factors, 0x11)),
                         onto);
}

VL_FOLDING __m512i foldLanes(__m512i chunks, __m512i factors, __m512i onto)
{
    return _mm512_ternarylogic_epi64(_mm512_clmulepi64_epi128(chunks, factors, 0x00),
                                     _mm512_clmulepi64_epi128(chunks, factors, 0x11), onto, 0x96);
}

constexpr std::size_t kFoldedAtOnce = 256;

VL_FOLDING std::uint32_t crc32cByFolding(const std::uint8_t *p, std::size_t size, std::uint32_t crc)
{
    // Four registers, each a chain of folds of its own; named, not an array, which GCC keeps
    // on the stack and reads and writes at every fold. The CRC so far enters as the message's
    // first 32 bits; from there on the folds start from zero, as the CRC instruction does at
    // the end.
    const auto at = [&](std::ptrdiff_t k) VL_FOLDING { return _mm512_loadu_si512(p + 64 * k); };
    __m512i a = _mm512_xor_si512(at(0), _mm512_zextsi128_si512(_mm_cvtsi32_si128(int(~crc)))), b = at(1), c = at(2),
            d = at(3);
    p += kFoldedAtOnce;
    size -= kFoldedAtOnce;
    const __m512i by2048 = lanesFoldingBy<2048>();
    for (; size >= kFoldedAtOnce; p += kFoldedAtOnce, size -= kFoldedAtOnce) {
        a = foldLanes(a, by2048, at(0));
        b = foldLanes(b, by2048, at(1));
        c = foldLanes(c, by2048, at(2));
        d = foldLanes(d, by2048, at(3));
    }
    // The four registers onto the last, then 64 bytes at a time; its four chunks onto the
    // last, then 16 bytes at a time.
    __m512i last = foldLanes(a, lanesFoldingBy<1536>(),
                             foldLanes(b, lanesFoldingBy<1024>(), foldLanes(c, lanesFoldingBy<512>(), d)));
    for (; size >= 64; p += 64, size -= 64)
        last = foldLanes(last, lanesFoldingBy<512>(), _mm512_loadu_si512(p));
    __m128i chunk =
        fold(laneOf<0>(last), foldingBy<384>(),
             fold(laneOf<1>(last), foldingBy<256>(), fold(laneOf<2>(last), foldingBy<128>(), laneOf<3>(last))));
    for (; size >= 16; p += 16, size -= 16)
        chunk = fold(chunk, foldingBy<128>(), _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
    std::uint64_t state = _mm_crc32_u64(0, std::uint64_t(_mm_cvtsi128_si64(chunk)));
    state = _mm_crc32_u64(state, std::uint64_t(_mm_extract_epi64(chunk, 1)));
    return crc32cByInstruction(p, size, ~std::uint32_t(state));
}
#undef VL_FOLDING
#endif

std::uint32_t crc32cByTable(const std::uint8_t *p, std::size_t size, std::uint32_t crc)
{
    crc = ~crc;
    for (; size >= 8; size -= 8, p += 8) {
        const std::uint32_t low =
            crc
            ^ (std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
        crc = kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^ kTables[5][(low >> 16) & 0xFF]
              ^ kTables[4][low >> 24] ^ kTables[3][p[4]] ^ kTables[2][p[5]] ^ kTables[1][p[6]] ^ kTables[0][p[7]];
    }
    for (; size > 0; --size, ++p)
        crc = (crc >> 8) ^ kTables[0][(crc ^ *p) & 0xFF];
    return ~crc;
}

#if defined(__x86_64__)
// What the processor offers, asked at the first CRC (not while the program's statics are made).
bool hasInstruction()
{
    static const bool has = CPU_FEATURE_ACTIVE(SSE4_2);
    return has;
}

bool hasFolding()
{
    static const bool has = hasInstruction() && CPU_FEATURE_ACTIVE(PCLMULQDQ) && CPU_FEATURE_ACTIVE(AVX512F)
                            && CPU_FEATURE_ACTIVE(VPCLMULQDQ);
    return has;
}
#endif

} // namespace

std::uint32_t crc32c(const void *data, std::size_t size, std::uint32_t crc)
{
    const auto *p = static_cast<const std::uint8_t *>(data);
#if defined(__x86_64__)
    if (hasFolding() && size >= kFoldedAtOnce)
        return crc32cByFolding(p, size, crc);
    if (hasInstruction())
        return crc32cByInstruction(p, size, crc);
#endif
    return crc32cByTable(p, size, crc);
}

std::vector<std::uint32_t> crc32cByEachMethod(const void *data, std::size_t size, std::uint32_t crc)
{
    const auto *p = static_cast<const std::uint8_t *>(data);
    std::vector<std::uint32_t> crcs{crc32cByTable(p, size, crc)};
#if defined(__x86_64__)
    if (hasInstruction())
        crcs.push_back(crc32cByInstruction(p, size, crc));
    if (hasFolding() && size >= kFoldedAtOnce)
        crcs.push_back(crc32cByFolding(p, size, crc));
#endif
    return crcs;
}

} // namespace vl
