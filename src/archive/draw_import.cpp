#include "archive/draw_import.h"

#include "archive/calendar.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

namespace vl {
namespace {

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> split(std::string_view line, char separator)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = line.find(separator, start);
        fields.push_back(trimmed(line.substr(start, at - start)));
        if (at == std::string_view::npos)
            return fields;
        start = at + 1;
    }
}

std::vector<std::string_view> words(std::string_view field)
{
    std::vector<std::string_view> result;
    std::size_t i = 0;
    while (i < field.size()) {
        while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i])))
            ++i;
        const std::size_t start = i;
        while (i < field.size() && !std::isspace(static_cast<unsigned char>(field[i])))
            ++i;
        if (i > start)
            result.push_back(field.substr(start, i - start));
    }
    return result;
}

std::optional<int> number(std::string_view s)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

struct Date
{
    int year, month, day;
};

std::optional<Date> parseDate(std::string_view s)
{
    const auto parts = [&](char sep) { return split(s, sep); };
    if (auto iso = parts('-'); iso.size() == 3 && iso[0].size() == 4) {
        auto y = number(iso[0]), m = number(iso[1]), d = number(iso[2]);
        if (y && m && d)
            return Date{*y, *m, *d};
    }
    if (auto us = parts('/'); us.size() == 3 && us[2].size() == 4) {
        auto m = number(us[0]), d = number(us[1]), y = number(us[2]);
        if (y && m && d)
            return Date{*y, *m, *d};
    }
    return std::nullopt;
}

std::string lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// A field as a message shows it: control bytes (a NUL among them) written as \xNN, so that the
// message is whole and the terminal unharmed, and a long field cut.
std::string shown(std::string_view field)
{
    constexpr std::size_t kShownLength = 40;
    std::string out = "\"";
    for (std::size_t i = 0; i < field.size() && i < kShownLength; ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    return out + (field.size() > kShownLength ? "...\"" : "\"");
}

bool looksLikeHeader(const std::vector<std::string_view> &fields)
{
    return !fields.empty() && !parseDate(fields[0]) && !std::isdigit(static_cast<unsigned char>(fields[0].empty() ? 'x' : fields[0][0]));
}

std::optional<DrawImporter::Columns> columnsOfHeader(const std::vector<std::string_view> &fields)
{
    DrawImporter::Columns c{-1, -1, false, int(fields.size())};
    for (int i = 0; i < int(fields.size()); ++i) {
        const std::string name = lower(fields[i]);
        if (c.date < 0 && name.find("date") != std::string::npos)
            c.date = i;
        else if (c.numbers < 0 && (name == "n1" || name == "number1" || name == "num1"))
            c.numbers = i;
        else if (c.numbers < 0 && (name.find("numbers") != std::string::npos || name.find("winning") != std::string::npos)) {
            c.numbers = i;
            c.oneField = true;
        }
    }
    if (c.date < 0 || c.numbers < 0 || (!c.oneField && c.numbers + kNumbersPerDraw > c.fieldCount))
        return std::nullopt;
    return c;
}

// The `DrawIndex` of a date field, or the reason it cannot be a draw of a store.
std::optional<int> drawIndexOfField(std::string_view field, std::string *reason)
{
    const std::optional<Date> date = parseDate(field);
    if (!date) {
        *reason = shown(field) + " is not a date (YYYY-MM-DD or MM/DD/YYYY)";
        return std::nullopt;
    }
    const std::string given = isoDate({.day = date->day, .month = date->month, .year = date->year});
    if (date->month < 1 || date->month > 12 || date->day < 1 || date->day > monthLength(date->month, date->year)) {
        *reason = given + " is not a date";
        return std::nullopt;
    }
    if (date->month == 12 && date->day == 25) {
        *reason = given + " is December 25, when there is no draw";
        return std::nullopt;
    }
    const std::string first = isoDate(DrawDate(0));
    if (given < first) {
        *reason = given + " is before the first draw, " + first;
        return std::nullopt;
    }
    const std::optional<int> index = drawIndexOfDate(date->year, date->month, date->day);
    if (!index || *index >= kMaxDrawCount) {
        *reason = given + " is past " + isoDate(DrawDate(kMaxDrawCount - 1)) + ", the last of the "
                  + std::to_string(kMaxDrawCount) + " draws a store can hold";
        return std::nullopt;
    }
    return index;
}

} // namespace

DrawImporter::DrawImporter(int firstDrawIndex) : m_expected(firstDrawIndex)
{
    m_result.firstDrawIndex = firstDrawIndex;
}

void DrawImporter::problem(std::string reason)
{
    if (m_result.problems.size() < std::size_t(DrawImport::kProblemsKept))
        m_result.problems.push_back({std::max(m_line, 1), std::move(reason)});
    else
        ++m_result.moreProblems;
}

