/*
 * Keeps a history of draws, the ring of its latest ones and its calendar in step. A history comes
 * in through fromDraws, which checks it whole, or as an image taken as it is; addDraw, appendDraws
 * and setDraw then change it in place. The number of draws is no member but is worked out from the
 * header record, so the methods that add draws take the old count first and rewrite the header
 * after. An empty table of dates means the default calendar and empty timing means one draw a day,
 * and the lookups branch on both.
 */
#include "archive/draw_archive.h"

#include <algorithm>
#include <atomic>

namespace vl {

// An empty list passes, so fromDraws given no days keeps no table.
bool DrawArchive::followsDefaultCalendar(std::span<const std::int32_t> days)
{
    DefaultDrawDays expected;
    for (const std::int32_t day : days) {
        if (day != expected.day())
            return false;
        expected.next();
    }
    return true;
}

bool DrawArchive::inDayOrder(const DrawTiming &timing, std::size_t a, std::size_t b)
{
    return inDayOrder(timing.minutes[a], timing.numbers[a], timing.minutes[b], timing.numbers[b]);
}

bool DrawArchive::inDayOrder(int minuteA, std::uint32_t numberA, int minuteB, std::uint32_t numberB)
{
    // Two known times decide alone: draws both at 840 are out of order even if numbered 5 and 6.
    if (minuteA != DrawTiming::kNoTime && minuteB != DrawTiming::kNoTime)
        return minuteA < minuteB;
    // A number of 0 means none and orders nothing, so the answer is false, as it is for equal
    // numbers.
    return numberA && numberB && numberA < numberB;
}

void DrawArchive::addDaysOfDraws(std::vector<std::int32_t> &days) const
{
    if (!m_days.empty()) {
        days.insert(days.end(), m_days.begin(), m_days.end());
        return;
    }
    DefaultDrawDays day;
    for (int d = 0, count = DrawCount(); d < count; ++d, day.next())
        days.push_back(std::int32_t(day.day()));
}

std::optional<DrawArchive> DrawArchive::fromDraws(std::span<const DrawRecord> draws, std::span<const std::int32_t> days,
                                                  DrawTiming timing)
{
    const int count = int(draws.size());
    if (count < kRingSize || count > kMaxDrawCount || (!days.empty() && days.size() != std::size_t(count)))
        return std::nullopt;
    const bool timed = !timing.minutes.empty();
    // Timing needs explicit days, since the default calendar cannot hold two draws on one day.
    if (timed
        && (days.empty() || timing.minutes.size() != std::size_t(count) || timing.numbers.size() != std::size_t(count)))
        return std::nullopt;
    bool severalADay = false;
    for (std::size_t d = 1; d < days.size(); ++d) {
        // A repeated day passes only with timing that orders the two draws, so severalADay is
        // never set without timing.
        if (days[d] < days[d - 1] || (days[d] == days[d - 1] && !(timed && inDayOrder(timing, d - 1, d))))
            return std::nullopt;
        severalADay |= days[d] == days[d - 1];
    }
    if (!std::all_of(timing.minutes.begin(), timing.minutes.end(), DrawTiming::holdsMinute))
        return std::nullopt;
    if (!severalADay)
        timing = {}; // a daily history keeps the daily layout
    // The days are ascending by now, so the two ends bound them all.
    if (!days.empty() && (days.front() < kEarliestDrawDay || days.back() > kLatestDrawDay))
        return std::nullopt;
    std::vector<DrawRecord> records(kFirstArchiveRecord + count, DrawRecord{});
    writeHeader(records[0], count);
    const auto history = records.begin() + kFirstArchiveRecord;
    std::copy(draws.begin(), draws.end(), history);
    // The last 182 draws fill each ring slot exactly once, the newest landing in slot
    // RingPosition.
    for (int d = count - kRingSize; d < count; ++d)
        records[ringSlotOf(d)] = history[d];
    std::vector<std::int32_t> table;
    if (severalADay || !followsDefaultCalendar(days))
        table.assign(days.begin(), days.end());
    return DrawArchive(std::move(records), std::move(table), std::move(timing));
}

// Checks all the new draws before it changes a member, so a refusal leaves the archive as it was.
bool DrawArchive::appendDraws(std::span<const DrawRecord> draws, std::span<const std::int32_t> days,
                              const DrawTiming &timing)
{
    const int count = DrawCount();
    const std::size_t added = draws.size();
    const bool timed = !timing.minutes.empty();
    if (count + added > std::size_t(kMaxDrawCount) || days.size() != added
        || (timed && (timing.minutes.size() != added || timing.numbers.size() != added)))
        return false;
    // Each new draw after the one before it, the first after the newest held; on the same day
    // only where their times or numbers order them.
    long day = dayOf(count - 1);
    // A daily archive gives no time and number 0 here, so a further draw on its newest day is
    // refused; days of several draws can only begin after it.
    int minute = minuteOf(count - 1);
    std::uint32_t number = drawNumberOf(count - 1);
    bool severalADay = severalDrawsADay();
    for (std::size_t i = 0; i < added; ++i) {
        const int nextMinute = timed ? timing.minutes[i] : DrawTiming::kNoTime;
        const std::uint32_t nextNumber = timed ? timing.numbers[i] : 0;
        const bool sameDay = days[i] == day;
        if (days[i] < day || (sameDay && !inDayOrder(minute, number, nextMinute, nextNumber))
            || days[i] > kLatestDrawDay || !DrawTiming::holdsMinute(nextMinute))
            return false;
        severalADay |= sameDay;
        day = days[i];
        minute = nextMinute;
        number = nextNumber;
    }
    // The default calendar goes on where every new day is the next draw's.
    bool keepsDefault = hasDefaultCalendar() && !severalADay;
    long next = dayOf(count);
    for (std::size_t i = 0; keepsDefault && i < added; ++i) {
        keepsDefault = days[i] == next;
        next = nextDrawDay(next);
    }
    if (!keepsDefault) {
        // The default calendar's dates are written out for the draws held before the new ones
        // follow. This relies on the header still giving the old count.
        if (m_days.empty()) {
            std::vector<std::int32_t> held;
            addDaysOfDraws(held);
            m_days = std::move(held);
        }
        m_days.insert(m_days.end(), days.begin(), days.end());
    }
    if (severalADay) {
        // The first day of several draws turns a daily archive into a timed one; the draws held
        // get blank entries, so that index d means the same draw in all the lists.
        if (m_timing.minutes.empty()) {
            m_timing.minutes.assign(std::size_t(count), std::int16_t(DrawTiming::kNoTime));
            m_timing.numbers.assign(std::size_t(count), 0);
        }
        if (timed) {
            m_timing.minutes.insert(m_timing.minutes.end(), timing.minutes.begin(), timing.minutes.end());
            m_timing.numbers.insert(m_timing.numbers.end(), timing.numbers.begin(), timing.numbers.end());
        } else {
            // Draws without timing, each on a day of its own, still need entries to keep the lists
            // as long as the history.
            m_timing.minutes.resize(m_timing.minutes.size() + added, std::int16_t(DrawTiming::kNoTime));
            m_timing.numbers.resize(m_timing.numbers.size() + added, 0);
        }
    }
    m_records.insert(m_records.end(), draws.begin(), draws.end());
    const int total = count + int(added);
    writeHeader(m_records[0], total);
    // Only new draws are written, and of more than 182 only the last 182, as the earlier ones
    // would be overwritten.
    for (int d = std::max(count, total - kRingSize); d < total; ++d)
        m_records[ringSlotOf(d)] = draw(d);
    m_revision = nextRevision();
    return true;
}

// The position runs 1..182, not 0..181, hence the shift by one: 182 draws give position 182 and
// cycles 0, 183 give 1 and 1. The most, 32767, gives 7 and 180, so both fit a byte.
void DrawArchive::writeHeader(DrawRecord &header, int count)
{
    header[0] = std::uint8_t((count - 1) % kRingSize + 1);
    header[1] = std::uint8_t((count - 1) / kRingSize);
}

// The count is read from record 0, so the header must agree with the records and dates passed in.
DrawArchive DrawArchive::fromImageUnchecked(std::vector<DrawRecord> records, std::vector<std::int32_t> days,
                                            DrawTiming timing)
{
    return DrawArchive(std::move(records), std::move(days), std::move(timing));
}

int DrawArchive::minuteOf(int d) const
{
    return d < int(m_timing.minutes.size()) ? m_timing.minutes[std::size_t(d)] : DrawTiming::kNoTime;
}

std::uint32_t DrawArchive::drawNumberOf(int d) const
{
    return d < int(m_timing.numbers.size()) ? m_timing.numbers[std::size_t(d)] : 0;
}

// With days 10, 11, 11, 11, 12, draw 2 is found in the range 1..3 and gives 2 of 3. The next draw,
// not yet held, gives 1 of 1.
std::pair<int, int> DrawArchive::placeInDay(int d) const
{
    if (!severalDrawsADay() || d >= DrawCount())
        return {1, 1};
    const auto day = m_days[std::size_t(d)];
    const auto [first, last] = std::equal_range(m_days.begin(), m_days.end(), day);
    return {int(m_days.begin() + d - first) + 1, int(last - first)};
}

std::string DrawArchive::withTimeOfDraw(std::string dateText, int d) const
{
    if (!severalDrawsADay() || d >= DrawCount())
        return dateText;
    if (const int minute = minuteOf(d); minute != DrawTiming::kNoTime)
        return dateText + ", " + timeText(minute);
    const auto [place, draws] = placeInDay(d);
    return dateText + ", draw " + std::to_string(place) + " of " + std::to_string(draws);
}

long DrawArchive::dayOf(int d) const
{
    // Draw 46 falls on December 24, 1992 and draw 47 on December 26, whose dayNumber is 48.
    if (m_days.empty())
        return kFirstDrawCivilDay + DrawDate(d).dayNumber;
    return d < int(m_days.size()) ? long(m_days[std::size_t(d)]) : nextDrawDay(m_days.back());
}

std::optional<int> DrawArchive::drawOnOrBefore(long day) const
{
    if (day < dayOf(0))
        return std::nullopt;
    if (m_days.empty()) {
        // The default calendar: the index of the day, or of the day before a December 25.
        const CalendarDate date = dateOfCivilDay(day);
        const long drawDay = date.month == 12 && date.day == 25 ? day - 1 : day;
        const CalendarDate drawDate = dateOfCivilDay(drawDay);
        const std::optional<int> d = drawIndexOfDate(drawDate.year, drawDate.month, drawDate.day);
        // A day after the newest draw is held down to that draw's index.
        return d ? std::optional<int>(std::min(*d, DrawCount() - 1)) : std::optional<int>(DrawCount() - 1);
    }
    // The search finds the first later date, so the draw before it is the last of its day; the
    // check against draw 0 keeps the result from being -1.
    const auto after = std::upper_bound(m_days.begin(), m_days.end(), std::int32_t(day));
    return int(after - m_days.begin()) - 1;
}

std::optional<int> DrawArchive::drawOn(long day) const
{
    const std::optional<int> d = drawOnOrBefore(day);
    return d && dayOf(*d) == day ? d : std::nullopt;
}

std::optional<int> DrawArchive::drawAtOrBefore(long day, int minute) const
{
    std::optional<int> d = drawOnOrBefore(day);
    // Steps back over the day's later draws: with times 600, 840 and 1200, minute 900 gives the
    // one at 840. A draw without a time stops the walk, kNoTime being below every minute, and so
    // does an earlier day.
    while (d && minute != DrawTiming::kNoTime && dayOf(*d) == day && minuteOf(*d) > minute)
        d = *d > 0 ? std::optional<int>(*d - 1) : std::nullopt;
    return d;
}

std::optional<DrawArchive::NoNextDraw> DrawArchive::whyNoNextDraw() const
{
    // Tested first, so addDraw never meets an archive with timing and has no times to extend.
    if (severalDrawsADay())
        return NoNextDraw::ByImportOnly;
    if (DrawCount() >= kMaxDrawCount)
        return NoNextDraw::Full;
    if (dayOf(DrawCount()) > kLatestDrawDay)
        return NoNextDraw::PastTheLastDate;
    return std::nullopt;
}

std::string DrawArchive::noNextDrawText(NoNextDraw reason)
{
    if (reason == NoNextDraw::Full)
        return "the archive holds " + std::to_string(kMaxDrawCount) + " draws, the most it can hold";
    if (reason == NoNextDraw::ByImportOnly)
        return "the draws of a game drawn several times a day come in by import (Results → Import Results…)";
    return "the next draw would be dated after " + longDateText(dateOfCivilDay(kLatestDrawDay))
           + ", the last date the archive can hold";
}

// Atomic, so archives changed on different threads never get the same revision.
std::uint64_t DrawArchive::nextRevision()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

bool DrawArchive::addDraw(const DrawRecord &record)
{
    const int count = DrawCount();
    if (whyNoNextDraw())
        return false;
    // The default calendar needs no entry, as its next date follows from the count.
    if (!m_days.empty())
        m_days.push_back(std::int32_t(nextDrawDay(m_days.back())));
    m_records.push_back(record);
    m_records[ringSlotOf(count)] = record;
    writeHeader(m_records[0], count + 1);
    m_revision = nextRevision();
    return true;
}

// A draw older than the last 182 shares its slot with a newer one, which this would overwrite: of
// 400 draws, 36 and 218 both map to slot 37, which belongs to 218.
void DrawArchive::setDraw(int d, const DrawRecord &record)
{
    m_records[kFirstArchiveRecord + d] = record;
    m_records[ringSlotOf(d)] = record;
    m_revision = nextRevision();
}

} // namespace vl
