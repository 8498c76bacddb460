/*
 * Turns the bytes of a text into characters and writes them as UTF-8, for names and messages. The
 * 8-bit encodings go through tables of their upper 128 bytes, while UTF-8 is decoded and checked
 * by hand. Both paths meet in forEachCharacter, which utf8Text and quotedField share; they differ
 * in how they write a byte that stands for no character. The encoding is the caller's to give:
 * isValidUtf8 and likelyEightBitEncoding supply what is needed to choose it.
 */
#include "import/text_encoding.h"

#include <QChar>

#include <array>
#include <cstdio>

namespace vl::import {
namespace {

// The characters of the bytes 0x80..0xFF; 0 where a byte stands for none.
using HighHalf = std::array<char16_t, 128>;

// Indexed by the byte minus 0x80, so position is meaning: an entry left out would shift all later
// ones and leave a 0 at the end without a compile error.
constexpr HighHalf kWindows1250 = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

constexpr HighHalf kWindows1251 = {
    0x0402,
    0x0403,
    0x201A,
    0x0453,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x20AC,
    0x2030,
    0x0409,
    0x2039,
    0x040A,
    0x040C,
    0x040B,
    0x040F,
    0x0452,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0,
    0x2122,
    0x0459,
    0x203A,
    0x045A,
    0x045C,
    0x045B,
    0x045F,
    0x00A0,
    0x040E,
    0x045E,
    0x0408,
    0x00A4,
    0x0490,
    0x00A6,
    0x00A7,
    0x0401,
    0x00A9,
    0x0404,
    0x00AB,
    0x00AC,
    0x00AD,
    0x00AE,
    0x0407,
    0x00B0,
    0x00B1,
    0x0406,
    0x0456,
    0x0491,
    0x00B5,
    0x00B6,
    0x00B7,
    0x0451,
    0x2116,
    0x0454,
    0x00BB,
    0x0458,
    0x0405,
    0x0455,
    0x0457,
    // 0xC0..0xFF: А..Я, а..я
    0x0410,
    0x0411,
    0x0412,
    0x0413,
    0x0414,
    0x0415,
    0x0416,
    0x0417,
    0x0418,
    0x0419,
    0x041A,
    0x041B,
    0x041C,
    0x041D,
    0x041E,
    0x041F,
    0x0420,
    0x0421,
    0x0422,
    0x0423,
    0x0424,
    0x0425,
    0x0426,
    0x0427,
    0x0428,
    0x0429,
    0x042A,
    0x042B,
    0x042C,
    0x042D,
    0x042E,
    0x042F,
    0x0430,
    0x0431,
    0x0432,
    0x0433,
    0x0434,
    0x0435,
    0x0436,
    0x0437,
    0x0438,
    0x0439,
    0x043A,
    0x043B,
    0x043C,
    0x043D,
    0x043E,
    0x043F,
    0x0440,
    0x0441,
    0x0442,
    0x0443,
    0x0444,
    0x0445,
    0x0446,
    0x0447,
    0x0448,
    0x0449,
    0x044A,
    0x044B,
    0x044C,
    0x044D,
    0x044E,
    0x044F,
};

// 0xA0..0xFF are Latin-1's own characters.
constexpr HighHalf kWindows1252 = [] {
    // The 32 entries given cover 0x80..0x9F; the other 96 start as 0 and are filled by the loop.
    HighHalf table = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    for (int b = 0xA0; b <= 0xFF; ++b)
        table[std::size_t(b - 0x80)] = char16_t(b);
    return table;
}();

// The default also takes in Utf8, but forEachCharacter asks for a table only when the encoding is
// another one.
const HighHalf &highHalf(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Windows1250:
        return kWindows1250;
    case TextEncoding::Windows1251:
        return kWindows1251;
    default:
        return kWindows1252;
    }
}

// One character of UTF-8 at `at`: its code point and length, or length 0 where the bytes are
// no character (a stray continuation byte, a sequence cut short, an overlong form, a
// surrogate or a code point past U+10FFFF).
struct Decoded
{
    char32_t code = 0;
    std::size_t length = 0;
};

// Needs `at` to be inside the text. The length comes from the lead byte, the bits are gathered
// from the bytes after it, and the finished code point is checked last.
Decoded decodeUtf8(std::string_view bytes, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // The size is compared before any following byte is read, so a sequence cut off by the end of
    // the text is refused without reading past it.
    if (length == 0 || lead > 0xF4 || at + length > bytes.size())
        return {};
    // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three and
    // 0x07 for four.
    char32_t code = lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {};
        // Each following byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    // The smallest code point that needs each length, indexed by length. C1 BF decodes to 0x7F,
    // which is below 0x80 and so is refused as overlong.
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    return {code, length};
}

// The reverse of decodeUtf8, without its checks: the code has to be a valid code point already.
// 0x20AC is written as E2 82 AC.
void appendUtf8(std::string &out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | code >> 6);
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | code >> 12);
        out += char(0x80 | (code >> 6 & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | code >> 18);
        out += char(0x80 | (code >> 12 & 0x3F));
        out += char(0x80 | (code >> 6 & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// Calls `each(code, bytes)` for every character of the text; code 0 for a byte that stands for
// none (and a NUL, which is one byte either way).
template <typename Each>
void forEachCharacter(std::string_view bytes, TextEncoding encoding, Each each)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // ASCII bytes mean the same in all four encodings, so they skip the decoder even in UTF-8.
        if (encoding != TextEncoding::Utf8 || byte < 0x80) {
            each(byte < 0x80 ? char32_t(byte) : char32_t(highHalf(encoding)[byte - 0x80]), bytes.substr(i, 1));
            ++i;
            continue;
        }
        const Decoded d = decodeUtf8(bytes, i);
        // After a bad byte only that byte is passed over, so a good character right behind it is
        // still found: in E2 82 41 the first two bytes are reported one by one, then "A".
        const std::size_t length = d.length ? d.length : 1;
        each(d.code, bytes.substr(i, length));
        i += length;
    }
}

} // namespace

