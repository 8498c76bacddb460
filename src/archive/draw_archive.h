#pragma once

#include "archive/calendar.h"
#include "archive/draw_record.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vl {

// The whole store of draws in its record layout: record 0 the header (`RingPosition`,
// `RingCycles`, 18 reserved zero bytes), records 1..182 the `RecentRing`, record 183 + d the
// draw of `DrawIndex` d; and the draws' calendar. It knows nothing of files.
//
// The calendar has three forms. The default one draws daily from Sunday November 8, 1992,
// December 25 skipped (the built-in history, and any history that keeps that rule); any other
// daily history keeps a table of its draws' dates, at most one draw a day, strictly
// ascending; a history of a game drawn several times a day keeps, besides the dates, each
// draw's time of day and its draw number (see DrawTiming). Every date the program shows comes
// from here.

// When each draw of a day of several was drawn: its time of day in minutes (kNoTime where the
// results gave none; its draw number then orders the day), and the draw number results files
// name it by (0 for none). Within a day the draws are in order of time, or where a time is
// missing of draw number, with no two at one time.
struct DrawTiming
{
    static constexpr int kNoTime = -1;
    // A minute the lists may hold: kNoTime, or a minute of the day.
    static constexpr bool holdsMinute(int minute) { return minute == kNoTime || (minute >= 0 && minute < 24 * 60); }
    std::vector<std::int16_t> minutes;
    std::vector<std::uint32_t> numbers;
    bool operator==(const DrawTiming &) const = default;
};

class DrawArchive
{
public:
    static constexpr int kRecordBytes = kNumbersPerDraw;
    static constexpr int kFirstArchiveRecord = kRingSize + 1;

    // Builds header and ring from a chronological list of complete draws. Needs at least 182
    // draws (the ring must be full) and at most 32767. `days`: the civil day of each draw,
    // strictly ascending, within kEarliestDrawDay..kLatestDrawDay, or empty for the default
    // calendar (which they become when they follow its rule).
    // With `timing` (one time and one number a draw), the days may repeat: several draws a
    // day, each day's in their order; a history of one draw a day keeps no timing.
    static std::optional<DrawArchive> fromDraws(std::span<const DrawRecord> draws,
                                                std::span<const std::int32_t> days = {}, DrawTiming timing = {});
    // True when draws a and b of one day are in their order: by time where both have one,
    // else by draw number where both have one.
    static bool inDayOrder(const DrawTiming &timing, std::size_t a, std::size_t b);
    // The same of two draws given by their times and numbers.
    static bool inDayOrder(int minuteA, std::uint32_t numberA, int minuteB, std::uint32_t numberB);

    // True when the days are those of the default calendar: daily from the first draw, no
    // December 25.
    static bool followsDefaultCalendar(std::span<const std::int32_t> days);

    // Wraps an image and a table of dates without checking them; `archiveFromImage` checks
    // them first.
    static DrawArchive fromImageUnchecked(std::vector<DrawRecord> records, std::vector<std::int32_t> days = {},
                                          DrawTiming timing = {});

    int RingPosition() const { return m_records[0][0]; }
    int RingCycles() const { return m_records[0][1]; }
    int DrawCount() const { return RingCycles() * kRingSize + RingPosition(); }

    // Archive read, 0 <= d < DrawCount().
    const DrawRecord &draw(int d) const { return m_records[kFirstArchiveRecord + d]; }
    // Ring slot s = 1..182.
    const DrawRecord &ringSlot(int s) const { return m_records[s]; }
    static int ringSlotOf(int d) { return d % kRingSize + 1; }

