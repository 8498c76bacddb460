#include "archive/draw_import.h"

#include "archive/calendar.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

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

// Where the date and the numbers stand in a line.
struct Columns
{
    int date = 0;
    int numbers = 1;      // the first number field, or the one field holding them all
    bool oneField = false; // all 20 in `numbers`
};

bool looksLikeHeader(const std::vector<std::string_view> &fields)
{
    return !fields.empty() && !parseDate(fields[0]) && !std::isdigit(static_cast<unsigned char>(fields[0].empty() ? 'x' : fields[0][0]));
}

std::optional<Columns> columnsOfHeader(const std::vector<std::string_view> &fields)
{
    Columns c{-1, -1, false};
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
    if (c.date < 0 || c.numbers < 0)
        return std::nullopt;
    return c;
}

} // namespace

DrawImport importDraws(std::string_view text, int firstDrawIndex)
{
    DrawImport result;
    result.firstDrawIndex = firstDrawIndex;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::optional<Columns> columns;
    int lineNumber = 0, expected = firstDrawIndex;
    bool sawDraw = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty())
            continue;
        const auto fields = split(line, ',');
        auto problem = [&](std::string reason) { result.problems.push_back({lineNumber, std::move(reason)}); };
        if (!sawDraw && !columns && looksLikeHeader(fields)) {
            columns = columnsOfHeader(fields);
            if (!columns) {
                problem("the header names no date column and no numbers");
                return result;
            }
            continue;
        }
        sawDraw = true;
        if (!columns) // no header: a date, then the numbers in 20 fields or in one
            columns = Columns{0, 1, fields.size() == 2};
        const int needed = std::max(columns->date, columns->numbers + (columns->oneField ? 0 : 19));
        if (int(fields.size()) <= needed) {
            problem("a date and 20 numbers are needed");
            continue;
        }
        const std::optional<Date> date = parseDate(fields[columns->date]);
        if (!date) {
            problem("\"" + std::string(fields[columns->date]) + "\" is not a date (YYYY-MM-DD or MM/DD/YYYY)");
            continue;
        }
        // The date first: later lines are judged against the dates that follow this one,
        // so one bad line gives one message.
        const std::string given = isoDate({.day = date->day, .month = date->month, .year = date->year});
        const std::string wanted = isoDate(DrawDate(expected));
        const std::optional<int> index = drawIndexOfDate(date->year, date->month, date->day);
        if (date->month == 12 && date->day == 25) {
            problem(given + " is December 25, when there is no draw");
            continue;
        }
        if (!index) {
            problem(given + " is not a draw day");
            continue;
        }
        if (*index < expected) {
            problem(given + " is there already; the next draw is " + wanted);
            continue;
        }
        if (*index > expected)
            problem("the draw of " + wanted + " is missing before " + given);
        expected = *index + 1;

        std::vector<std::string_view> values;
        if (columns->oneField)
            values = words(fields[columns->numbers]);
        else
            values.assign(fields.begin() + columns->numbers, fields.begin() + columns->numbers + 20);
        if (values.size() != kNumbersPerDraw) {
            problem(std::to_string(values.size()) + " numbers where a draw has 20");
            continue;
        }
        DrawRecord record{};
        std::optional<std::string> bad;
        for (int k = 0; k < kNumbersPerDraw && !bad; ++k) {
            const std::optional<int> n = number(values[k]);
            if (!n)
                bad = "\"" + std::string(values[k]) + "\" is not a number";
            else if (*n < 1 || *n > kHighestNumber)
                bad = std::to_string(*n) + " is out of range 1..80";
            else
                record[k] = std::uint8_t(*n);
        }
        if (bad) {
            problem(*bad);
            continue;
        }
        std::sort(record.begin(), record.end());
        if (std::adjacent_find(record.begin(), record.end()) != record.end()) {
            problem("a number is there twice");
            continue;
        }
        result.draws.push_back(record);
    }
    if (!sawDraw)
        result.problems.push_back({std::max(lineNumber, 1), "the file holds no draws"});
    if (!result.ok())
        result.draws.clear();
    return result;
}

} // namespace vl
