#include "import/import_plan.h"

#include "archive/builtin_history.h"
#include "archive/calendar.h"

#include <algorithm>
#include <compare>
#include <span>

namespace vl {
namespace {

// A draw's place in time: its day, and within the day its time or its draw number.
struct Place
{
    long day;
    int minute = DrawTiming::kNoTime;
    std::uint32_t number = 0;
};

Place placeOf(const DrawArchive &archive, int d)
{
    return {archive.dayOf(d), archive.minuteOf(d), archive.drawNumberOf(d)};
}

// Whether `a` comes before, with or after `b`; unordered where they share a day and no time or
// draw number of both orders them.
std::partial_ordering compare(const Place &a, const Place &b)
{
    if (a.day != b.day)
        return a.day <=> b.day;
    if (a.minute != DrawTiming::kNoTime && b.minute != DrawTiming::kNoTime)
        return a.minute <=> b.minute;
    if (a.number && b.number)
        return a.number <=> b.number;
    return std::partial_ordering::unordered;
}

std::string placeText(const Place &place)
{
    std::string text = isoDate(dateOfCivilDay(place.day));
    if (place.minute != DrawTiming::kNoTime)
        text += ' ' + timeText(place.minute);
    return text;
}

// The stored draws, walked in step with the file's rows, which come in the same order: where a
// row would stand among them.
class StoredDraws
{
public:
    StoredDraws(const std::vector<std::int32_t> &days, const DrawTiming &timing, int count)
        : m_days(days), m_timing(timing), m_count(count)
    {}
    // The stored draw at `place`: the one of its day at its time (or of its number), or the
    // day's only draw where nothing tells their times apart. Places come in ascending order.
    std::optional<int> at(const Place &place)
    {
        while (m_first < m_count && m_days[std::size_t(m_first)] < place.day)
            ++m_first;
        int last = m_first;
        while (last < m_count && m_days[std::size_t(last)] == place.day)
            ++last;
        // A day of one stored draw: that one, unless its time or its number is another.
        if (last == m_first + 1) {
            const std::partial_ordering order = compare(place, placeOf(m_first));
            return std::is_eq(order) || order == std::partial_ordering::unordered ? std::optional(m_first)
                                                                                  : std::nullopt;
        }
        for (int d = m_first; d < last; ++d)
            if (std::is_eq(compare(place, placeOf(d))))
                return d;
        return std::nullopt;
    }
    // True when the day of the place last asked for has a stored draw.
    bool dayHasDraws(long day) const { return m_first < m_count && m_days[std::size_t(m_first)] == day; }

private:
    Place placeOf(int d) const
    {
        if (m_timing.minutes.empty()) // a daily history: no times, no draw numbers
            return {m_days[std::size_t(d)]};
        return {m_days[std::size_t(d)], m_timing.minutes[std::size_t(d)], m_timing.numbers[std::size_t(d)]};
    }
    const std::vector<std::int32_t> &m_days;
    const DrawTiming &m_timing;
    int m_count;
    int m_first = 0;
};

// The refusal of a history longer than a store holds, naming what takes the newest draws.
DrawImport::Problem tooManyDraws(std::size_t draws, ImportMode mode)
{
    const std::string limit = std::to_string(kMaxDrawCount);
    if (mode == ImportMode::Append)
        return {0, "the history would hold " + std::to_string(draws) + " draws, more than the " + limit
                       + " a store holds: import the file as a whole history with --replace --keep-newest, which "
                         "keeps its newest "
                       + limit};
    return {0, "the file holds " + std::to_string(draws) + " draws, more than the " + limit
                   + " a store holds: --keep-newest keeps the newest " + limit + " and leaves out the "
                   + (draws == std::size_t(kMaxDrawCount) + 1
                          ? std::string("oldest")
                          : std::to_string(draws - std::size_t(kMaxDrawCount)) + " oldest")};
}

} // namespace

ImportPlan planImport(const DrawImport &imported, DrawArchive current, const ImportOptions &options)
{
    ImportPlan plan;
    plan.mode = options.mode;
    plan.replacesSample = startsWithBuiltinHistory(current);
    if (imported.refusal) {
        plan.refusal = imported.refusal;
        return plan;
    }
    const bool append = options.mode == ImportMode::Append;
    if (append && plan.replacesSample) {
        plan.refusal = DrawImport::Problem{
            0, "the store holds the built-in sample draws, which are not real results, and a file is never added after "
               "them: import a whole history of your own with --replace, which takes their place"};
        return plan;
    }
    plan.replaced = append ? 0 : current.DrawCount();
    const int storedCount = append ? current.DrawCount() : 0;
    // The draws the file adds, with their times and draw numbers where its rows have any (a
    // daily file has none); the days of every draw kept, the stored ones first when appending.
    std::vector<DrawRecord> newRecords;
    std::vector<std::int32_t> days;
    const bool timed = std::any_of(imported.rows.begin(), imported.rows.end(), [](const DrawImport::Row &row) {
        return row.minute != DrawTiming::kNoTime || row.number != 0;
    });
    DrawTiming timing;
    // Room for every draw the plan may keep at once: growing lists of 32,767 a step at a time
    // copied each several times over.
    newRecords.reserve(imported.rows.size());
    days.reserve(std::size_t(storedCount) + imported.rows.size());
    if (timed) {
        timing.minutes.reserve(imported.rows.size());
        timing.numbers.reserve(imported.rows.size());
    }
    plan.newDays.reserve(imported.rows.size() + 1);
    const auto keep = [&](const DrawRecord &record, const Place &place) {
        newRecords.push_back(record);
        days.push_back(std::int32_t(place.day));
        if (timed) {
            timing.minutes.push_back(std::int16_t(place.minute));
            timing.numbers.push_back(place.number);
        }
    };
    if (append) {
        current.addDaysOfDraws(days);
        plan.newDays.push_back(days.back());
    }
    StoredDraws stored(days, current.timing(), storedCount);
    const long first = current.dayOf(0);
    const Place newest = placeOf(current, current.DrawCount() - 1);
    for (const DrawImport::Row &row : imported.rows) {
        const Place place{row.day, row.minute, row.number};
        // A row not after the newest stored draw is one of them, or cannot be added.
        if (append && !std::is_gt(compare(place, newest))) {
            const std::optional<int> storedDraw = stored.at(place);
            if (storedDraw && sameNumbers(current.draw(*storedDraw), row.record)) {
                ++plan.alreadyStored;
                continue;
            }
            const std::string where =
                row.day < first
                    ? " is before the first stored draw (" + placeText(placeOf(current, 0)) + ")"
                    : " falls among the stored draws (the newest is " + placeText(newest) + ") "
                          + (stored.dayHasDraws(row.day) ? "at a time without one" : "on a day without one");
            plan.problems.push_back({row.line, storedDraw
                                                   ? placeText(place) + " is stored with other numbers"
                                                   : placeText(place) + where + ": a history grows only at its end"});
            continue;
        }
        keep(row.record, place);
        plan.newDays.push_back(row.day);
        ++plan.added;
    }
    if (days.size() > std::size_t(kMaxDrawCount)) {
        if (append || !options.keepNewest) {
            plan.passesTheLimit = true;
            plan.refusal = tooManyDraws(days.size(), options.mode);
            return plan;
        }
        plan.leftOut = int(days.size()) - kMaxDrawCount; // of a replacement: the draws are the file's alone
        const auto dropOldest = [&](auto &list) { list.erase(list.begin(), list.begin() + plan.leftOut); };
        dropOldest(newRecords);
        dropOldest(days);
        if (timed) {
            dropOldest(timing.minutes);
            dropOldest(timing.numbers);
        }
        dropOldest(plan.newDays);
    }
    plan.defaultCalendar = DrawArchive::followsDefaultCalendar(days);
    if (days.size() < std::size_t(kRingSize)) {
        plan.refusal = DrawImport::Problem{0, "a history needs at least " + std::to_string(kRingSize)
                                                  + " draws, and this one would have " + std::to_string(days.size())};
        return plan;
    }
    if (!options.skipBad && (!imported.ok() || !plan.problems.empty()))
        return plan;
    if (!append) {
        plan.archive = DrawArchive::fromDraws(newRecords, days, std::move(timing));
    } else if (current.appendDraws(newRecords, std::span(days).subspan(std::size_t(storedCount)), timing)) {
        // The stored draws stay where they are, the file's added after them.
        plan.archive = std::move(current);
    }
    return plan;
}

} // namespace vl
