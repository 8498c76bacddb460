/*
 * Reads date and time fields of results files into civil days and minutes since midnight. A field
 * is first cut into date and time, then the date is split at its separators, and the lengths of
 * its parts tell their order. Slash dates with the year last keep their parts, since one field
 * cannot tell day from month; dayOf() turns them into a day once the order is known.
 */
#include "import/dates.h"

#include "archive/calendar.h"
#include "import/fields.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace vl::import {

std::string isoText(int year, int month, int day)
{
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::string slashText(int first, int second, int year)
{
    char text[40];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", first, second, year);
    return text;
}

// On failure the kind stays None and the message is set, which is how callers tell a wrong date
// from a field that is no date. 1997-02-30 is not a date, while 1850-02-03 is one but lies outside
// the years.
DateField dayOf(int year, int month, int day)
{
    DateField f;
    if (!isDate(year, month, day) || year < kEarliestYear || year > kLatestYear) {
        f.invalid =
            isoText(year, month, day)
            + (isDate(year, month, day) ? " is not a date of draw results (years 1900 to 2199)" : " is not a date");
        return f;
    }
    f.kind = DateField::Kind::Day;
    f.day = civilDay(year, month, day);
    return f;
}

namespace {

DateField parseDateAlone(std::string_view s);

} // namespace

DateField parseDate(std::string_view s)
{
    s = trimmed(s);
    std::optional<int> minute;
    // The shortest date, such as 1/2/1997, has 8 characters, so an earlier blank or T cannot end
    // one.
    if (const std::size_t cut = s.find_first_of(" T"); cut != std::string_view::npos && cut >= 8) {
        minute = timeOfDay(s.substr(cut + 1)); // a time of day follows: kept where it reads as one
        s = s.substr(0, cut);
    }
    DateField date = parseDateAlone(s);
    // An unreadable time leaves minute at -1 and the date still counts.
    if (minute && date.kind != DateField::Kind::None)
        date.minute = *minute;
    return date;
}

namespace {

// The date itself, with no time after it.
DateField parseDateAlone(std::string_view s)
{
    // The closing point of 1997.02.03. would otherwise start a fourth, empty part.
    if (!s.empty() && s.back() == '.')
        s.remove_suffix(1);
    std::array<std::string_view, 3> parts;
    std::size_t count = 0;
    char used = 0;
    std::size_t start = 0;
    // Runs one step past the end, so that the last part is closed like the others.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == '-' || s[i] == '.' || s[i] == '/') {
            if (i < s.size()) {
                // One separator throughout: 1997-02/03 is no date.
                if (used && s[i] != used)
                    return {};
                used = s[i];
            }
            if (count == 3)
                return {};
            parts[count++] = s.substr(start, i - start);
            start = i + 1;
        } else if (s[i] < '0' || s[i] > '9') {
            return {};
        }
    }
    if (count != 3)
        return {};
    const auto a = number(parts[0]), b = number(parts[1]), c = number(parts[2]);
    if (!a || !b || !c)
        return {};
    if (parts[0].size() == 4 && parts[1].size() <= 2 && parts[2].size() <= 2) // YYYY-MM-DD, YYYY.MM.DD, YYYY/MM/DD
        return dayOf(*a, *b, *c);
    if (parts[2].size() == 4 && parts[0].size() <= 2 && parts[1].size() <= 2) {
        if (used == '.') // DD.MM.YYYY
            return dayOf(*c, *b, *a);
        if (used == '/') {
            DateField f;
            f.kind = DateField::Kind::Slash;
            f.first = *a;
            f.second = *b;
            f.year = *c;
            return f;
        }
    }
    // Dashes with the year last, as in 03-02-1997, end here as no date.
    return {};
}

} // namespace

// A wrong date such as 1997-02-30 still counts, so that its column is recognised as one of dates.
bool isDateField(std::string_view field)
{
    const DateField f = parseDate(field);
    return f.kind != DateField::Kind::None || !f.invalid.empty();
}

std::optional<int> timeOfDay(std::string_view field)
{
    field = trimmed(field);
    int halfDay = -1; // 0 AM, 1 PM, -1 a 24-hour time
    if (field.size() > 2) {
        const std::string_view tail = field.substr(field.size() - 2);
        const auto is = [&](char letter) { return std::toupper(static_cast<unsigned char>(tail[0])) == letter; };
        if (std::toupper(static_cast<unsigned char>(tail[1])) == 'M' && (is('A') || is('P'))) {
            halfDay = is('P');
            field = trimmed(field.substr(0, field.size() - 2));
        }
    }
    std::array<int, 3> parts{};
    std::size_t count = 0, start = 0;
    for (std::size_t i = 0; i <= field.size(); ++i) {
        if (i < field.size() && field[i] != ':')
            continue;
        const std::string_view part = field.substr(start, i - start);
        const std::optional<int> value = number(part);
        // The hour may have one digit, later parts need two: 7:05 is read, 7:5 is not.
        if (count == 3 || !value || part.size() > 2 || (count > 0 && part.size() != 2))
            return std::nullopt;
        parts[count++] = *value;
        start = i + 1;
    }
    if (count < 2 || parts[1] > 59 || parts[2] > 59)
        return std::nullopt;
    int hour = parts[0];
    if (halfDay >= 0) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // The remainder makes 12 AM hour 0 and 12 PM hour 12; 7 PM becomes 19.
        hour = hour % 12 + 12 * halfDay;
    } else if (hour > 23) {
        return std::nullopt;
    }
    // Seconds are checked but not kept: 19:30:45 gives 60 * 19 + 30 = 1170.
    return 60 * hour + parts[1];
}

} // namespace vl::import
