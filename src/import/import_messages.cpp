/*
 * Words everything an import has to tell the user, from two inputs: what reading the file gave
 * (`DrawImport`) and what planning against the store gave (`ImportPlan`). Bad lines, the refusal
 * and the closing summary are built separately, each as complete lines ending in a newline, or as
 * an empty string when there is nothing to say, so a caller can print them one after another. The
 * functions keep no state and change neither input. The small helpers above them settle how dates
 * and counts read.
 */
#include "import/import_messages.h"

#include "archive/calendar.h"

#include <algorithm>

namespace vl {
namespace {

std::string dateText(long day)
{
    return isoDate(dateOfCivilDay(day));
}

// A row's date, and its time where the file is of a game drawn several times a day.
std::string rowText(const DrawImport &imported, const DrawImport::Row &row)
{
    std::string text = dateText(row.day);
    if (imported.severalADay && row.minute >= 0)
        text += ' ' + timeText(row.minute);
    return text;
}

// Only exactly 1 takes the singular, so 0 reads "0 draws".
std::string counted(long n, const char *one, const char *many)
{
    return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

std::string drawsText(long n)
{
    return counted(n, "draw", "draws");
}

// "days without a draw: 3 (1997-01-31, ...)": the days between the draws the import brings on
// which none was drawn; December 25 is no such day where the history keeps the default calendar.
std::string daysWithoutADraw(const ImportPlan &plan)
{
    // Walks each pair of neighbouring days and visits the days strictly between them: 100 and 103
    // give 101 and 102. Two draws on one day give an empty inner loop. When appending, the list
    // begins with the newest stored day, so the gap between the store and the file counts too.
    long missing = 0;
    std::vector<long> firstMissing;
    for (std::size_t i = 1; i < plan.newDays.size(); ++i)
        for (long day = plan.newDays[i - 1] + 1; day < plan.newDays[i]; ++day) {
            const CalendarDate date = dateOfCivilDay(day);
            if (plan.defaultCalendar && date.month == 12 && date.day == 25)
                continue;
            // Only the first five days are kept for the text, while `missing` goes on counting all
            // of them.
            if (firstMissing.size() < 5)
                firstMissing.push_back(day);
            ++missing;
        }
    std::string text = "days without a draw: " + std::to_string(missing);
    for (std::size_t i = 0; i < firstMissing.size(); ++i)
        text += (i ? ", " : " (") + dateText(firstMissing[i]);
    // The bracket opened before the first date is closed here: seven missing days show five dates
    // and then ", ...)", three show all and a plain ")".
    return text + (firstMissing.empty() ? "" : missing > long(firstMissing.size()) ? ", ...)" : ")");
}

// Reads `plan.archive` without a test, so it may be called only when the plan has one;
// `importSummary` checks that first.
std::string outcomeText(const ImportPlan &plan, const ImportEnd &end)
{
    const bool append = plan.mode == ImportMode::Append;
    const long holds = plan.archive->DrawCount();
    if (end.kind == ImportEnd::Kind::DryRun)
        return "a dry run: nothing was written; the import would "
               + (append
                      ? "add " + drawsText(plan.added) + " (the history would then hold " + std::to_string(holds) + ")"
                      : "replace the " + drawsText(plan.replaced) + " with " + std::to_string(holds));
    if (append)
        return "added: " + drawsText(plan.added) + "; the history holds " + drawsText(holds);
    std::string text = "replaced: the history holds " + drawsText(holds) + " instead of ";
    if (!end.keptAside.empty())
        return text + std::to_string(plan.replaced) + "; those are kept as " + end.keptAside;
    return text
           + (plan.replacesSample ? "the " + std::to_string(plan.replaced) + " built-in sample draws"
                                  : std::to_string(plan.replaced));
}

} // namespace

std::string badLinesText(const DrawImport &imported, const ImportPlan &plan, const std::string &file)
{
    std::vector<DrawImport::Problem> bad = imported.problems;
    bad.insert(bad.end(), plan.problems.begin(), plan.problems.end());
    // Has to be worked out before the list is cut: with a cap of 20, 15 problems of the file and 8
    // against the store leave 3 uncounted, added to those the reading had already dropped.
    const long more = imported.moreProblems + std::max(0L, long(bad.size()) - DrawImport::kProblemsKept);
    // The minimum keeps `resize` from lengthening a short list with empty problems.
    bad.resize(std::min(bad.size(), std::size_t(DrawImport::kProblemsKept)));
    std::string text;
    for (const DrawImport::Problem &p : bad)
        text += file + ':' + std::to_string(p.line) + ": " + p.reason + '\n';
    if (more > 0)
        text += file + ": and " + counted(more, "more bad line", "more bad lines") + '\n';
    return text;
}

std::string refusalText(const ImportPlan &plan, const std::string &file)
{
    if (!plan.refusal)
        return {};
    const std::string where = plan.refusal->line > 0 ? file + ':' + std::to_string(plan.refusal->line) : file;
    return where + ": " + plan.refusal->reason + '\n';
}

std::string importSummary(const DrawImport &imported, const ImportPlan &plan, const ImportEnd &end)
{
    if (imported.refusal) // nothing of the file was read that could be summed up
        return {};
    std::string text = "draws read: " + std::to_string(imported.rows.size());
    if (!imported.rows.empty())
        text +=
            " (" + rowText(imported, imported.rows.front()) + " to " + rowText(imported, imported.rows.back()) + ")";
    text += '\n';
    if (!imported.encoding.empty())
        text += "encoding: " + imported.encoding + " (the file is not in UTF-8)\n";
    if (imported.sortedByDate)
        text += "rows sorted by date: the file has them in no date order\n";
    if (imported.repeatedRows)
        text += "rows repeated: " + std::to_string(imported.repeatedRows)
                + " (the same draw again on its day, taken once)\n";
    text += daysWithoutADraw(plan) + '\n';
    // Adds the lines rejected while reading to those that contradicted the store.
    text += "lines skipped: " + std::to_string(imported.badLines + int(plan.problems.size())) + '\n';
    if (plan.leftOut)
        text += "older draws left out: " + std::to_string(plan.leftOut) + " (the history keeps the newest "
                + std::to_string(kMaxDrawCount) + ")\n";
    if (plan.alreadyStored)
        text += "already stored: " + drawsText(plan.alreadyStored) + '\n';
    // A plan can have an archive that was never written; then the summary ends without saying what
    // the store holds.
    if (plan.archive && end.kind != ImportEnd::Kind::NotWritten)
        text += outcomeText(plan, end) + '\n';
    return text;
}

} // namespace vl
