/*
 * Converts between calendar dates, day counts and draw indices, and formats dates as text. Two day
 * counts are in use: civil days from 1970-01-01 and day numbers from the first draw, which lie
 * kFirstDrawDay apart. Draw indices advance by one a day but pass over December 25, so the
 * conversions between index and date add or subtract the Christmases gone by. Both directions rest
 * on christmasesUpTo and have to agree.
 */
#include "archive/calendar.h"

#include <array>
#include <cstdio>

namespace vl {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
long daysFromCivil(int y, int m, int d)
{
    // January and February count as the end of the previous year, which puts the leap day last and
    // lets the month formula ignore it.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * unsigned(m + (m > 2 ? -3 : 9)) + 2) / 5 + unsigned(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + long(doe) - 719468;
}

// The inverse of daysFromCivil: the day is split into a 400-year era of 146097 days, then a year
// that starts in March, then month and day.
void civilFromDays(long z, int &y, int &m, int &d)
{
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400) + (m <= 2);
}

const long kFirstDrawDay = daysFromCivil(1992, 11, 8);

// December 25ths from the first draw up to and including day `dayNumber`.
int christmasesUpTo(int dayNumber)
{
    int y, m, d;
    civilFromDays(kFirstDrawDay + dayNumber, y, m, d);
    // Each year since 1992 adds one Christmas, and the current year adds its own from the 25th on:
    // 1993-01-01 gives 1, 1993-12-25 gives 2.
    return (y - 1992) + (m == 12 && d >= 25 ? 1 : 0);
}

} // namespace

long civilDay(int year, int month, int day)
{
    return daysFromCivil(year, month, day);
}

CalendarDate dateOfCivilDay(long day)
{
    CalendarDate date;
    date.dayNumber = int(day - kFirstDrawDay);
    // The second modulo keeps days before 1970 in range: day -1 gives 3, a Wednesday.
    date.weekday = int(((day + 4) % 7 + 7) % 7); // 1970-01-01 was a Thursday
    civilFromDays(day, date.year, date.month, date.day);
    return date;
}

const CalendarDate &DateSequence::at(long day)
{
    // Steps back and jumps of over 31 days are computed afresh; short steps forward advance the
    // stored date. The returned reference is to that stored date, so the next call can change it.
    if (!m_started || day < m_day || day - m_day > 31) {
        m_started = true;
        m_day = day;
        m_date = dateOfCivilDay(day);
        return m_date;
    }
    for (; m_day < day; ++m_day) {
        ++m_date.dayNumber;
        m_date.weekday = (m_date.weekday + 1) % 7;
        if (++m_date.day > monthLength(m_date.month, m_date.year)) {
            m_date.day = 1;
            if (++m_date.month > 12) {
                m_date.month = 1;
                ++m_date.year;
            }
        }
    }
    return m_date;
}

DefaultDrawDays::DefaultDrawDays()
    : m_year(dateOfCivilDay(kFirstDrawCivilDay).year), m_christmas(civilDay(m_year, 12, 25)) // the first is in November
{}

void DefaultDrawDays::passChristmas()
{
    // The extra day steps over December 25, and the next Christmas to watch for moves on a year.
    ++m_day;
    m_christmas = civilDay(++m_year, 12, 25);
}

bool isDate(int year, int month, int day)
{
    // The month is tested first because monthLength uses it as a table index without a check.
    return month >= 1 && month <= 12 && day >= 1 && day <= monthLength(month, year);
}

long nextDrawDay(long day)
{
    const CalendarDate next = dateOfCivilDay(day + 1);
    return next.month == 12 && next.day == 25 ? day + 2 : day + 1;
}

std::string shortDateText(const CalendarDate &date)
{
    static constexpr std::array<const char *, 12> kShort{"Jan.", "Feb.", "Mar.",  "Apr.", "May",  "June",
                                                         "July", "Aug.", "Sept.", "Oct.", "Nov.", "Dec."};
    return std::string(kShort[date.month - 1]) + ' ' + std::to_string(date.day) + ", " + std::to_string(date.year);
}

