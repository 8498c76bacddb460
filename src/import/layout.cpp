/*
 * Works out which columns of a results file hold the date, the time, the draw number and the 20
 * drawn numbers. A header line is first sorted into roles by its column names, and where those
 * settle the matter the layout comes from the names alone. Otherwise the rows are counted: a
 * column or run of columns is accepted when what it should hold stands in more than half of them.
 * The search ends either with a layout or with a message that says what was found and what was
 * seen of the file. Rows are only read here, never changed.
 */
#include "import/layout.h"

#include "archive/draw_record.h"
#include "import/dates.h"
#include "import/fields.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <map>

namespace vl::import {
namespace {

// A column name as matched: lower case, without blanks, '_', '-', '.', '#' and '№'.
QString normalName(std::string_view utf8)
{
    // "Draw Nr." and "draw_nr" both become "drawnr", and "Ball #7" becomes "ball7". The word lists
    // below are compared with names in this form, so their entries must be lower case and free of
    // the removed characters.
    QString name = QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toLower();
    name.removeIf([](QChar c) { return c.isSpace() || c == u'_' || c == u'-' || c == u'.' || c == u'#' || c == u'№'; });
    return name;
}

bool namesTheDate(const QString &name)
{
    // These words may stand anywhere in the name, so "drawdate" counts. "data" has to be the whole
    // name, since it is also an ordinary English word: "drawdata" is no date.
    static const QStringList kWords = {QStringLiteral("date"),  QStringLiteral("datum"), QStringLiteral("dátum"),
                                       QStringLiteral("fecha"), QStringLiteral("дата"),  QStringLiteral("日期")};
    return name == QLatin1String("data")
           || std::any_of(kWords.begin(), kWords.end(), [&](const QString &w) { return name.contains(w); });
}

bool namesTheTime(const QString &name)
{
    // Matched as whole names, because short entries such as "ora" turn up inside unrelated words.
    static const QStringList kNames = {QStringLiteral("time"), QStringLiteral("drawtime"), QStringLiteral("uhrzeit"),
                                       QStringLiteral("zeit"), QStringLiteral("время"),    QStringLiteral("heure"),
                                       QStringLiteral("hora"), QStringLiteral("ora"),      QStringLiteral("czas"),
                                       QStringLiteral("时间")};
    return kNames.contains(name);
}

bool namesTheDrawNumber(const QString &name)
{
    // Whole names only: "draw" is also the beginning of "drawnnumbers", and "draw1" has to stay
    // free to be a member of a numbered family.
    static const QStringList kNames = {QStringLiteral("draw"),     QStringLiteral("drawnumber"),
                                       QStringLiteral("drawno"),   QStringLiteral("drawnr"),
                                       QStringLiteral("drawid"),   QStringLiteral("lotteryissue"),
                                       QStringLiteral("issue"),    QStringLiteral("ziehung"),
                                       QStringLiteral("tirage"),   QStringLiteral("sorteo"),
                                       QStringLiteral("concorso"), QStringLiteral("тираж"),
                                       QStringLiteral("розыгрыш"), QStringLiteral("期号")};
    return kNames.contains(name);
}

bool namesAllNumbers(const QString &name)
{
    static const QStringList kNames = {QStringLiteral("results"), QStringLiteral("drawnnumbers"),
                                       QStringLiteral("zahlen"),  QStringLiteral("gewinnzahlen"),
                                       QStringLiteral("numeri"),  QStringLiteral("números"),
                                       QStringLiteral("numeros"), QStringLiteral("числа"),
                                       QStringLiteral("номера")};
    return name.contains(QLatin1String("numbers")) || name.contains(QLatin1String("winning"))
           || name.contains(QStringLiteral("号码")) || kNames.contains(name);
}

// A name's stem and running number: "ball7" is ("ball", 7); 0 without a number 1..20 at its end.
std::pair<QString, int> stemAndNumber(const QString &name)
{
    // Steps back over the digits at the end. `isDigit` also accepts digits of other scripts, hence
    // the limit to ASCII.
    qsizetype digits = name.size();
    while (digits > 0 && name[digits - 1].isDigit() && name[digits - 1].unicode() < 128)
        --digits;
    const int k = name.mid(digits).toInt();
    // "ball07" gives 7, while "ball21" is out of range and "ball007" has too many digits, so both
    // come back whole with 0. A name that is only "7" gives an empty stem, so a header of bare 1
    // to 20 forms a family as well.
    if (digits == name.size() || name.size() - digits > 2 || k < 1 || k > kNumbersPerDraw)
        return {name, 0};
    return {name.left(digits), k};
}

// 20 distinct numbers 1..80: `count` fields, the i-th `value(i)`.
template <typename Value>
bool areTheNumbersOfADraw(std::size_t count, Value value)
{
    if (count != std::size_t(kNumbersPerDraw))
        return false;
    // One slot more than the highest number, so that a number is its own index; slot 0 stays
    // unused.
    std::array<bool, kHighestNumber + 1> seen{};
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<int> n = number(value(i));
        // The range is tested before the lookup, which would otherwise read outside `seen`. A
        // repeated number fails the whole set.
        if (!n || *n < 1 || *n > kHighestNumber || seen[std::size_t(*n)])
            return false;
        seen[std::size_t(*n)] = true;
    }
    return true;
}

bool areTheNumbersOfADraw(const Fields &values)
{
    return areTheNumbersOfADraw(values.size(), [&](std::size_t i) { return values[i]; });
}

// The fields after the date and its time, without the empty one a separator at the end makes.
Fields fieldsAfter(const Fields &row, int last)
{
    Fields rest;
    // Only an empty field in the very last place is dropped. An empty one in the middle stays, so
    // a missing number still takes up its place in the count.
    for (std::size_t i = std::size_t(last) + 1; i < row.size(); ++i)
        if (!row[i].empty() || i + 1 < row.size())
            rest.push_back(row[i]);
    return rest;
}

bool holdsAllNumbers(std::string_view field)
{
    Fields words;
    splitWords(field, words);
    return areTheNumbersOfADraw(words);
}

std::string columnName(int column)
{
    // Columns are counted from 0 in the code and from 1 in messages.
    return "column " + std::to_string(column + 1);
}

// What a message shows of the file: the header's columns, or the fields of the first row.
std::string whatWasSeen(const HeaderNames *header, const std::vector<Fields> &rows, char separator,
                        TextEncoding encoding)
{
    const std::string separated = ", separated by " + separatorName(separator);
    // The header's names were already converted to UTF-8 when they were read, while the fields of
    // a row are still in the file's own encoding; hence the different encodings passed for
    // quoting.
    if (header)
        return "the header has the columns " + quotedField(header->names, TextEncoding::Utf8) + separated;
    if (rows.empty())
        return "there are no rows";
    std::string fields;
    for (std::size_t i = 0; i < rows.front().size(); ++i)
        fields += (i ? ", " : "") + std::string(rows.front()[i]);
    return "the first row, read as data, has the fields " + quotedField(fields, encoding) + separated;
}

} // namespace

