#pragma once

#include "archive/draw_record.h"

#include <string_view>
#include <vector>

namespace vl::import {

// Reads lines in the export's own layout ("YYYY-MM-DD,n1,...,n20", ascending, years 1900..2199)
// in one pass: the common case of a large file, taken several times faster than the general
// path. False for anything else, which the general path then reads, and explains when it is
// bad; where both read a line they read the same draw.
class ExportLineReader
{
public:
    bool read(std::string_view line, long &day, DrawRecord &record);

    // What read makes of a line, by each method of reading the numbers this processor runs,
    // for the tests to hold them to one another.
    struct Read
    {
        bool taken = false;
        long day = 0;
        DrawRecord record{};
    };
    std::vector<Read> readByEachMethod(std::string_view line);

private:
    bool readDate(std::string_view line, long &day);

    // The month of the last date read: the lines of a file mostly follow one another day by
    // day, so most share it, and their day is its first day's plus theirs.
    int m_year = 0, m_month = 0, m_monthLength = 0;
    long m_monthStart = 0;
};

} // namespace vl::import
