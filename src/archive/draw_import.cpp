#include "archive/draw_import.h"

#include "archive/calendar.h"

#include <algorithm>
#include <array>
#include <functional>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>

namespace vl {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The separator the line uses: the most frequent of ';', tab, '|' and ',' outside quotes, or
// blanks when it has none of them.
char separatorOf(std::string_view line)
{
    constexpr char kCandidates[] = {';', '\t', '|', ','};
    int counts[4] = {};
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        for (int i = 0; i < 4 && !quoted; ++i)
            counts[i] += c == kCandidates[i];
    }
    const int best = int(std::max_element(std::begin(counts), std::end(counts)) - std::begin(counts));
    return counts[best] > 0 ? kCandidates[best] : ' ';
}

// The fields of a line: split at the separator, or at runs of blanks for ' '; a field in
// double quotes may hold the separator, and "" stands for one quote (RFC 4180). The fields are
// views of the line, and of `unquoted` for quoted ones; both are the caller's, reused from
// line to line, so that a line costs no allocation.
void splitFields(std::string_view line, char separator, std::vector<std::string_view> &fields, std::string &unquoted)
{
    fields.clear();
    unquoted.clear();
    unquoted.reserve(line.size()); // never grows below: the views into it stay valid
    std::size_t i = 0;
    const auto atSeparator = [&](std::size_t at) { return separator == ' ' ? isBlank(line[at]) : line[at] == separator; };
    while (i <= line.size()) {
        if (separator == ' ')
            while (i < line.size() && isBlank(line[i]))
                ++i;
        if (separator == ' ' && i == line.size())
            break;
        std::size_t start = i;
        while (start < line.size() && isBlank(line[start]) && separator != ' ')
            ++start;
        if (start < line.size() && line[start] == '"') {
            const std::size_t from = unquoted.size();
            std::size_t j = start + 1;
            for (; j < line.size(); ++j) {
                if (line[j] != '"') {
                    unquoted += line[j];
                } else if (j + 1 < line.size() && line[j + 1] == '"') {
                    unquoted += '"';
                    ++j;
                } else {
                    break;
                }
            }
            fields.push_back(std::string_view(unquoted).substr(from));
            i = j + 1;
            while (i < line.size() && !atSeparator(i))
                ++i;
        } else {
            i = start;
            while (i < line.size() && !atSeparator(i)) // fields are short: a plain loop beats memchr
                ++i;
            fields.push_back(trimmed(line.substr(start, i - start)));
        }
        ++i; // past the separator
    }
}

// The numbers of one field that holds them all: separated by blanks, '-' or ','.
void splitWords(std::string_view field, std::vector<std::string_view> &words)
{
    words.clear();
    std::size_t i = 0;
    const auto apart = [](char c) { return isBlank(c) || c == '-' || c == ','; };
    while (i < field.size()) {
        while (i < field.size() && apart(field[i]))
            ++i;
        const std::size_t start = i;
        while (i < field.size() && !apart(field[i]))
            ++i;
        if (i > start)
            words.push_back(field.substr(start, i - start));
    }
}

// Digits only, at most nine of them: every number of a results file.
std::optional<int> number(std::string_view s)
{
    if (s.empty() || s.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = 10 * value + (c - '0');
    }
    return value;
}

// A date field: the date itself, or, for MM/DD/YYYY and DD/MM/YYYY, its parts until the file
// decides which it is. A time of day after the date is ignored.
struct DateField
{
    enum class Kind { None, Day, Slash } kind = Kind::None;
    long day = 0;
    int first = 0, second = 0, year = 0;
    std::string invalid; // a date form holding no real date: the message
};

constexpr int kEarliestYear = 1900, kLatestYear = 2199;

std::string isoText(int year, int month, int day)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

DateField dayOf(int year, int month, int day)
{
    DateField f;
    if (!isDate(year, month, day) || year < kEarliestYear || year > kLatestYear) {
        f.invalid = isoText(year, month, day) + (isDate(year, month, day) ? " is not a date of draw results (years "
                                                                                 "1900 to 2199)"
                                                                           : " is not a date");
        return f;
    }
    f.kind = DateField::Kind::Day;
    f.day = civilDay(year, month, day);
    return f;
}