std::string longDateText(const CalendarDate &date)
{
    return std::string(monthName(date.month)) + ' ' + std::to_string(date.day) + ", " + std::to_string(date.year);
}

int SkippedChristmases(int drawIndex)
{
    // The day number is the index plus the Christmases before it; two passes settle it,
    // since one more skipped day can pass at most one more December 25.
    int skipped = 0;
    // Index 47 lands on 1992-12-25 at first, so one day is skipped; day 48 still has one Christmas
    // behind it, and the loop ends with 1.
    for (;;) {
        const int passed = christmasesUpTo(drawIndex + skipped);
        if (passed == skipped)
            return skipped;
        skipped = passed;
    }
}

CalendarDate DrawDate(int drawIndex)
{
    CalendarDate date;
    date.dayNumber = drawIndex + SkippedChristmases(drawIndex);
    // Day number 0 is a Sunday, so the remainder is the weekday directly.
    date.weekday = date.dayNumber % 7;
    civilFromDays(kFirstDrawDay + date.dayNumber, date.year, date.month, date.day);
    return date;
}

std::optional<int> drawIndexOfDate(int year, int month, int day)
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const long dayNumber = daysFromCivil(year, month, day) - kFirstDrawDay;
    int y, m, d;
    // The round trip exposes days the month lacks: 1993-02-30 comes back as March 2 and is
    // refused.
    civilFromDays(daysFromCivil(year, month, day), y, m, d);
    if (dayNumber < 0 || dayNumber > 1000000 || y != year || m != month || d != day || (month == 12 && day == 25))
        return std::nullopt;
    // Undoes DrawDate: 1992-12-26 is day 48, less one Christmas, so index 47.
    return int(dayNumber) - christmasesUpTo(int(dayNumber));
}

std::string isoDate(const CalendarDate &date)
{
    std::string text;
    appendIsoDate(text, date);
    return text;
}

void appendIsoDate(std::string &text, const CalendarDate &date)
{
    // Only the last digit of each quotient is kept, so the text is ten characters whatever the
    // year.
    const auto digit = [](int value) { return char('0' + value % 10); };
    const char form[10] = {digit(date.year / 1000),
                           digit(date.year / 100),
                           digit(date.year / 10),
                           digit(date.year),
                           '-',
                           digit(date.month / 10),
                           digit(date.month),
                           '-',
                           digit(date.day / 10),
                           digit(date.day)};
    text.append(form, sizeof form);
}

std::string timeText(int minute)
{
    char text[8];
    // Hours are cut to two digits so that the text and its terminator fit the eight bytes.
    std::snprintf(text, sizeof text, "%02d:%02d", minute / 60 % 100, minute % 60);
    return text;
}

std::string dateText(const CalendarDate &date)
{
    std::string text(weekdayName(date.weekday));
    text += ' ';
    text += monthName(date.month);
    // A second blank before a one-digit day keeps the day two characters wide.
    text += date.day < 10 ? "  " : " ";
    text += std::to_string(date.day) + ", " + std::to_string(date.year);
    return text;
}

int monthLength(int month, int year)
{
    static constexpr std::array<int, 12> kLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : kLengths[month - 1];
}

int FirstWeekday(int month, int year)
{
    const long days = daysFromCivil(year, month, 1); // 1970-01-01 was a Thursday
    // Counts from 1 for Sunday to 7 for Saturday, unlike CalendarDate's weekday, which starts at
    // 0.
    return int(((days % 7) + 7 + 4) % 7) + 1;
}

std::string_view weekdayName(int weekday)
{
    static constexpr std::array<std::string_view, 7> kNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                            "Thursday", "Friday", "Saturday"};
    // An index outside the table throws here instead of reading past it.
    return kNames.at(weekday);
}

std::string_view monthName(int month)
{
    static constexpr std::array<std::string_view, 12> kNames{"January",   "February", "March",    "April",
                                                             "May",       "June",     "July",     "August",
                                                             "September", "October",  "November", "December"};
    return kNames.at(month - 1);
}

} // namespace vl
