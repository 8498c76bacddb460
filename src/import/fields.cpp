/*
 * Cuts one line of a results file into cells and turns cells of digits into numbers. The answer of
 * separatorOf is the separator the other functions expect, with ' ' standing for runs of blanks:
 * trimmedLine uses it to strip the line's edges without losing an empty outer cell, and
 * splitFields to cut the line. splitWords and number then work on a single cell. Nothing is kept
 * between calls, and the views handed out point into the caller's line or its `unquoted` buffer,
 * so they last only while those stay unchanged.
 */
#include "import/fields.h"

#include <algorithm>
#include <iterator>

namespace vl::import {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char separatorOf(std::string_view line)
{
    // The order settles ties, since max_element returns the first of the largest counts:
    // "2010-01-11;1,2" has one ';' and one ',' and gives ';'.
    constexpr char kCandidates[] = {';', '\t', '|', ','};
    int counts[4] = {};
    bool quoted = false;
    for (char c : line) {
        // A doubled quote flips the state twice and so leaves it as it was.
        if (c == '"')
            quoted = !quoted;
        for (int i = 0; i < 4 && !quoted; ++i)
            counts[i] += c == kCandidates[i];
    }
    const int best = int(std::max_element(std::begin(counts), std::end(counts)) - std::begin(counts));
    return counts[best] > 0 ? kCandidates[best] : ' ';
}

std::string separatorName(char separator)
{
    switch (separator) {
    case '\t':
        return "a tab";
    case ' ':
        return "blanks";
    default:
        return std::string("'") + separator + "'";
    }
}

std::string_view trimmedLine(std::string_view line, char separator)
{
    const auto surrounding = [separator](char c) { return isBlank(c) && (c != separator || c == ' '); };
    while (!line.empty() && surrounding(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && (surrounding(line.back()) || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

void splitFields(std::string_view line, char separator, std::vector<std::string_view> &fields, std::string &unquoted)
{
    fields.clear();
    unquoted.clear();
    // Each byte added uses up at least one byte of the line, so this capacity is enough.
    unquoted.reserve(line.size()); // never grows below: the views into it stay valid
    const bool blanks = separator == ' ';
    const auto atSeparator = [&](std::size_t at) { return blanks ? isBlank(line[at]) : line[at] == separator; };
    // Blanks around a field, but never the separator itself.
    const auto padding = [&](std::size_t at) { return isBlank(line[at]) && line[at] != separator; };
    std::size_t i = 0;
    // `<=` gives the empty field after a last separator: "5," yields "5", then i is 2, the line's
    // size, and one more round yields "". After "5" alone i is already past the size.
    while (i <= line.size()) {
        if (blanks)
            while (i < line.size() && isBlank(line[i]))
                ++i;
        // Blanks that end the line separate nothing; without this they would add an empty field.
        if (blanks && i == line.size())
            break;
        std::size_t start = i;
        while (start < line.size() && padding(start))
            ++start;
        if (start < line.size() && line[start] == '"') {
            const std::size_t from = unquoted.size();
            std::size_t j = start + 1;
            for (; j < line.size(); ++j) {
                if (line[j] != '"') {
                    unquoted += line[j];
                } else if (j + 1 < line.size() && line[j + 1] == '"') {
                    unquoted += '"';
                    ++j;
                } else {
                    break;
                }
            }
            // An unclosed quote takes the rest of the line. Quoted text keeps its blanks.
            fields.push_back(std::string_view(unquoted).substr(from));
            i = j + 1;
            while (i < line.size() && !atSeparator(i))
                ++i;
        } else {
            i = start;
            while (i < line.size() && !atSeparator(i)) // fields are short: a plain loop beats memchr
                ++i;
            fields.push_back(trimmed(line.substr(start, i - start)));
        }
        ++i; // past the separator
    }
}

void splitWords(std::string_view field, std::vector<std::string_view> &words)
{
    words.clear();
    std::size_t i = 0;
    const auto apart = [](char c) { return isBlank(c) || c == '-' || c == ','; };
    while (i < field.size()) {
        while (i < field.size() && apart(field[i]))
            ++i;
        const std::size_t start = i;
        while (i < field.size() && !apart(field[i]))
            ++i;
        if (i > start)
            words.push_back(field.substr(start, i - start));
    }
}

std::optional<int> number(std::string_view s)
{
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below cannot
    // overflow. Leading zeros count towards the nine.
    if (s.empty() || s.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = 10 * value + (c - '0');
    }
    return value;
}

} // namespace vl::import