DateField parseDate(std::string_view s)
{
    s = trimmed(s);
    if (const std::size_t cut = s.find_first_of(" T"); cut != std::string_view::npos && cut >= 8)
        s = s.substr(0, cut); // a time of day follows
    if (!s.empty() && s.back() == '.')
        s.remove_suffix(1);
    std::array<std::string_view, 3> parts;
    std::size_t count = 0;
    char used = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == '-' || s[i] == '.' || s[i] == '/') {
            if (i < s.size()) {
                if (used && s[i] != used)
                    return {};
                used = s[i];
            }
            if (count == 3)
                return {};
            parts[count++] = s.substr(start, i - start);
            start = i + 1;
        } else if (s[i] < '0' || s[i] > '9') {
            return {};
        }
    }
    if (count != 3)
        return {};
    const auto a = number(parts[0]), b = number(parts[1]), c = number(parts[2]);
    if (!a || !b || !c)
        return {};
    if (parts[0].size() == 4 && parts[1].size() <= 2 && parts[2].size() <= 2) // YYYY-MM-DD, YYYY.MM.DD, YYYY/MM/DD
        return dayOf(*a, *b, *c);
    if (parts[2].size() == 4 && parts[0].size() <= 2 && parts[1].size() <= 2) {
        if (used == '.') // DD.MM.YYYY
            return dayOf(*c, *b, *a);
        if (used == '/') {
            DateField f;
            f.kind = DateField::Kind::Slash;
            f.first = *a;
            f.second = *b;
            f.year = *c;
            return f;
        }
    }
    return {};
}

bool isDateField(std::string_view s)
{
    const DateField f = parseDate(s);
    return f.kind != DateField::Kind::None || !f.invalid.empty();
}

