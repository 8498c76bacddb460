// libFuzzer target for the importer of results files. Two kinds of input, chosen by the first
// byte:
//  - any bytes as a results file: the importer must never crash; every message it gives must be
//    valid UTF-8; what it accepts must be complete draws in order of day and, within a day, of
//    time or draw number, which read back the same once written in the export's layout;
//  - bytes that describe lines of a date and some numbers: the test knows which lines are
//    draws, so the importer must take exactly their numbers, and report exactly the others,
//    one message each, in order.

#include "archive/calendar.h"
#include "archive/draw_archive.h"
#include "archive/history_csv.h"
#include "import/draw_import.h"
#include "import/file_checks.h"
#include "import/import_plan.h"
#include "import/text_encoding.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Aborts, naming the check that failed, so that a crash input tells what it broke.
void check(bool condition, int line = __builtin_LINE())
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz_import.cpp:%d: check failed\n", line);
    std::abort();
}

// True when row b comes after row a as the store holds them: a later day, or that day a later
// time where both have one, else a higher draw number.
bool after(const vl::DrawImport::Row &a, const vl::DrawImport::Row &b)
{
    if (a.day != b.day)
        return b.day > a.day;
    if (a.minute >= 0 && b.minute >= 0)
        return b.minute > a.minute;
    return a.number && b.number > a.number;
}

// The rows as the export writes a history of several draws a day.
std::string timedCsv(const vl::DrawImport::Rows &rows)
{
    std::string text = "date,time,draw";
    for (int k = 1; k <= 20; ++k)
        text += ",n" + std::to_string(k);
    text += '\n';
    for (const auto &row : rows) {
        text += vl::isoDate(vl::dateOfCivilDay(row.day)) + ',' + (row.minute >= 0 ? vl::timeText(row.minute) : "") + ','
                + (row.number ? std::to_string(row.number) : "");
        for (const std::uint8_t n : row.record)
            text += ',' + std::to_string(n);
        text += '\n';
    }
    return text;
}

// The rows planned as an append after a stored history of 182 draws, daily (the default
// calendar, ending May 8, 1993) or, where `timed`, twice a day from 2004-01-01 at 10:00 and
// 22:00, numbered: the history the plan makes, leaving out what does not follow the newest
// stored draw, is the one fromDraws makes of the stored draws and the rows after the newest.
void checkAppendPlan(const vl::DrawImport &imported, bool timed)
{
    std::vector<vl::DrawRecord> draws;
    std::vector<std::int32_t> days;
    vl::DrawTiming timing;
    for (int d = 0; d < vl::kRingSize; ++d) {
        vl::DrawRecord record{};
        for (int k = 0; k < vl::kNumbersPerDraw; ++k)
            record[std::size_t(k)] = std::uint8_t(1 + d % 61 + k);
        draws.push_back(record);
        days.push_back(std::int32_t(timed ? vl::civilDay(2004, 1, 1) + d / 2 : vl::kFirstDrawCivilDay + d));
        timing.minutes.push_back(std::int16_t(timed ? (d % 2 ? 22 : 10) * 60 : vl::DrawTiming::kNoTime));
        timing.numbers.push_back(timed ? std::uint32_t(100 + d) : 0);
    }
    const vl::DrawArchive stored = *vl::DrawArchive::fromDraws(draws, days, timed ? timing : vl::DrawTiming{});
    const vl::DrawImport::Row newest{days.back(), draws.back(), 0, timing.minutes.back(), timing.numbers.back()};
    bool anyTime = timed;
    for (const auto &row : imported.rows) {
        if (!after(newest, row))
            continue;
        draws.push_back(row.record);
        days.push_back(std::int32_t(row.day));
        timing.minutes.push_back(std::int16_t(row.minute));
        timing.numbers.push_back(row.number);
        anyTime |= row.minute >= 0 || row.number != 0;
    }
    const std::optional<vl::DrawArchive> whole =
        vl::DrawArchive::fromDraws(draws, days, anyTime ? timing : vl::DrawTiming{});
    const vl::ImportPlan plan = vl::planImport(imported, stored, {vl::ImportMode::Append, true, false});
    check(plan.archive.has_value() == whole.has_value());
    check(plan.added == int(draws.size()) - vl::kRingSize);
    check(!plan.archive || *plan.archive == *whole);
}