// Gives each column at most one role, tried in a fixed order: date, time, draw number, member of a
// numbered family, field of all numbers. The first column to claim a single role keeps it; a later
// one with a similar name goes on to the remaining tests. The order matters: "winningnumber1" also
// passes for a field of all numbers, and only the earlier family test makes it one column of
// twenty.
HeaderNames readHeaderNames(const Fields &fields, TextEncoding encoding)
{
    HeaderNames header;
    header.count = int(fields.size());
    std::map<QString, std::array<int, kNumbersPerDraw + 1>> families; // stem: the column of each number
    std::vector<QString> familyOrder;
    for (int i = 0; i < int(fields.size()); ++i) {
        const std::string text = utf8Text(trimmed(fields[std::size_t(i)]), encoding);
        header.names += (i ? ", " : "") + text;
        const QString name = normalName(text);
        if (header.date < 0 && namesTheDate(name)) {
            header.date = i;
            continue;
        }
        if (header.time < 0 && namesTheTime(name)) {
            header.time = i;
            continue;
        }
        if (header.drawNumber < 0 && namesTheDrawNumber(name)) {
            header.drawNumber = i;
            continue;
        }
        if (const auto [stem, k] = stemAndNumber(name); k) {
            auto [family, added] = families.try_emplace(stem);
            if (added) {
                // 0 is a real column, so a number not yet seen has to be marked with -1.
                family->second.fill(-1);
                familyOrder.push_back(stem);
            }
            // Of two columns with the same stem and number, the first stays.
            if (family->second[std::size_t(k)] < 0)
                family->second[std::size_t(k)] = i;
            continue;
        }
        if (header.oneField < 0 && namesAllNumbers(name))
            header.oneField = i;
    }
    // The map is ordered by stem, so the separate list is what keeps families in the header's
    // order. A family counts only when it has all of 1 to 20: "ball1" to "ball20" beside "bonus1"
    // to "bonus3" leaves one family.
    for (const QString &stem : familyOrder) {
        const auto &columns = families[stem];
        if (std::all_of(columns.begin() + 1, columns.end(), [](int c) { return c >= 0; }))
            header.families.emplace_back(columns.begin() + 1, columns.end());
    }
    return header;
}