std::string_view encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Windows1250:
        return "Windows-1250";
    case TextEncoding::Windows1251:
        return "Windows-1251";
    case TextEncoding::Windows1252:
        return "Windows-1252";
    }
    // Reached only by a value outside the enumeration.
    return {};
}

// An empty text counts as valid, and so does pure ASCII.
bool isValidUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const Decoded d = decodeUtf8(bytes, i);
        if (d.length == 0)
            return false;
        i += d.length;
    }
    return true;
}

// The votes are sums of high bytes, not of words: a word of five high bytes alone against one high
// byte among ASCII letters is 5 to 1 for Windows-1251. The letter counts run over the whole text
// and matter only when that vote fails. Without any high byte all counts are 0 and the answer is
// Windows-1252.
TextEncoding likelyEightBitEncoding(std::string_view bytes)
{
    // Each word (a run of bytes that are ASCII letters or above 127) votes with its high bytes:
    // for Cyrillic when it has no ASCII letter, for a Latin encoding when it has one.
    int cyrillic = 0, latin = 0, letters1250 = 0, letters1252 = 0;
    // Setting bit 0x20 folds upper case onto lower case, so one range test covers both.
    const auto isAsciiLetter = [](unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; };
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t end = i;
        int high = 0;
        bool ascii = false;
        for (; end < bytes.size(); ++end) {
            const auto c = static_cast<unsigned char>(bytes[end]);
            if (c >= 0x80) {
                ++high;
                // A table entry of 0 is not a letter, so a byte the encoding leaves undefined adds
                // nothing to its count.
                letters1250 += QChar::isLetter(char32_t(kWindows1250[c - 0x80]));
                letters1252 += QChar::isLetter(char32_t(kWindows1252[c - 0x80]));
            } else if (isAsciiLetter(c)) {
                ascii = true;
            } else {
                break;
            }
        }
        (ascii ? latin : cyrillic) += high;
        // Steps over the byte that ended the word. Two such bytes in a row make an empty word,
        // which adds 0 to the vote.
        i = end + 1;
    }
    if (cyrillic > latin)
        return TextEncoding::Windows1251;
    return letters1250 > letters1252 ? TextEncoding::Windows1250 : TextEncoding::Windows1252;
}

std::string utf8Text(std::string_view bytes, TextEncoding encoding)
{
    std::string out;
    // A lower bound, since a high byte of an 8-bit encoding grows to two or three bytes.
    out.reserve(bytes.size());
    forEachCharacter(bytes, encoding, [&](char32_t code, std::string_view raw) {
        // Code 0 alone can't tell a real NUL from an undecodable byte, so the raw byte decides.
        // The length is given because a view made from the literal alone would end at its NUL and
        // be empty.
        if (code == 0 && raw != std::string_view("\0", 1))
            appendUtf8(out, 0xFFFD);
        else
            appendUtf8(out, code);
    });
    return out;
}

std::string quotedField(std::string_view field, TextEncoding encoding)
{
    constexpr int kShownCharacters = 40;
    std::string out = "\"";
    int shown = 0;
    bool cut = false;
    forEachCharacter(field, encoding, [&](char32_t code, std::string_view raw) {
        // Tested before counting, so a field of exactly 40 characters gets no mark and the 41st
        // sets it. The callback can't end the walk, so the remaining characters are visited and
        // dropped.
        if (shown == kShownCharacters) {
            cut = true;
            return;
        }
        ++shown;
        // Code 0 falls under the first test, which is how undecodable bytes come to be escaped. A
        // control character of two bytes is written byte by byte, U+0085 as \xC2\x85, yet counts
        // as one of the 40.
        if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0)) {
            for (const char c : raw) {
                // An escape takes four characters and the closing NUL, so eight bytes hold it.
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
                out += escaped;
            }
        } else {
            appendUtf8(out, code);
        }
    });
    return out + (cut ? "...\"" : "\"");
}

} // namespace vl::import