    // The calendar: the date of draw d, 0 <= d <= DrawCount() (DrawCount() being the next
    // draw, the day after the newest, December 25 skipped); the newest draw on or before a
    // civil day; the draw on exactly that day.
    bool hasDefaultCalendar() const { return m_days.empty(); }
    long dayOf(int d) const;
    CalendarDate dateOf(int d) const { return dateOfCivilDay(dayOf(d)); }
    std::optional<int> drawOnOrBefore(long day) const;
    std::optional<int> drawOn(long day) const;
    // Calls f(d, date) for every draw in order, each date stepped from the one before: for
    // listings of the whole history, several times faster than dateOf for each.
    template <typename F>
    void forEachDrawDate(F &&f) const;
    // The newest draw at or before `minute` of a civil day (DrawTiming::kNoTime: the day's
    // end); draws of the day without a time count as before every time.
    std::optional<int> drawAtOrBefore(long day, int minute) const;
    // The table of dates, empty for the default calendar.
    const std::vector<std::int32_t> &days() const { return m_days; }
    // The civil day of every draw in order, added to the end of `days`: the table's, or the
    // default calendar's stepped one after another.
    void addDaysOfDraws(std::vector<std::int32_t> &days) const;
    // A game drawn several times a day: each draw's time and number (empty for a daily one).
    bool severalDrawsADay() const { return !m_timing.minutes.empty(); }
    const DrawTiming &timing() const { return m_timing; }
    // Draw d's time of day in minutes, DrawTiming::kNoTime when none; its draw number, 0 when
    // none; and its place among its day's draws, 1-based, with how many the day has.
    int minuteOf(int d) const;
    std::uint32_t drawNumberOf(int d) const;
    std::pair<int, int> placeInDay(int d) const;
    // A text naming draw d's date, followed, for a game drawn several times a day, by what
    // tells it from the others of its day: "Saturday August 22, 2026, 14:00", or ", draw 2 of 3"
    // where it has no time. A daily history's texts stay as they are.
    std::string withTimeOfDraw(std::string dateText, int d) const;

    // Why no draw can be added after the newest: the count would pass what a signed 16-bit
    // `DrawIndex` can address, or the next draw's date would pass kLatestDrawDay; nothing when
    // one can.
    enum class NoNextDraw { Full, PastTheLastDate, ByImportOnly };
    std::optional<NoNextDraw> whyNoNextDraw() const;
    // The reason in words: "the archive holds 32767 draws, the most it can hold".
    static std::string noNextDrawText(NoNextDraw reason);
    // Appends as `DrawIndex` DrawCount(), dated as the next draw; refuses (returns false,
    // nothing changed) where whyNoNextDraw says why.
    bool addDraw(const DrawRecord &record);
    // Adds draws after the newest in place, as an import does, without copying the draws held:
    // `days` the civil day of each (strictly ascending, none before the newest's), and with
    // `timing` one time and one number each, which lets them share a day with the draw before.
    // The calendar keeps its form where the new days continue it (the default one, day after
    // day), and becomes a table of dates, or of times, where they leave it. Refuses (returns
    // false, nothing changed) what fromDraws would refuse of the history they make.
    bool appendDraws(std::span<const DrawRecord> draws, std::span<const std::int32_t> days, const DrawTiming &timing);
    // Rewrites draw d (one of the last 182) in the archive and in its ring slot.
    void setDraw(int d, const DrawRecord &record);

    // Names these contents within this run: a new one at every change, the same in a copy, so
    // that what was worked out from an archive can be kept while it stays the same.
    std::uint64_t revision() const { return m_revision; }

    // The record layout as bytes, 20 per record.
    std::span<const std::byte> image() const { return std::as_bytes(std::span(m_records)); }
    const std::vector<DrawRecord> &records() const { return m_records; }

    bool operator==(const DrawArchive &other) const
    {
        return m_records == other.m_records && m_days == other.m_days && m_timing == other.m_timing;
    }

private:
    DrawArchive(std::vector<DrawRecord> records, std::vector<std::int32_t> days, DrawTiming timing)
        : m_records(std::move(records)), m_days(std::move(days)), m_timing(std::move(timing))
    {}
    static std::uint64_t nextRevision();
    // The header's `RingPosition` and `RingCycles` of a history of `count` draws.
    static void writeHeader(DrawRecord &header, int count);

    std::vector<DrawRecord> m_records;
    std::vector<std::int32_t> m_days;
    DrawTiming m_timing;
    std::uint64_t m_revision = nextRevision();
};

template <typename F>
void DrawArchive::forEachDrawDate(F &&f) const
{
    DateSequence dates;
    long day = kFirstDrawCivilDay; // the default calendar's: every day but December 25
    for (int d = 0; d < DrawCount(); ++d) {
        if (!m_days.empty()) {
            f(d, dates.at(m_days[std::size_t(d)]));
            continue;
        }
        const CalendarDate *date = &dates.at(day);
        if (date->month == 12 && date->day == 25)
            date = &dates.at(++day);
        f(d, *date);
        ++day;
    }
}

} // namespace vl
