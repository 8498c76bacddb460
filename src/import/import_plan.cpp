#include "import/import_plan.h"

#include "archive/builtin_history.h"
#include "archive/calendar.h"

#include <algorithm>

namespace vl {
namespace {

std::string dateText(long day)
{
    return isoDate(dateOfCivilDay(day));
}

} // namespace

ImportPlan planImport(const DrawImport &imported, const DrawArchive &current, ImportMode mode, bool skipBad)
{
    ImportPlan plan;
    plan.mode = mode;
    plan.replacesSample = startsWithBuiltinHistory(current);
    if (imported.refusal) {
        plan.refusal = imported.refusal;
        return plan;
    }
    const bool append = mode == ImportMode::Append;
    if (append && plan.replacesSample) {
        plan.refusal = DrawImport::Problem{
            0, "the store holds the built-in sample draws, which are not real results, and a file is never added after "
               "them: import a whole history of your own with --replace, which takes their place"};
        return plan;
    }
    plan.replaced = append ? 0 : current.DrawCount();
    std::vector<DrawRecord> records;
    std::vector<std::int32_t> days;
    if (append) {
        for (int d = 0; d < current.DrawCount(); ++d) {
            records.push_back(current.draw(d));
            days.push_back(std::int32_t(current.dayOf(d)));
        }
        plan.newDays.push_back(days.back());
    }
    const long first = current.dayOf(0), newest = current.dayOf(current.DrawCount() - 1);
    for (const DrawImport::Row &row : imported.rows) {
        if (append && row.day <= newest) {
            const std::optional<int> stored = current.drawOn(row.day);
            if (stored && current.draw(*stored) == row.record) {
                ++plan.alreadyStored;
                continue;
            }
            const std::string where = row.day < first ? " is before the first stored draw (" + dateText(first) + ")"
                                                      : " falls among the stored draws (the newest is " + dateText(newest)
                                                            + ") on a day without one";
            plan.problems.push_back({row.line, stored ? dateText(row.day) + " is stored with other numbers"
                                                      : dateText(row.day) + where + ": a history grows only at its end"});
            continue;
        }
        if (records.size() == std::size_t(kMaxDrawCount)) {
            plan.refusal = DrawImport::Problem{row.line, "the history would pass " + std::to_string(kMaxDrawCount)
                                                             + " draws, the most a store holds"};
            return plan;
        }
        records.push_back(row.record);
        days.push_back(std::int32_t(row.day));
        plan.newDays.push_back(row.day);
        ++plan.added;
    }
    plan.defaultCalendar = DrawArchive::followsDefaultCalendar(days);
    if (records.size() < std::size_t(kRingSize)) {
        plan.refusal = DrawImport::Problem{0, "a history needs at least " + std::to_string(kRingSize)
                                                  + " draws, and this one would have " + std::to_string(records.size())};
        return plan;
    }
    if (!skipBad && (!imported.ok() || !plan.problems.empty()))
        return plan;
    plan.archive = DrawArchive::fromDraws(records, days);
    return plan;
}

} // namespace vl
