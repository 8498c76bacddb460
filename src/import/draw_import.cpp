/*
 * Turns the text of a results file, given in pieces of any size, into checked rows of draws. Bytes
 * are decoded and cut into lines; the first lines are held as a sample until the layout of the
 * columns is known, then read again with it, and later lines are read at once. What needs the
 * whole file waits for finish(): the order of day and month, the sorting and the clashes between
 * rows. A bad line is noted and reading goes on, while a refusal stops the import.
 */
#include "import/draw_import.h"

#include "archive/calendar.h"
#include "import/dates.h"
#include "import/export_line.h"
#include "import/fields.h"
#include "import/file_checks.h"
#include "import/row_check.h"

#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace vl {

using namespace import;

DrawImporter::DrawImporter(SlashDates slashDates) : m_slashDates(slashDates)
{}

DrawImporter::~DrawImporter() = default;

// Counts each bad line, but keeps the texts of the first kProblemsKept alone, so that a large
// wrong file cannot fill the memory with messages. A line number below 1 is raised to 1.
void DrawImporter::problemAt(int line, std::string reason)
{
    ++m_result.badLines;
    if (m_result.problems.size() < std::size_t(DrawImport::kProblemsKept))
        m_result.problems.push_back({std::max(line, 1), std::move(reason)});
    else
        ++m_result.moreProblems;
}

// The first refusal stands; a later one would mostly be a consequence of it.
void DrawImporter::stopAt(int line, std::string reason)
{
    if (!m_result.refusal)
        m_result.refusal = DrawImport::Problem{std::max(line, 1), std::move(reason)};
}

void DrawImporter::stopWith(std::string reason)
{
    stopAt(m_result.lines, std::move(reason));
}

