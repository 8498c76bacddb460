#pragma once

#include <string>
#include <string_view>

namespace vl::import {

// How the bytes of a results file stand for characters. Dates and numbers are ASCII in each of
// them; the encoding decides how a header's names are matched and how a message quotes a field.
// Latin-1 is read as Windows-1252, which it is a part of for every character a file can hold.
enum class TextEncoding { Utf8, Windows1250, Windows1251, Windows1252 };

std::string_view encodingName(TextEncoding encoding);

bool isValidUtf8(std::string_view bytes);

// The 8-bit encoding a text that is not UTF-8 reads best in: Windows-1251 where the bytes above
// 127 make words of Cyrillic letters of their own, else the Latin one of Windows-1250 and
// Windows-1252 in which more of them are letters (1252 when both are alike).
TextEncoding likelyEightBitEncoding(std::string_view bytes);

// The text in UTF-8; a byte that stands for no character becomes U+FFFD.
std::string utf8Text(std::string_view bytes, TextEncoding encoding);

// A field as a message quotes it: in double quotes, always valid UTF-8, with control bytes and
// bytes that stand for no character written as \xNN, and cut after 40 characters (never inside
// one), "..." marking the cut.
std::string quotedField(std::string_view field, TextEncoding encoding);

} // namespace vl::import