bool isHeaderLine(const Fields &fields)
{
    const bool anyDate = std::any_of(fields.begin(), fields.end(), [](std::string_view f) { return isDateField(f); });
    const bool allNumbers =
        std::all_of(fields.begin(), fields.end(), [](std::string_view f) { return f.empty() || number(f); });
    // A line with a date is data, and so is one of nothing but numbers and empty fields, which
    // includes a blank line. What remains has some text and no date, and is taken for a header.
    return !anyDate && !allNumbers;
}

std::optional<Layout> layoutOfHeader(const HeaderNames &header)
{
    // Names decide only when they leave no choice. With two complete families, or no named date,
    // the answer is left to `findLayout`, which looks at the rows. A single family is preferred to
    // a field of all numbers when a header has both.
    if (header.date < 0 || header.families.size() > 1 || (header.families.empty() && header.oneField < 0))
        return std::nullopt;
    Layout layout;
    layout.date = header.date;
    layout.time = header.time;
    layout.drawNumber = header.drawNumber;
    if (!header.families.empty()) {
        const std::vector<int> &numbers = header.families.front();
        layout.numbers = Layout::Numbers::Columns;
        layout.columns = numbers;
        layout.headerFields = header.count;
        // Twenty different columns in rising order that start at 1, in a header of 21 fields, can
        // only be columns 1 to 20, right after the date.
        layout.exportLayout = header.date == 0 && header.count == kNumbersPerDraw + 1
                              && std::is_sorted(numbers.begin(), numbers.end()) && numbers.front() == 1;
    } else {
        layout.numbers = Layout::Numbers::OneField;
        layout.columns = {header.oneField};
    }
    return layout;
}