void DrawImporter::addText(std::string_view text)
{
    if (!m_formKnown) {
        // The first two bytes tell a file in UTF-16 by its byte-order mark: a first piece
        // shorter than that is held until they have come.
        if (m_head.empty() && text.size() >= 2)
            return startWith(text);
        m_head.append(text);
        if (m_head.size() >= 2)
            startWith(std::exchange(m_head, {}));
        return;
    }
    if (!m_utf16)
        return addDecoded(text);
    // The decoder keeps its state between calls, so a character split between two pieces is
    // joined. The rest of the import then sees UTF-8.
    const QByteArray utf8 = QString((*m_utf16)(QByteArrayView(text.data(), qsizetype(text.size())))).toUtf8();
    addDecoded(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

void DrawImporter::startWith(std::string_view text)
{
    // Must be set before addText() is called below, which would otherwise come straight back here.
    m_formKnown = true;
    if (text.starts_with("\xFF\xFE"))
        m_utf16 = std::make_unique<QStringDecoder>(QStringDecoder::Utf16LE);
    else if (text.starts_with("\xFE\xFF"))
        m_utf16 = std::make_unique<QStringDecoder>(QStringDecoder::Utf16BE);
    addText(text);
}

// Joins pieces into lines. The part after the last line break waits in m_pending for the next
// piece or for finish().
void DrawImporter::addDecoded(std::string_view text)
{
    while (!stopped() && !text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view piece = text.substr(0, end);
        // Checked before anything is appended, so m_pending never grows past the limit, even in a
        // file without line breaks.
        if (m_pending.size() + piece.size() > kLongestImportLine) {
            // The line being refused has not reached addLine(), so it is counted here for its
            // number in the message.
            ++m_result.lines;
            stopWith("the line is longer than " + std::to_string(kLongestImportLine)
                     + " characters: this is no file of draw results");
            return;
        }
        if (end == std::string_view::npos) {
            m_pending += piece;
            return;
        }
        // A line lying whole in the piece is read where it is; just one split between pieces is
        // copied.
        if (m_pending.empty()) {
            addLine(piece);
        } else {
            m_pending += piece;
            addLine(m_pending);
            m_pending.clear();
        }
        text.remove_prefix(end + 1);
    }
}

// Plain ASCII lines tell nothing and are passed over. The first line with another byte settles the
// encoding for the rest of the file.
void DrawImporter::noteEncoding(std::string_view line)
{
    if (m_encodingKnown
        || std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return;
    m_encodingKnown = true;
    m_encoding = isValidUtf8(line) ? TextEncoding::Utf8 : likelyEightBitEncoding(line);
}

void DrawImporter::addLine(std::string_view line)
{
    ++m_result.lines;
    // A UTF-8 byte-order mark would otherwise become part of the first field and spoil a header
    // name or date.
    if (line.substr(0, 3) == "\xEF\xBB\xBF")
        line.remove_prefix(3);
    if (m_layout)
        return readLine(trimmedLine(line, m_separator ? m_separator : separatorOf(line)), m_result.lines);
    noteEncoding(line);
    // The first line with more than one field tells the separator.
    const char separator = m_separator ? m_separator : separatorOf(line);
    line = trimmedLine(line, separator);
    if (line.empty())
        return;
    // A blank as separator is believed only where the line holds one. A line of a single field,
    // such as a title, leaves the question open for the next line.
    if (separator != ' ' || line.find_first_of(" \t") != std::string_view::npos)
        m_separator = separator;
    // A header is looked for in the first line that is not empty, and nowhere later. Its names may
    // settle the layout at once; if not, they help the search over the sample.
    if (!m_firstLineSeen) {
        m_firstLineSeen = true;
        splitFields(line, separator, m_fields, m_unquoted);
        if (isHeaderLine(m_fields)) {
            m_header = readHeaderNames(m_fields, m_encoding);
            m_header->line = m_result.lines;
            m_layout = layoutOfHeader(*m_header);
            return;
        }
    }
    m_sample.push_back({std::string(line), m_result.lines});
    if (m_sample.size() == std::size_t(kSampleRows))
        settleLayout();
}

// Needs at least one sample line, as the refusal below may name the first; both callers see to
// that.
void DrawImporter::settleLayout()
{
    std::vector<SampleLine> sample = std::move(m_sample);
    m_sample.clear();
    std::vector<Fields> rows(sample.size());
    std::vector<std::string> unquoted(sample.size());
    const char separator = m_separator ? m_separator : ' ';
    for (std::size_t i = 0; i < sample.size(); ++i)
        splitFields(sample[i].text, separator, rows[i], unquoted[i]);
    const LayoutSearch search = findLayout(m_header ? &*m_header : nullptr, rows, separator, m_encoding);
    if (search.layout) {
        m_layout = search.layout;
        // The held lines go through readLine() in file order and under their own numbers, before
        // any later line is read, so that m_rows keeps the order of the file.
        for (const SampleLine &line : sample)
            readLine(line.text, line.line);
        return;
    }
    stopAt(m_header ? m_header->line : sample.front().line, search.failure);
}

void DrawImporter::readLine(std::string_view line, int lineNumber)
{
    if (line.empty())
        return;
    // Room for a full store's draws from the first row on: the pages a shorter file leaves
    // unused are never touched, and a long one is not copied at every doubling.
    if (m_rows.empty())
        m_rows.reserve(std::size_t(kMaxDrawCount));
    const Layout &layout = *m_layout;
    // A short way for lines in the export's own form. One it cannot read falls through to the
    // general reading, which finds the row or words the problem.
    if (layout.exportLayout && m_separator == ',') {
        DrawImport::Row row{0, {}, lineNumber};
        if (m_exportLines.read(line, row.day, row.record)) {
            m_rows.push_back(row);
            return;
        }
    }
    noteEncoding(line);
    splitFields(line, m_separator ? m_separator : separatorOf(line), m_fields, m_unquoted);
    const RowRead read = readRow(m_fields, layout, m_encoding, m_values);
    if (!read.problem.empty())
        return problemAt(lineNumber, read.problem);
    const DateField &date = read.date;
    const bool slash = date.kind == DateField::Kind::Slash;
    if (slash) {
        // The index is taken before the row is pushed, so it is the row's own. A row with a
        // problem has already returned and leaves no gap.
        m_pendingSlashDates.push_back({m_rows.size(), date.first, date.second, date.year});
        // A part above 12 cannot be a month: 31/12/1997 shows the day first, 12/31/1997 the month
        // first.
        m_dayFirstSeen |= date.first > 12;
        m_monthFirstSeen |= date.second > 12;
        if (!m_slashExample && date.first != date.second && date.first <= 12 && date.second <= 12)
            m_slashExample = DrawImport::UndecidedDate{slashText(date.first, date.second, date.year), date.first,
                                                       date.second, date.year, lineNumber};
    }
    m_rows.push_back({slash ? 0 : date.day, read.record, lineNumber, read.minute, read.number});
}

// Settles one order of day and month for the whole file, from the caller's choice or from what the
// rows showed, and then fills in the days left at 0.
void DrawImporter::resolveDates()
{
    if (m_pendingSlashDates.empty())
        return;
    bool dayFirst = m_slashDates == SlashDates::DayFirst;
    if (m_slashDates == SlashDates::FromTheFile) {
        if (m_dayFirstSeen && m_monthFirstSeen)
            return stopWith("the dates are written both as DD/MM/YYYY and as MM/DD/YYYY");
        // Where every date reads the same both ways (01/01, 02/02, ...), the order does not matter.
        if (!m_dayFirstSeen && !m_monthFirstSeen && m_slashExample) {
            const DrawImport::UndecidedDate &example = *m_slashExample;
            m_result.undecidedDate = example;
            return stopAt(example.line,
                          "the dates may be MM/DD/YYYY or DD/MM/YYYY, and no day above 12 tells which (" + example.text
                              + " is "
                              + longDateText(dateOfCivilDay(civilDay(example.year, example.first, example.second)))
                              + " or "
                              + longDateText(dateOfCivilDay(civilDay(example.year, example.second, example.first)))
                              + "): say which with --date-format MM/DD/YYYY or --date-format DD/MM/YYYY");
        }
        dayFirst = m_dayFirstSeen;
    }
    // Each slash date becomes its row's day; a row whose date is no day leaves the rows, the
    // others close up in their order.
    std::size_t kept = 0;
    auto slash = m_pendingSlashDates.cbegin();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        DrawImport::Row &row = m_rows[i];
        // The pending dates were noted in row order, so one step forward at each match pairs both
        // lists in a single pass.
        if (slash != m_pendingSlashDates.cend() && slash->row == i) {
            const DateField date = dayFirst ? dayOf(slash->year, slash->second, slash->first)
                                            : dayOf(slash->year, slash->first, slash->second);
            ++slash;
            if (date.kind != DateField::Kind::Day) {
                // Happens, for instance, when DD/MM/YYYY was asked for and the file has
                // 02/13/1997: it is reported as 1997-13-02, which is not a date.
                problemAt(row.line, date.invalid);
                continue;
            }
            row.day = date.day;
        }
        // kept never runs ahead of i, so no row is overwritten before it has been looked at.
        m_rows[kept++] = row;
    }
    m_rows.resize(kept);
}

// Needs the days of all rows, so it runs after resolveDates(). The rows are moved out of m_rows
// and reach the result only if neither check refuses the file.
void DrawImporter::checkTheWhole()
{
    DateOrder order = orderByDate(std::move(m_rows));
    if (order.refusal) {
        m_result.refusal = std::move(order.refusal);
        return;
    }
    if (const std::optional<std::string> other = otherPoolSize(order.rows))
        return stopAt(order.rows.front().line, *other);
    for (DrawImport::Problem &clash : order.clashes)
        problemAt(clash.line, std::move(clash.reason));
    // Slash dates and clashes are found after the reading, so their problems were added behind the
    // others; sorting puts them back in the order of the file.
    std::stable_sort(m_result.problems.begin(), m_result.problems.end(),
                     [](const DrawImport::Problem &a, const DrawImport::Problem &b) { return a.line < b.line; });
    m_result.rows = std::move(order.rows);
    m_result.repeatedRows = order.repeated;
    m_result.severalADay = order.severalADay;
    m_result.sortedByDate = order.sorted;
}

// The steps depend on each other: the held bytes may give a line, that line may belong to the
// sample, the sample gives the rows, and the rows are dated before they are checked together. The
// result is moved out, so call this once, after the last piece.
DrawImport DrawImporter::finish()
{
    // A file shorter than two bytes is still held in m_head.
    if (!m_formKnown)
        startWith(std::exchange(m_head, {}));
    // The last line may end without a line break.
    if (!stopped() && !m_pending.empty()) {
        addLine(m_pending);
        m_pending.clear();
    }
    // A file with fewer than kSampleRows lines never filled the sample, so its layout is settled
    // from what there is.
    if (!stopped() && !m_layout && !m_sample.empty())
        settleLayout();
    if (!stopped())
        resolveDates();
    if (!stopped())
        checkTheWhole();
    // With bad lines noted the file is not called empty: those problems already explain why there
    // are no rows.
    if (!stopped() && m_result.rows.empty() && m_result.problems.empty())
        stopWith("the file holds no draws");
    // UTF-16 is asked about first, because its text was turned into UTF-8 on the way in and
    // m_encoding tells nothing of the file itself.
    if (m_utf16)
        m_result.encoding = "UTF-16";
    else if (m_encoding != TextEncoding::Utf8)
        m_result.encoding = encodingName(m_encoding);
    m_rows = {};
    m_pendingSlashDates = {};
    return std::move(m_result);
}

DrawImport importDraws(std::string_view text, SlashDates slashDates)
{
    DrawImporter importer(slashDates);
    importer.addText(text);
    return importer.finish();
}

} // namespace vl
