#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vl {

// A draw's calendar date. `dayNumber` counts days since Sunday November 8, 1992 (day 0);
// weekday 0 = Sunday.
struct CalendarDate
{
    int dayNumber = 0;
    int weekday = 0;
    int day = 1;
    int month = 1;
    int year = 1992;
};

// The date of a `DrawIndex` (>= 0): consecutive days from November 8, 1992, December 25
// skipped. Exact for every index, by Gregorian date arithmetic.
CalendarDate DrawDate(int drawIndex);

// The number of December 25ths between November 8, 1992 and the draw's date.
int SkippedChristmases(int drawIndex);

// The `DrawIndex` of a calendar date, or nothing for a date before the first draw or a
// December 25, when there is no draw.
std::optional<int> drawIndexOfDate(int year, int month, int day);

// Days since 1970-01-01 of a proleptic Gregorian date (a "civil day"), and back. The draws'
// dates are kept as civil days.
long civilDay(int year, int month, int day);
CalendarDate dateOfCivilDay(long day);
inline constexpr long kFirstDrawCivilDay = 8347; // Sunday November 8, 1992

// The years draws may be dated in, in a results file and in the store: January 1, 1900 to
// December 31, 2199, as civil days.
inline constexpr int kEarliestDrawYear = 1900, kLatestDrawYear = 2199;
inline constexpr long kEarliestDrawDay = -25567, kLatestDrawDay = 84005;

// The dates of civil days asked for in ascending order, each stepped from the one before where
// it is near: for listings of every draw, several times faster than dateOfCivilDay each time.
class DateSequence
{
public:
    const CalendarDate &at(long day);

private:
    long m_day = 0;
    bool m_started = false;
    CalendarDate m_date;
};

// The days of the default calendar in turn from the first draw's, every day but December 25:
// the Christmas ahead is worked out once a year, where a date was worked out for every day.
class DefaultDrawDays
{
public:
    DefaultDrawDays();
    long day() const { return m_day; }
    void next()
    {
        if (++m_day == m_christmas)
            passChristmas();
    }

private:
    void passChristmas();

    long m_day = kFirstDrawCivilDay;
    int m_year = 0;
    long m_christmas = 0;
};

// True for a real calendar date (no February 30).
bool isDate(int year, int month, int day);

// The day after `day` on which the daily game draws: December 25 skipped.
long nextDrawDay(long day);

// "Nov. 8, 1992": the month's short name, the day and the year.
std::string shortDateText(const CalendarDate &date);
// "November 8, 1992".
std::string longDateText(const CalendarDate &date);

// "YYYY-MM-DD", the form of the history files; appended to `text` by the second, which the
// long listings use (a year 0..9999).
std::string isoDate(const CalendarDate &date);
void appendIsoDate(std::string &text, const CalendarDate &date);

// "Sunday November  8, 1992": weekday, month, the day with one blank before a one-digit day,
// a comma and the year.
std::string dateText(const CalendarDate &date);

// "14:05": a time of day given in minutes since midnight, 24-hour.
std::string timeText(int minute);

// Days in a month of the Gregorian calendar.
int monthLength(int month, int year);

// The weekday of the first of the month, 1 = Sunday .. 7 = Saturday.
int FirstWeekday(int month, int year);

std::string_view weekdayName(int weekday); // 0 = Sunday
std::string_view monthName(int month);     // 1 = January

} // namespace vl
