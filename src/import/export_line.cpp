#include "import/export_line.h"

#include "archive/calendar.h"
#include "import/dates.h"

namespace vl::import {

bool readExportLine(std::string_view line, long &day, DrawRecord &record)
{
    const auto digit = [&](std::size_t i) { return unsigned(line[i] - '0'); };
    if (line.size() < 11 || line[4] != '-' || line[7] != '-' || line[10] != ',')
        return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (digit(i) > 9)
            return false;
    const int year = int(1000 * digit(0) + 100 * digit(1) + 10 * digit(2) + digit(3));
    const int month = int(10 * digit(5) + digit(6)), dayOfMonth = int(10 * digit(8) + digit(9));
    if (!isDate(year, month, dayOfMonth) || year < kEarliestYear || year > kLatestYear)
        return false;
    const char *p = line.data() + 11, *const end = line.data() + line.size();
    int previous = 0;
    for (int k = 0; k < kNumbersPerDraw; ++k) {
        if (p == end || unsigned(*p - '0') > 9)
            return false;
        int value = *p++ - '0';
        if (p != end && unsigned(*p - '0') <= 9)
            value = 10 * value + (*p++ - '0');
        if (value <= previous || value > kHighestNumber)
            return false; // out of range, repeated or not ascending: the general path says which
        record[std::size_t(k)] = std::uint8_t(value);
        previous = value;
        if (k + 1 < kNumbersPerDraw && (p == end || *p++ != ','))
            return false;
    }
    if (p != end)
        return false;
    day = civilDay(year, month, dayOfMonth);
    return true;
}

} // namespace vl::import