// A column name as matched: lower case, without blanks, '_', '-', '.' and '#'.
std::string normalName(std::string_view name)
{
    std::string out;
    for (char c : name)
        if (!isBlank(c) && c != '_' && c != '-' && c != '.' && c != '#')
            out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// k for a number column named like "n7", "nr7", "num7", "number7", "ball7", "b7"; else 0.
int numberColumnOf(const std::string &name)
{
    static constexpr std::string_view kPrefixes[] = {"number", "ball", "num", "nr", "no", "n", "b", "zahl"};
    for (std::string_view prefix : kPrefixes) {
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::optional<int> k = number(std::string_view(name).substr(prefix.size()));
        if (k && *k >= 1 && *k <= kNumbersPerDraw)
            return *k;
    }
    return 0;
}

bool namesAllNumbers(const std::string &name)
{
    return name.find("numbers") != std::string::npos || name.find("winning") != std::string::npos
           || name == "results" || name == "drawnnumbers" || name == "zahlen";
}

bool namesTheDate(const std::string &name)
{
    return name.find("date") != std::string::npos || name == "datum" || name == "fecha";
}

// A field as a message shows it: control bytes (a NUL among them) written as \xNN, so that the
// message is whole and the terminal unharmed, and a long field cut.
std::string shown(std::string_view field)
{
    constexpr std::size_t kShownLength = 40;
    std::string out = "\"";
    for (std::size_t i = 0; i < field.size() && i < kShownLength; ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    return out + (field.size() > kShownLength ? "...\"" : "\"");
}

std::string separatorName(char separator)
{
    switch (separator) {
    case '\t': return "a tab";
    case ' ': return "blanks";
    default: return std::string("'") + separator + "'";
    }
}

// A line in the export's own layout ("YYYY-MM-DD,n1,...,n20", ascending), read in one pass:
// the common case of a large file, taken several times faster than the general path. False
// for anything else, which the general path then reads, and explains when it is bad.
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

} // namespace

DrawImporter::DrawImporter(SlashDates slashDates) : m_slashDates(slashDates) {}

void DrawImporter::problem(std::string reason)
{
    problemAt(m_result.lines, std::move(reason));
}

void DrawImporter::problemAt(int line, std::string reason)
{
    ++m_result.badLines;
    if (m_result.problems.size() < std::size_t(DrawImport::kProblemsKept))
        m_result.problems.push_back({std::max(line, 1), std::move(reason)});
    else
        ++m_result.moreProblems;
}

void DrawImporter::stopWith(std::string reason)
{
    if (!m_result.refusal)
        m_result.refusal = DrawImport::Problem{std::max(m_result.lines, 1), std::move(reason)};
}

void DrawImporter::addText(std::string_view text)
{
    while (!stopped() && !text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view piece = text.substr(0, end);
        if (m_pending.size() + piece.size() > kLongestImportLine) {
            ++m_result.lines;
            stopWith("the line is longer than " + std::to_string(kLongestImportLine)
                     + " characters: this is no file of draw results");
            return;
        }
        if (end == std::string_view::npos) {
            m_pending += piece;
            return;
        }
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

void DrawImporter::addLine(std::string_view line)
{
    ++m_result.lines;
    if (line.substr(0, 3) == "\xEF\xBB\xBF")
        line.remove_prefix(3);
    line = trimmed(line);
    if (line.empty())
        return;
    if (m_columns && m_columns->exportLayout && m_separator == ',') {
        PendingRow row;
        if (readExportLine(line, row.day, row.record)) {
            row.line = m_result.lines;
            m_rows.push_back(row);
            return;
        }
    }
    // The first line with more than one field tells the separator.
    const char separator = m_separator ? m_separator : separatorOf(line);
    if (separator != ' ' || line.find_first_of(" \t") != std::string_view::npos)
        m_separator = separator;
    splitFields(line, separator, m_fields, m_unquoted);
    const std::vector<std::string_view> &fields = m_fields;

    if (!m_columns) {
        const auto dateAt = std::find_if(fields.begin(), fields.end(), [](std::string_view f) { return isDateField(f); });
        if (dateAt == fields.end()) { // a header
            Columns c;
            c.date = -1;
            c.fieldCount = int(fields.size());
            std::vector<int> byNumber(kNumbersPerDraw + 1, -1);
            int oneField = -1;
            for (int i = 0; i < int(fields.size()); ++i) {
                const std::string name = normalName(fields[i]);
                m_headerNames += (i ? ", " : "") + std::string(trimmed(fields[i]));
                if (c.date < 0 && namesTheDate(name))
                    c.date = i;
                else if (const int k = numberColumnOf(name); k && byNumber[k] < 0)
                    byNumber[k] = i;
                else if (oneField < 0 && namesAllNumbers(name))
                    oneField = i;
            }
            const std::string seen = " (it has the columns " + shown(m_headerNames) + ", separated by "
                                     + separatorName(separator) + ")";
            if (c.date < 0)
                return stopWith("the header names no date column" + seen);
            if (std::all_of(byNumber.begin() + 1, byNumber.end(), [](int i) { return i >= 0; })) {
                c.numbers.assign(byNumber.begin() + 1, byNumber.end());
                c.exportLayout = c.date == 0 && c.fieldCount == kNumbersPerDraw + 1
                                 && std::is_sorted(c.numbers.begin(), c.numbers.end()) && c.numbers.front() == 1;
            } else if (oneField >= 0) {
                c.numbers = {oneField};
            } else {
                return stopWith("the header names no numbers: n1..n20, or one column of all 20" + seen);
            }
            m_columns = std::move(c);
            return;
        }
        // No header: the date, then the numbers in 20 fields or in one, line by line.
        Columns c;
        c.date = int(dateAt - fields.begin());
        c.exportLayout = c.date == 0;
        m_columns = std::move(c);
    }
    const Columns &columns = *m_columns;

    const DateField date = columns.date < int(fields.size()) ? parseDate(fields[columns.date]) : DateField{};
    if (date.kind == DateField::Kind::None) {
        const bool empty = columns.date >= int(fields.size()) || fields[columns.date].empty();
        problem(!date.invalid.empty() ? date.invalid
                : empty               ? std::string("the line has no date")
                                      : shown(fields[columns.date]) + " is not a date");
        return;
    }
    // The numbers: what stands in the number columns; more fields than the header has are
    // numbers too many.
    std::vector<std::string_view> &values = m_values;
    values.clear();
    if (!columns.fieldCount) {
        for (std::size_t i = std::size_t(columns.date) + 1; i < fields.size(); ++i)
            if (!fields[i].empty() || i + 1 < fields.size()) // a separator at the end is no field
                values.push_back(fields[i]);
        if (values.size() == 1) {
            const std::string_view all = values.front();
            splitWords(all, values);
        }
    } else if (columns.numbers.size() == 1) {
        if (columns.numbers[0] < int(fields.size()))
            splitWords(fields[columns.numbers[0]], values);
    } else {
        for (int i : columns.numbers)
            if (i < int(fields.size()) && !fields[i].empty())
                values.push_back(fields[i]);
        for (int i = columns.fieldCount; i < int(fields.size()); ++i)
            if (!fields[i].empty())
                values.push_back(fields[i]);
    }
    if (values.size() != std::size_t(kNumbersPerDraw)) {
        problem(std::to_string(values.size()) + (values.size() == 1 ? " number" : " numbers")
                + " where a draw has exactly 20");
        return;
    }
    DrawRecord record{};
    for (int k = 0; k < kNumbersPerDraw; ++k) {
        const std::optional<int> n = number(values[k]);
        if (!n)
            return problem(shown(values[k]) + " is not a number");
        if (*n < 1 || *n > kHighestNumber)
            return problem(std::to_string(*n) + " is out of range 1..80");
        record[k] = std::uint8_t(*n);
    }
    if (!std::is_sorted(record.begin(), record.end())) // results files mostly list them sorted
        std::sort(record.begin(), record.end());
    if (std::adjacent_find(record.begin(), record.end()) != record.end())
        return problem("a number is there twice");

    PendingRow row;
    row.record = record;
    row.line = m_result.lines;
    if (date.kind == DateField::Kind::Slash) {
        row.slash = true;
        row.first = date.first;
        row.second = date.second;
        row.year = date.year;
        m_dayFirstSeen |= date.first > 12;
        m_monthFirstSeen |= date.second > 12;
    } else {
        row.day = date.day;
    }
    m_rows.push_back(row);
}

void DrawImporter::resolveDates()
{
    const bool anySlash = std::any_of(m_rows.begin(), m_rows.end(), [](const PendingRow &r) { return r.slash; });
    if (!anySlash)
        return;
    bool dayFirst = m_slashDates == SlashDates::DayFirst;
    if (m_slashDates == SlashDates::FromTheFile) {
        if (m_dayFirstSeen && m_monthFirstSeen)
            return stopWith("the dates are written both as DD/MM/YYYY and as MM/DD/YYYY");
        if (!m_dayFirstSeen && !m_monthFirstSeen)
            return stopWith("the dates may be MM/DD/YYYY or DD/MM/YYYY, and no day above 12 tells which: say "
                            "which with --date-format MM/DD/YYYY or --date-format DD/MM/YYYY");
        dayFirst = m_dayFirstSeen;
    }
    std::vector<PendingRow> kept;
    kept.reserve(m_rows.size());
    for (PendingRow &row : m_rows) {
        if (row.slash) {
            const DateField date = dayFirst ? dayOf(row.year, row.second, row.first) : dayOf(row.year, row.first, row.second);
            if (date.kind != DateField::Kind::Day) {
                problemAt(row.line, date.invalid);
                continue;
            }
            row.day = date.day;
        }
        kept.push_back(row);
    }
    m_rows = std::move(kept);
}

void DrawImporter::checkOrder()
{
    // Several draws on one day: a game drawn more than once a day, refused whole. A file in
    // strict date order, either way, has none, and needs no sorting to tell.
    const auto inOrder = [&](auto before) {
        return std::adjacent_find(m_rows.begin(), m_rows.end(),
                                  [&](const PendingRow &a, const PendingRow &b) { return !before(a.day, b.day); })
               == m_rows.end();
    };
    if (!inOrder(std::less<long>()) && !inOrder(std::greater<long>())) {
        std::vector<std::pair<long, int>> byDay; // sorted by day, then line
        byDay.reserve(m_rows.size());
        for (const PendingRow &row : m_rows)
            byDay.push_back({row.day, row.line});
        std::sort(byDay.begin(), byDay.end());
        const auto twice = std::adjacent_find(byDay.begin(), byDay.end(),
                                              [](const auto &a, const auto &b) { return a.first == b.first; });
        if (twice != byDay.end()) {
            m_result.refusal = DrawImport::Problem{
                twice->second, "the file has several draws on " + isoDate(dateOfCivilDay(twice->first)) + " (lines "
                                   + std::to_string(twice->second) + " and " + std::to_string((twice + 1)->second)
                                   + "): it is of a game drawn more than once a day, and this one is drawn once a day"};
            return;
        }
    }
    // Newest first is taken in date order; any other disorder is reported, row by row.
    int descents = 0;
    for (std::size_t i = 1; i < m_rows.size(); ++i)
        descents += m_rows[i].day < m_rows[i - 1].day;
    if (2 * descents > int(m_rows.size()) - 1)
        std::reverse(m_rows.begin(), m_rows.end());
    m_result.rows.reserve(m_rows.size());
    long latest = 0;
    bool first = true;
    std::vector<std::pair<int, std::string>> outOfOrder;
    for (const PendingRow &row : m_rows) {
        if (!first && row.day < latest) {
            outOfOrder.push_back({row.line, isoDate(dateOfCivilDay(row.day)) + " is out of order: it comes after "
                                                + isoDate(dateOfCivilDay(latest))});
            continue;
        }
        m_result.rows.push_back({row.day, row.record, row.line});
        latest = row.day;
        first = false;
    }
    std::sort(outOfOrder.begin(), outOfOrder.end());
    for (auto &[at, reason] : outOfOrder)
        problemAt(at, std::move(reason));
}

DrawImport DrawImporter::finish()
{
    if (!stopped() && !m_pending.empty()) {
        addLine(m_pending);
        m_pending.clear();
    }
    if (!stopped())
        resolveDates();
    if (!stopped())
        checkOrder();
    if (!stopped() && m_result.rows.empty() && m_result.problems.empty())
        stopWith("the file holds no draws");
    m_rows.clear();
    m_rows.shrink_to_fit();
    return std::move(m_result);
}

DrawImport importDraws(std::string_view text, SlashDates slashDates)
{
    DrawImporter importer(slashDates);
    importer.addText(text);
    return importer.finish();
}

} // namespace vl
