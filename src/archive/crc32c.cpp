#include "archive/crc32c.h"

#include <array>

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

} // namespace

std::uint32_t crc32c(const void *data, std::size_t size, std::uint32_t crc)
{
    const auto *p = static_cast<const std::uint8_t *>(data);
#if defined(__x86_64__)
    static const bool hasInstruction = __builtin_cpu_supports("sse4.2");
    if (hasInstruction)
        return crc32cByInstruction(p, size, crc);
#endif
    return crc32cByTable(p, size, crc);
}

} // namespace vl