void DrawImporter::stopWith(std::string reason)
{
    problem(std::move(reason));
    m_stopped = true;
}

void DrawImporter::addText(std::string_view text)
{
    while (!m_stopped && !text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view piece = text.substr(0, end);
        if (m_pending.size() + piece.size() > kLongestImportLine) {
            ++m_line;
            stopWith("the line is longer than " + std::to_string(kLongestImportLine)
                     + " characters: this is no file of draw results");
            return;
        }
        if (end == std::string_view::npos) {
            m_pending += piece;
            return;
        }
        if (m_pending.empty()) {
            addLine(piece);
        } else {
            m_pending += piece;
            addLine(m_pending);
            m_pending.clear();
        }
        text.remove_prefix(end + 1);
    }
}

void DrawImporter::addLine(std::string_view line)
{
    ++m_line;
    if (m_line == 1 && line.substr(0, 3) == "\xEF\xBB\xBF")
        line.remove_prefix(3);
    line = trimmed(line);
    if (line.empty())
        return;
    const auto fields = split(line, ',');
    if (!m_sawDraw && !m_columns && looksLikeHeader(fields)) {
        m_columns = columnsOfHeader(fields);
        if (!m_columns)
            stopWith("the header names no date column and no numbers");
        return;
    }
    m_sawDraw = true;
    if (!m_columns) // no header: a date, then the numbers in 20 fields or in one
        m_columns = Columns{0, 1, fields.size() == 2, 0};
    const Columns &columns = *m_columns;

    // The date first, and judged even when the numbers are bad: later lines are judged against
    // the dates that follow this one, so one bad line gives one message.
    std::string reason;
    const std::optional<int> index =
        columns.date < int(fields.size()) ? drawIndexOfField(fields[columns.date], &reason) : std::nullopt;
    if (!index) {
        problem(reason.empty() ? "a date and 20 numbers are needed" : reason);
        m_resync = true;
        return;
    }
    const std::string given = isoDate(DrawDate(*index));
    if (*index < m_result.firstDrawIndex) {
        problem(given + " is there already; the next draw is " + isoDate(DrawDate(m_result.firstDrawIndex)));
        return;
    }
    if (*index == m_expected - 1) {
        problem(given + " is there already, on an earlier line");
        return;
    }
    if (*index < m_expected) {
        problem(given + " is out of order: it comes after " + isoDate(DrawDate(m_expected - 1)));
        return;
    }
    if (*index > m_expected && !m_resync)
        problem("the draw of " + isoDate(DrawDate(m_expected)) + " is missing before " + given);
    m_expected = *index + 1;
    m_resync = false;

    std::vector<std::string_view> values;
    if (columns.oneField) {
        if (columns.numbers < int(fields.size()))
            values = words(fields[columns.numbers]);
    } else {
        // Other columns of a header stand where they stood; the numbers are what is left.
        const int count = int(fields.size()) - (columns.fieldCount ? columns.fieldCount - kNumbersPerDraw : 1);
        if (count == kNumbersPerDraw)
            values.assign(fields.begin() + columns.numbers, fields.begin() + columns.numbers + kNumbersPerDraw);
        else
            values.resize(std::size_t(std::max(count, 0)));
    }
    if (values.size() != std::size_t(kNumbersPerDraw)) {
        problem(std::to_string(values.size()) + (values.size() == 1 ? " number" : " numbers")
                + " where a draw has exactly 20");
        return;
    }
    DrawRecord record{};
    for (int k = 0; k < kNumbersPerDraw; ++k) {
        const std::optional<int> n = number(values[k]);
        if (!n) {
            problem(shown(values[k]) + " is not a number");
            return;
        }
        if (*n < 1 || *n > kHighestNumber) {
            problem(std::to_string(*n) + " is out of range 1..80");
            return;
        }
        record[k] = std::uint8_t(*n);
    }
    std::sort(record.begin(), record.end());
    if (std::adjacent_find(record.begin(), record.end()) != record.end()) {
        problem("a number is there twice");
        return;
    }
    m_result.draws.push_back(record);
}

DrawImport DrawImporter::finish()
{
    if (!m_stopped && !m_pending.empty()) {
        addLine(m_pending);
        m_pending.clear();
    }
    if (!m_sawDraw && m_result.ok())
        problem("the file holds no draws");
    const long total = long(m_result.firstDrawIndex) + long(m_result.draws.size());
    if (m_result.ok() && total < kRingSize)
        problem("a history needs at least " + std::to_string(kRingSize) + " draws, and this one ends with "
                + std::to_string(total));
    if (!m_result.ok()) {
        m_result.draws.clear();
        m_result.draws.shrink_to_fit();
    }
    return std::move(m_result);
}

DrawImport importDraws(std::string_view text, int firstDrawIndex)
{
    DrawImporter importer(firstDrawIndex);
    importer.addText(text);
    return importer.finish();
}

} // namespace vl
