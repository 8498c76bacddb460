#pragma once

#include "archive/calendar.h"

#include <optional>
#include <string>
#include <string_view>

namespace vl::import {

// The years a results file's dates may have: those of the store.
inline constexpr int kEarliestYear = kEarliestDrawYear, kLatestYear = kLatestDrawYear;

// A date field: the date itself, or, for MM/DD/YYYY and DD/MM/YYYY, its parts until the file
// decides which it is; and a time of day after the date, when there is one.
struct DateField
{
    enum class Kind { None, Day, Slash } kind = Kind::None;
    long day = 0;                        // civil day, for Kind::Day
    int first = 0, second = 0, year = 0; // the parts of a slash date
    int minute = -1;                     // the time after the date, minutes since midnight; -1 when none
    std::string invalid;                 // a date form holding no real date: the message
};

// The forms read: YYYY-MM-DD, YYYY.MM.DD(.), YYYY/MM/DD, DD.MM.YYYY, MM/DD/YYYY and DD/MM/YYYY.
DateField parseDate(std::string_view field);
// A field in one of those forms, a real date or not.
bool isDateField(std::string_view field);

// The civil day of a date that must lie in kEarliestYear..kLatestYear; `invalid` says why not.
DateField dayOf(int year, int month, int day);

// A time of day in a field of its own: HH:MM or HH:MM:SS, 24-hour or with AM/PM after it; the
// minutes since midnight.
std::optional<int> timeOfDay(std::string_view field);

std::string isoText(int year, int month, int day);
// "02/03/1997": the parts of a slash date as they stand, two digits each and the year.
std::string slashText(int first, int second, int year);

} // namespace vl::import