// Settles the columns step by step: the date, then the time and draw number, then the numbers,
// since each step leaves out the columns already taken. The numbers are tried from the plainest
// reading to the loosest: everything after the date, then header families or runs of 20 columns
// and single fields. A reading that does not stand out is refused rather than guessed, except
// where each row can be judged alone.
LayoutSearch findLayout(const HeaderNames *header, const std::vector<Fields> &rows, char separator,
                        TextEncoding encoding)
{
    const auto seen = [&] { return whatWasSeen(header, rows, separator, encoding); };
    LayoutSearch search;
    const int rowCount = int(rows.size());
    // Strictly more than half: 6 of 10 rows will do, 5 will not. Without rows nothing passes, so a
    // header alone has to name the columns itself.
    const auto most = [rowCount](int n) { return 2 * n > rowCount; };
    std::size_t width = 0;
    // The widest row sets how many columns are tried; `fieldAt` gives shorter rows an empty field
    // there instead of reading past their end.
    for (const Fields &row : rows)
        width = std::max(width, row.size());
    const auto countRows = [&](auto fits) { return int(std::count_if(rows.begin(), rows.end(), fits)); };
    const auto fieldAt = [](const Fields &row, int c) {
        return c < int(row.size()) ? row[std::size_t(c)] : std::string_view();
    };

    // The date: named by the header, or the column holding a date in the most rows.
    Layout layout;
    if (header && header->date >= 0) {
        layout.date = header->date;
    } else {
        int best = 0;
        layout.date = -1;
        for (int c = 0; c < int(width); ++c) {
            const int dates = countRows([&](const Fields &row) { return isDateField(fieldAt(row, c)); });
            // Only a strictly better column replaces the best one, so on a tie the leftmost stays.
            if (dates > best) {
                best = dates;
                layout.date = c;
            }
        }
        if (layout.date < 0 || !most(best)) {
            search.failure = std::string(header ? "the header names no date column, and no column" : "no column")
                             + " holds a date in most rows (" + seen() + ")";
            return search;
        }
    }
    // Set before the numbers are looked for, so that a failure further down still tells which
    // column holds the dates.
    search.date = layout.date;
    const std::string dateFound =
        (header && header->date >= 0 ? "the header names the date in " : "the dates stand in ")
        + columnName(layout.date);
    if (header) {
        // A header that names everything is believed without a look at the rows.
        if (std::optional<Layout> named = layoutOfHeader(*header)) {
            search.layout = named;
            return search;
        }
    }
    // Without a named time only the field right after the date is considered, as in
    // "2024-01-31;12:05;...".
    if (header && header->time >= 0)
        layout.time = header->time;
    else if (most(countRows([&](const Fields &row) { return timeOfDay(fieldAt(row, layout.date + 1)).has_value(); })))
        layout.time = layout.date + 1;
    // The draw number: named by the header, or without one the first field, before the date,
    // a whole number in most rows.
    if (header && header->drawNumber >= 0)
        layout.drawNumber = header->drawNumber;
    else if (!header && layout.date > 0
             && most(countRows([&](const Fields &row) { return number(fieldAt(row, 0)).has_value(); })))
        layout.drawNumber = 0;
    // The numbers after the date begin past this column, whichever of date and time comes later.
    const int last = std::max(layout.date, layout.time);

    // The fields after the date: the layout the export writes, and most results files.
    const auto numbersAfterTheDate = [&] {
        layout.numbers = Layout::Numbers::AfterDate;
        layout.exportLayout = layout.date == 0 && layout.time < 0;
        search.layout = layout;
        return search;
    };
    // Separate fields are only counted here, not checked: a row of 20 fields with an 85 among them
    // still speaks for this layout. A single field must hold a whole valid draw.
    if (most(countRows([&](const Fields &row) {
            const Fields rest = fieldsAfter(row, last);
            return rest.size() == std::size_t(kNumbersPerDraw) || (rest.size() == 1 && holdsAllNumbers(rest[0]));
        })))
        return numbersAfterTheDate();

    // Rows of a date and nothing but numbers are each judged on their own ("19 numbers where a
    // draw has exactly 20", "85 is out of range") where their counts vary from row to row, or
    // where no 20 columns clearly read them: that says more than a layout. Only a count that
    // every row keeps (a "plus" number after the 20) tells columns to pass over.
    std::map<std::size_t, int> afterCounts; // how many rows have that many numbers after the date
    // The predicate also tallies the field counts. It does so before any test can return, so rows
    // with other text in them are counted too. A row with nothing after its date passes.
    const bool onlyNumbersAfterTheDate = !header && most(countRows([&](const Fields &row) {
        const Fields rest = fieldsAfter(row, last);
        ++afterCounts[rest.size()];
        Fields words;
        for (const std::string_view field : rest) {
            splitWords(field, words);
            if (words.empty()
                || !std::all_of(words.begin(), words.end(), [](std::string_view w) { return number(w).has_value(); }))
                return false;
        }
        return true;
    }));
    int rowsOfTheCommonCount = 0;
    for (const auto &[count, rowsWithIt] : afterCounts)
        rowsOfTheCommonCount = std::max(rowsOfTheCommonCount, rowsWithIt);
    // Below nine tenths the counts are taken to vary. Of 100 rows, 48 with 20 numbers, 30 with 19
    // and 22 with 21 give 480 < 900, and each row is judged alone; 95 rows with 21 give 950, and
    // the search for columns goes on.
    if (onlyNumbersAfterTheDate && 10 * rowsOfTheCommonCount < 9 * rowCount)
        return numbersAfterTheDate();

    // Else the 20 fields of a family the header names, or 20 fields in a row, or one field,
    // that hold a draw in clearly more rows than any other.
    struct Candidate
    {
        Layout::Numbers kind;
        std::vector<int> columns;
        int fits = 0;
    };
    std::vector<Candidate> candidates;
    // Unlike the count above, this checks the values: a row fits only with 20 different numbers in
    // range.
    const auto holdADraw = [&](const std::vector<int> &columns) {
        return countRows([&](const Fields &row) {
            return areTheNumbersOfADraw(columns.size(), [&](std::size_t i) { return fieldAt(row, columns[i]); });
        });
    };
    // Reached when the header names several families, or one family but no date. Its families are
    // then the only candidates, and the rows decide between them.
    if (header && !header->families.empty()) {
        for (const std::vector<int> &family : header->families)
            candidates.push_back({Layout::Numbers::Columns, family, holdADraw(family)});
    } else {
        // A run may end before the date or begin after both date and time. With the date in column
        // 0 and the time in 1, the first run allowed is 2 to 21.
        const auto clear = [&](int first, int count) { return layout.date >= first + count || last < first; };
        // The window moves on one column at a time, so a date and 21 numbers give two overlapping
        // runs, 1 to 20 and 2 to 21.
        for (int first = 0; first + kNumbersPerDraw <= int(width); ++first) {
            if (!clear(first, kNumbersPerDraw))
                continue;
            std::vector<int> columns(kNumbersPerDraw);
            for (int k = 0; k < kNumbersPerDraw; ++k)
                columns[std::size_t(k)] = first + k;
            candidates.push_back({Layout::Numbers::Columns, columns, holdADraw(columns)});
        }
        for (int c = 0; c < int(width); ++c)
            if (clear(c, 1))
                candidates.push_back({Layout::Numbers::OneField, {c}, countRows([&](const Fields &row) {
                                          return holdsAllNumbers(fieldAt(row, c));
                                      })});
    }
    // Stable, so that among equals the earlier candidate stays ahead: the header's order, or runs
    // from left to right before single fields.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate &a, const Candidate &b) { return a.fits > b.fits; });
    if (candidates.empty() || !most(candidates[0].fits)) {
        // With only numbers after the dates, the rows are still worth reading one by one, so no
        // failure is reported.
        if (onlyNumbersAfterTheDate)
            return numbersAfterTheDate();
        search.failure = dateFound
                         + ", but no 20 columns in a row hold 20 distinct numbers 1..80 in most rows, and "
                           "no column holds all 20 ("
                         + seen() + ")";
        return search;
    }
    const Candidate &best = candidates[0];
    const auto span = [](const Candidate &c) {
        return c.columns.size() == 1
                   ? columnName(c.columns[0])
                   : "columns " + std::to_string(c.columns.front() + 1) + " to " + std::to_string(c.columns.back() + 1);
    };
    // The runner-up must fit fewer than nine tenths as many rows as the best: against 100, 89 lets
    // the best win and 90 leaves it undecided. A 21st number that differs from the other 20 in
    // nearly every row brings this about, since both overlapping runs then look like draws.
    if (candidates.size() > 1 && 10 * candidates[1].fits >= 9 * best.fits) {
        if (onlyNumbersAfterTheDate)
            return numbersAfterTheDate();
        search.failure =
            dateFound + ", and both " + span(best) + " and " + span(candidates[1])
            + " hold 20 distinct numbers 1..80 in the rows, so which are the draw cannot be told; a header "
              "naming them (n1..n20) decides";
        return search;
    }
    layout.numbers = best.kind;
    layout.columns = best.columns;
    search.layout = layout;
    return search;
}

} // namespace vl::import
