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
// The calendar has two forms. The default one draws daily from Sunday November 8, 1992,
// December 25 skipped (the built-in history, and any history that keeps that rule); any other
// history keeps a table of its draws' dates, at most one draw a day, strictly ascending. Every
// date the program shows comes from here.
class DrawArchive
{
public:
    static constexpr int kRecordBytes = kNumbersPerDraw;
    static constexpr int kFirstArchiveRecord = kRingSize + 1;

    // Builds header and ring from a chronological list of complete draws. Needs at least 182
    // draws (the ring must be full) and at most 32767. `days`: the civil day of each draw,
    // strictly ascending, within kEarliestDrawDay..kLatestDrawDay, or empty for the default
    // calendar (which they become when they follow its rule).
    static std::optional<DrawArchive> fromDraws(std::span<const DrawRecord> draws,
                                                std::span<const std::int32_t> days = {});

    // True when the days are those of the default calendar: daily from the first draw, no
    // December 25.
    static bool followsDefaultCalendar(std::span<const std::int32_t> days);

    // Wraps an image and a table of dates without checking them; `archiveFromImage` checks
    // them first.
    static DrawArchive fromImageUnchecked(std::vector<DrawRecord> records, std::vector<std::int32_t> days = {});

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
    // The table of dates, empty for the default calendar.
    const std::vector<std::int32_t> &days() const { return m_days; }

    // Why no draw can be added after the newest: the count would pass what a signed 16-bit
    // `DrawIndex` can address, or the next draw's date would pass kLatestDrawDay; nothing when
    // one can.
    enum class NoNextDraw { Full, PastTheLastDate };
    std::optional<NoNextDraw> whyNoNextDraw() const;
    // The reason in words: "the archive holds 32767 draws, the most it can hold".
    static std::string noNextDrawText(NoNextDraw reason);
    // Appends as `DrawIndex` DrawCount(), dated as the next draw; refuses (returns false,
    // nothing changed) where whyNoNextDraw says why.
    bool addDraw(const DrawRecord &record);
    // Rewrites draw d (one of the last 182) in the archive and in its ring slot.
    void setDraw(int d, const DrawRecord &record);

    // The record layout as bytes, 20 per record.
    std::span<const std::byte> image() const { return std::as_bytes(std::span(m_records)); }
    const std::vector<DrawRecord> &records() const { return m_records; }

    bool operator==(const DrawArchive &) const = default;

private:
    DrawArchive(std::vector<DrawRecord> records, std::vector<std::int32_t> days)
        : m_records(std::move(records)), m_days(std::move(days))
    {
    }
    std::vector<DrawRecord> m_records;
    std::vector<std::int32_t> m_days;
};

} // namespace vl
