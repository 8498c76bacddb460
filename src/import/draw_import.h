#pragma once

#include "archive/draw_record.h"
#include "archive/large_pages.h"
#include "import/export_line.h"
#include "import/layout.h"
#include "import/text_encoding.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QStringDecoder;

namespace vl {

// What a results file holds: its draws in date order, and what is wrong with it, line by line
// and as a whole. Where the draws go is for planImport.
struct DrawImport
{
    struct Problem
    {
        int line; // 1-based line of the file
        std::string reason;
    };
    struct Row
    {
        long day;          // civil day
        DrawRecord record; // ascending
        int line;
        int minute = -1;          // the time of day, minutes since midnight; -1 when none
        std::uint32_t number = 0; // the draw number the file gives it; 0 when none
    };
    using Rows = std::vector<Row, LargePageAllocator<Row>>; // a full store's rows take 1.3 MB
    // Slash dates that no day above 12 tells apart: one that reads two ways, as the file writes it.
    struct UndecidedDate
    {
        std::string text;
        int first = 0, second = 0, year = 0;
        int line = 0;
    };
    static constexpr int kProblemsKept = 20;

    Rows rows;                     // the draws read, in order of date and time
    std::vector<Problem> problems; // the bad lines, the first kProblemsKept of them
    long moreProblems = 0;         // how many more there were
    int badLines = 0;              // lines that are no draw (each has a problem)
    // A fault of the file as a whole (several draws a day, another game, no layout found,
    // input too long): nothing of it may be imported, whatever is skipped.
    std::optional<Problem> refusal;
    std::optional<UndecidedDate> undecidedDate; // the reason of such a refusal
    int lines = 0;
    int repeatedRows = 0;      // rows that repeated their day's draw, taken once
    bool severalADay = false;  // some day has several draws: of a game drawn more than once a day
    bool sortedByDate = false; // the rows were in no date order
    std::string encoding;      // how a file not in UTF-8 was read ("Windows-1251", "UTF-16"); else empty

    bool ok() const { return problems.empty() && moreProblems == 0 && !refusal; }
};

// How MM/DD/YYYY and DD/MM/YYYY are told apart when no day above 12 decides.
enum class SlashDates { FromTheFile, MonthFirst, DayFirst };

// The longest line taken; past it the input is not a results file.
inline constexpr std::size_t kLongestImportLine = 4096;

// Reads draw results as lotteries and results sites publish them, without hand editing:
//  - fields separated by ',', ';', a tab, '|' or blanks, whichever the first line uses;
//    quoted fields as RFC 4180 has them; a byte-order mark, CRLF and empty lines are noise;
//    UTF-8, UTF-16 with its byte-order mark, or an 8-bit encoding (see TextEncoding);
//  - an optional header, and the date and number columns found from its names and from the
//    rows (see findLayout); other columns are ignored;
//  - dates as YYYY-MM-DD, YYYY.MM.DD(.), YYYY/MM/DD, DD.MM.YYYY, MM/DD/YYYY or DD/MM/YYYY
//    (the file decides between the last two, or the caller does), a time of day ignored;
//  - exactly 20 numbers 1..80 a draw, in any order;
//  - rows in any order; several draws a day where a time of day (in a field of its own or
//    after the date) or a draw number orders them.
// It takes the input as it arrives, in pieces of any size, in memory bounded by the draws it
// holds: one line at a time, at most kLongestImportLine long, and the first rows kept until
// they tell the layout. A line too long stops the reading: what follows is not read.
class DrawImporter
{
public:
    explicit DrawImporter(SlashDates slashDates = SlashDates::FromTheFile);
    ~DrawImporter();
    void addText(std::string_view text);
    bool stopped() const { return m_result.refusal.has_value(); }
    // Ends the import with a fault of the input as a whole, at the line reached.
    void stopWith(std::string reason);
    DrawImport finish();

    // The rows that tell the layout when the header does not.
    static constexpr int kSampleRows = 200;

private:
    // The date of a row read, a slash date, that waits for the file to decide its order.
    struct PendingSlashDate
    {
        std::size_t row = 0;                 // the row's place among those read
        int first = 0, second = 0, year = 0; // the two parts before the year
    };
    struct SampleLine
    {
        std::string text;
        int line = 0;
    };
    void startWith(std::string_view text); // the file's first bytes: its form, then its text
    void addDecoded(std::string_view text);
    void addLine(std::string_view line);
    void noteEncoding(std::string_view line);
    void settleLayout();
    void readLine(std::string_view line, int lineNumber);
    void problemAt(int line, std::string reason);
    void stopAt(int line, std::string reason);
    void resolveDates();
    void checkTheWhole();

    DrawImport m_result;
    SlashDates m_slashDates;
    std::string m_head; // the first bytes, until they tell UTF-16 or not
    bool m_formKnown = false;
    std::unique_ptr<QStringDecoder> m_utf16; // for a file in UTF-16
    import::TextEncoding m_encoding = import::TextEncoding::Utf8;
    bool m_encodingKnown = false;
    std::string m_pending; // the start of a line not yet ended
    char m_separator = 0;  // 0 until the first line tells; ' ' for blanks
    bool m_firstLineSeen = false;
    std::optional<import::HeaderNames> m_header;
    std::optional<import::Layout> m_layout;
    std::vector<SampleLine> m_sample; // the first rows, while the layout is not known
    bool m_monthFirstSeen = false, m_dayFirstSeen = false;
    std::optional<DrawImport::UndecidedDate> m_slashExample; // a slash date read two ways
    // The rows read, as the result holds them: a row with a slash date has no day until the
    // dates are resolved.
    DrawImport::Rows m_rows;
    std::vector<PendingSlashDate> m_pendingSlashDates;
    // Reused from line to line.
    import::ExportLineReader m_exportLines;
    import::Fields m_fields, m_values;
    std::string m_unquoted;
};

DrawImport importDraws(std::string_view text, SlashDates slashDates = SlashDates::FromTheFile);

} // namespace vl
