#pragma once

#include "archive/draw_record.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

// Reads draw results as lotteries and results sites publish them, without hand editing:
//  - fields separated by ',', ';', a tab, '|' or blanks, whichever the first line uses;
//    quoted fields as RFC 4180 has them; a byte-order mark, CRLF and empty lines are noise;
//  - an optional header whose names are matched without regard to case or blanks: the date
//    ("date", "draw date", ...), the numbers ("n1".."n20", "nr1", "num1", "number 1",
//    "ball 1", "b1", ...) or one field of all 20 ("numbers", "winning numbers"); other
//    columns are ignored;
//  - dates as YYYY-MM-DD, YYYY.MM.DD(.), YYYY/MM/DD, DD.MM.YYYY, MM/DD/YYYY or DD/MM/YYYY
//    (the file decides between the last two, or the caller does), a time of day ignored;
//  - exactly 20 numbers 1..80 a draw, in any order;
//  - rows in date order, or newest first; at most one draw a day.
// It checks each row on its own and the file as a whole; where the draws go is for the caller
// (see planImport).
struct DrawImport
{
    struct Problem
    {
        int line;           // 1-based line of the file
        std::string reason;
    };
    struct Row
    {
        long day;          // civil day
        DrawRecord record; // ascending
        int line;
    };
    static constexpr int kProblemsKept = 20;

    std::vector<Row> rows;         // the draws read, in date order
    std::vector<Problem> problems; // the bad lines, the first kProblemsKept of them
    long moreProblems = 0;         // how many more there were
    int badLines = 0;              // lines that are no draw (each has a problem)
    // A fault of the file as a whole (several draws a day, no usable header, input too long):
    // nothing of it may be imported, whatever is skipped.
    std::optional<Problem> refusal;
    int lines = 0;

    bool ok() const { return problems.empty() && moreProblems == 0 && !refusal; }
};

// How MM/DD/YYYY and DD/MM/YYYY are told apart when no day above 12 decides.
enum class SlashDates { FromTheFile, MonthFirst, DayFirst };

// The longest line taken; past it the input is not a results file.
inline constexpr std::size_t kLongestImportLine = 4096;

// Reads a results file as it arrives, in pieces of any size, in memory bounded by the draws it
// holds: one line at a time, at most kLongestImportLine long. A line too long stops the
// reading: what follows is not read.
class DrawImporter
{
public:
    explicit DrawImporter(SlashDates slashDates = SlashDates::FromTheFile);
    void addText(std::string_view text);
    bool stopped() const { return m_result.refusal.has_value(); }
    // Ends the import with a fault of the input as a whole, at the line reached.
    void stopWith(std::string reason);
    DrawImport finish();

    // Where the date and the numbers stand in a line.
    struct Columns
    {
        int date = 0;
        std::vector<int> numbers; // with a header: the 20 number fields, or one holding them all
        int fieldCount = 0;       // of the header; 0 without one: the fields after the date
        bool exportLayout = false; // the date first, then the numbers in order: a fast path
    };

private:
    // A row read whose date, a slash date, waits for the file to decide its order.
    struct PendingRow
    {
        int first = 0, second = 0, year = 0; // the two parts before the year
        long day = 0;                        // when the date was not a slash date
        bool slash = false;
        DrawRecord record{};
        int line = 0;
    };
    void addLine(std::string_view line);
    void problem(std::string reason); // of the line being read
    void problemAt(int line, std::string reason);
    void resolveDates();
    void checkOrder();

    DrawImport m_result;
    SlashDates m_slashDates;
    std::string m_pending; // the start of a line not yet ended
    char m_separator = 0;  // 0 until the first line tells; ' ' for blanks
    std::optional<Columns> m_columns;
    std::string m_headerNames; // for the message of a header without a date
    bool m_monthFirstSeen = false, m_dayFirstSeen = false;
    std::vector<PendingRow> m_rows;
    // Reused from line to line.
    std::vector<std::string_view> m_fields, m_values;
    std::string m_unquoted;
};

DrawImport importDraws(std::string_view text, SlashDates slashDates = SlashDates::FromTheFile);

} // namespace vl
