/*
 * Merges the rows of a parsed import with the stored draws in memory and words the outcome for the
 * user. The plan step sorts rows into repeats, contradictions and new draws, then builds a fresh
 * archive from the stored draws followed by the new ones, leaving both inputs unchanged. The two
 * text functions need the import together with the plan made from it, because faults within the
 * file are kept in the import and faults against the store in the plan.
 */
#include "archive/import_plan.h"

#include "archive/calendar.h"

#include <algorithm>

namespace vl {
namespace {

std::string dateText(long day)
{
    return isoDate(dateOfCivilDay(day));
}

std::string counted(long n, const char *one, const char *many)
{
    return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

} // namespace

// A plan with neither `archive` nor `refusal` was stopped by bad lines. The counts grow as rows
// are met, so `added` can be above zero although no archive was made. A non-null `current` must
// hold at least one draw, since its last one is read for the newest day.
ImportPlan planImport(const DrawImport &imported, const DrawArchive *current, bool skipBad)
{
    ImportPlan plan;
    if (imported.refusal) {
        plan.refusal = imported.refusal;
        return plan;
    }
    std::vector<DrawRecord> records;
    std::vector<std::int32_t> days;
    if (current) {
        for (int d = 0; d < current->DrawCount(); ++d) {
            records.push_back(current->draw(d));
            days.push_back(std::int32_t(current->dayOf(d)));
        }
    }
    const long newest = current ? current->dayOf(current->DrawCount() - 1) : 0;
    for (const DrawImport::Row &row : imported.rows) {
        // With the newest stored draw on day 100, rows for days 98 and 100 are compared with the
        // store, and a row for day 101 is appended below.
        if (current && row.day <= newest) {
            const std::optional<int> stored = current->drawOn(row.day);
            if (stored && current->draw(*stored) == row.record) {
                ++plan.alreadyStored;
                continue;
            }
            plan.problems.push_back(
                {row.line, stored ? dateText(row.day) + " is stored with other numbers"
                                  : dateText(row.day) + " falls among the stored draws (the newest is " + dateText(newest)
                                        + ") on a day without one: a history grows only at its end"});
            continue;
        }
        // Tested before the append, so a history of exactly kMaxDrawCount draws still passes;
        // repeated and bad rows have already been left out of the count.
        if (records.size() == std::size_t(kMaxDrawCount)) {
            plan.refusal = DrawImport::Problem{row.line, "the history would pass " + std::to_string(kMaxDrawCount)
                                                             + " draws, the most a store holds"};
            return plan;
        }
        records.push_back(row.record);
        days.push_back(std::int32_t(row.day));
        ++plan.added;
    }
    if (records.size() < std::size_t(kRingSize)) {
        plan.refusal = DrawImport::Problem{std::max(imported.lines, 1), "a history needs at least "
                                                                            + std::to_string(kRingSize)
                                                                            + " draws, and this one has "
                                                                            + std::to_string(records.size())};
        return plan;
    }
    if (!skipBad && (!imported.ok() || !plan.problems.empty()))
        return plan;
    plan.archive = DrawArchive::fromDraws(records, days);
    return plan;
}

std::string badLinesText(const DrawImport &imported, const ImportPlan &plan, const std::string &file)
{
    std::vector<DrawImport::Problem> bad = imported.problems;
    bad.insert(bad.end(), plan.problems.begin(), plan.problems.end());
    // With 20 kept, 20 problems in the file, 3 in `moreProblems` and 4 against the store, `more`
    // is 3 + (24 - 20) = 7.
    const long more = imported.moreProblems + std::max(0L, long(bad.size()) - DrawImport::kProblemsKept);
    bad.resize(std::min(bad.size(), std::size_t(DrawImport::kProblemsKept)));
    std::string text;
    for (const DrawImport::Problem &p : bad)
        text += file + ':' + std::to_string(p.line) + ": " + p.reason + '\n';
    if (more > 0)
        text += file + ": and " + counted(more, "more bad line", "more bad lines") + '\n';
    return text;
}

std::string importSummary(const DrawImport &imported, const ImportPlan &plan)
{
    std::string text = "draws read: " + std::to_string(imported.rows.size());
    if (!imported.rows.empty())
        text += " (" + dateText(imported.rows.front().day) + " to " + dateText(imported.rows.back().day) + ")";
    text += '\n';
    // Days without a draw between the first and the last; December 25 is no draw day.
    long missing = 0;
    std::vector<long> firstMissing;
    // Rows on December 24 and 27 leave the 25th and 26th between them; the 25th is passed over, so
    // one day is missing. Two rows on the same day leave none.
    for (std::size_t i = 1; i < imported.rows.size(); ++i)
        for (long day = imported.rows[i - 1].day + 1; day < imported.rows[i].day; ++day) {
            const CalendarDate date = dateOfCivilDay(day);
            if (date.month == 12 && date.day == 25)
                continue;
            if (firstMissing.size() < 5)
                firstMissing.push_back(day);
            ++missing;
        }
    text += "days without a draw: " + std::to_string(missing);
    for (std::size_t i = 0; i < firstMissing.size(); ++i)
        text += (i ? ", " : " (") + dateText(firstMissing[i]);
    // Seven missing days show five dates and then ", ...)"; five or fewer close with a plain
    // bracket, and none opens no bracket at all.
    text += firstMissing.empty() ? "" : missing > long(firstMissing.size()) ? ", ...)" : ")";
    text += "\nlines skipped: " + std::to_string(imported.badLines + int(plan.problems.size())) + '\n';
    if (plan.alreadyStored)
        text += "already stored: " + counted(plan.alreadyStored, "draw", "draws") + '\n';
    if (plan.archive)
        text += "added: " + counted(plan.added, "draw", "draws") + "; the history holds "
                + counted(plan.archive->DrawCount(), "draw", "draws") + '\n';
    return text;
}

} // namespace vl