void fuzzAnyText(std::string_view text)
{
    const vl::DrawImport imported = vl::importDraws(text);
    for (std::size_t i = 0; i < imported.rows.size(); ++i) {
        check(vl::isCompleteDraw(imported.rows[i].record));
        check(i == 0 || after(imported.rows[i - 1], imported.rows[i]));
    }
    for (const auto &problem : imported.problems)
        check(problem.line >= 1 && !problem.reason.empty() && vl::import::isValidUtf8(problem.reason));
    check(!imported.refusal || vl::import::isValidUtf8(imported.refusal->reason));
    check(imported.problems.size() <= std::size_t(vl::DrawImport::kProblemsKept));
    if (!imported.refusal && !imported.rows.empty()) {
        checkAppendPlan(imported, false);
        checkAppendPlan(imported, true);
    }
    if (!imported.ok() || imported.rows.empty())
        return;
    std::vector<vl::DrawRecord> draws;
    for (const auto &row : imported.rows)
        draws.push_back(row.record);
    const auto dateOf = [&](int d) { return vl::dateOfCivilDay(imported.rows[std::size_t(d)].day); };
    const vl::DrawImport again =
        vl::importDraws(imported.severalADay ? timedCsv(imported.rows) : vl::formatHistoryCsv(draws, dateOf));
    check(again.ok() && again.rows.size() == imported.rows.size());
    for (std::size_t i = 0; i < again.rows.size(); ++i) {
        const auto &a = again.rows[i], &b = imported.rows[i];
        check(a.day == b.day && a.record == b.record);
        check(!imported.severalADay || (a.minute == b.minute && a.number == b.number));
    }
}

void fuzzDescribedLines(const std::uint8_t *data, std::size_t size)
{
    std::string text;
    std::vector<vl::DrawRecord> expected;
    std::vector<int> badLines;
    std::vector<int> lineCounts; // the numbers written on each line
    std::size_t at = 0;
    const long first = vl::civilDay(2004, 1, 1);
    for (int line = 1; at < size; ++line) {
        const int count = data[at++] % 24;
        std::vector<int> numbers;
        for (int k = 0; k < count && at < size; ++k)
            numbers.push_back(data[at++] % 84);
        lineCounts.push_back(int(numbers.size()));
        text += vl::isoDate(vl::dateOfCivilDay(first + 2 * line)); // every other day
        for (int n : numbers)
            text += ',' + std::to_string(n);
        text += '\n';
        std::vector<int> sorted = numbers;
        std::sort(sorted.begin(), sorted.end());
        const bool isDraw = sorted.size() == 20 && sorted.front() >= 1 && sorted.back() <= 80
                            && std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
        if (isDraw) {
            vl::DrawRecord record{};
            std::copy(sorted.begin(), sorted.end(), record.begin());
            expected.push_back(record);
        } else {
            badLines.push_back(line);
        }
    }
    const vl::DrawImport imported = vl::importDraws(text);
    // Where nine in ten of the rows that tell the layout have one count of numbers above 20,
    // the columns past the 20 that read as a draw may be passed over, as a "plus" number is:
    // the lines are then not judged one by one.
    std::map<int, int> counts;
    for (std::size_t i = 0; i < lineCounts.size() && i < std::size_t(vl::DrawImporter::kSampleRows); ++i)
        ++counts[lineCounts[i]];
    const int sampled = int(std::min(lineCounts.size(), std::size_t(vl::DrawImporter::kSampleRows)));
    for (const auto &[count, lines] : counts)
        if (count > 20 && 10 * lines >= 9 * sampled)
            return;
    // Thirty draws or more without an 80 are of another game.
    if (expected.size() >= std::size_t(vl::import::kDrawsThatTellThePool)
        && std::none_of(expected.begin(), expected.end(), [](const vl::DrawRecord &r) { return r.back() == 80; })) {
        check(imported.refusal && imported.rows.empty());
        return;
    }
    check(imported.rows.size() == expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        check(imported.rows[i].record == expected[i]);
    if (expected.empty() && badLines.empty())
        return;
    const std::size_t shown = std::min(badLines.size(), std::size_t(vl::DrawImport::kProblemsKept));
    check(imported.problems.size() == shown);
    for (std::size_t i = 0; i < shown; ++i)
        check(imported.problems[i].line == badLines[i]);
    check(imported.moreProblems == long(badLines.size() - shown));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        fuzzAnyText(std::string_view(reinterpret_cast<const char *>(data + 1), size - 1));
    else
        fuzzDescribedLines(data + 1, size - 1);
    return 0;
}
