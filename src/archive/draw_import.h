#pragma once

#include "archive/draw_record.h"

#include <string>
#include <string_view>
#include <vector>

namespace vl {

// Reads draw results from a CSV text, leniently as people and public data sets write them:
//  - one draw per line: a date, then the 20 numbers in 20 fields, or in one field separated
//    by blanks (zero-padded or not); numbers in any order (they are sorted);
//  - dates as YYYY-MM-DD or MM/DD/YYYY;
//  - an optional header line; with one, a column named like "date" and one named like
//    "numbers" (or the fields n1..n20) are found by name and other columns are ignored;
//  - a byte-order mark, CRLF line ends, blank lines and blanks around fields are accepted.
// Every draw must fall on the day after the one before it (no draw on December 25), the
// first on `firstDrawIndex`.
struct DrawImport
{
    struct Problem
    {
        int line;           // 1-based line of the file
        std::string reason;
    };
    int firstDrawIndex = 0;
    std::vector<DrawRecord> draws;
    std::vector<Problem> problems; // nothing is to be stored while there is any
    bool ok() const { return problems.empty(); }
};

DrawImport importDraws(std::string_view text, int firstDrawIndex);

} // namespace vl
