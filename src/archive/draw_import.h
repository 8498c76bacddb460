#pragma once

#include "archive/draw_record.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

// Reads draw results from a CSV text, leniently as people and public data sets write them:
//  - one draw per line: a date, then exactly 20 numbers in 20 fields, or in one field
//    separated by blanks (zero-padded or not); numbers in any order (they are sorted);
//  - dates as YYYY-MM-DD or MM/DD/YYYY;
//  - an optional header line; with one, a column named like "date" and one named like
//    "numbers" (or the fields n1..n20) are found by name and other columns are ignored;
//  - a byte-order mark, CRLF line ends, blank lines and blanks around fields are accepted.
// Every draw must fall on the day after the one before it (no draw on December 25), the
// first on `firstDrawIndex`, and the history must end with at least 182 and at most 32,767
// draws.
struct DrawImport
{
    struct Problem
    {
        int line;           // 1-based line of the file
        std::string reason;
    };
    static constexpr int kProblemsKept = 20;

    int firstDrawIndex = 0;
    std::vector<DrawRecord> draws;
    std::vector<Problem> problems; // the first kProblemsKept; nothing is stored while there is any
    long moreProblems = 0;         // how many more there were
    bool ok() const { return problems.empty(); }
};

// The longest line taken; past it the input is not a results file.
inline constexpr std::size_t kLongestImportLine = 4096;

// Reads a CSV as it arrives, in pieces of any size, in memory bounded by the draws it holds:
// one line at a time, at most kLongestImportLine long. A line too long, or a draw past what
// a store can hold, stops the import: what follows is not read.
class DrawImporter
{
public:
    // Where the date and the numbers stand in a line.
    struct Columns
    {
        int date = 0;
        int numbers = 1;       // the first number field, or the one field holding them all
        bool oneField = false; // all 20 in `numbers`
        int fieldCount = 0;    // of the header, 0 without one
    };

    explicit DrawImporter(int firstDrawIndex);
    void addText(std::string_view text);
    bool stopped() const { return m_stopped; }
    // Ends the import with a problem of the input as a whole, at the line reached.
    void stopWith(std::string reason);
    DrawImport finish();

private:
    void addLine(std::string_view line);
    void problem(std::string reason);

    DrawImport m_result;
    std::string m_pending; // the start of a line not yet ended
    int m_line = 0;
    int m_expected;         // the `DrawIndex` the next draw must have
    bool m_resync = false;  // the last line's date was unreadable: take the next as it comes
    bool m_sawDraw = false, m_stopped = false;
    std::optional<Columns> m_columns; // until the first line tells
};

DrawImport importDraws(std::string_view text, int firstDrawIndex);

} // namespace vl
