#pragma once

#include "archive/draw_record.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace vl {

// The whole store of draws in its record layout: record 0 the header (`RingPosition`,
// `RingCycles`, 18 reserved zero bytes), records 1..182 the `RecentRing`, record 183 + d the
// draw of `DrawIndex` d. It knows nothing of files; the image is what a store writes.
class DrawArchive
{
public:
    static constexpr int kRecordBytes = kNumbersPerDraw;
    static constexpr int kFirstArchiveRecord = kRingSize + 1;

    // Builds header and ring from a chronological list of complete draws. Needs at least 182
    // draws (the ring must be full) and at most 32767.
    static std::optional<DrawArchive> fromDraws(std::span<const DrawRecord> draws);

    // Wraps an image without checking it; `archiveFromImage` checks it first.
    static DrawArchive fromImageUnchecked(std::vector<DrawRecord> records);

    int RingPosition() const { return m_records[0][0]; }
    int RingCycles() const { return m_records[0][1]; }
    int DrawCount() const { return RingCycles() * kRingSize + RingPosition(); }

    // Archive read, 0 <= d < DrawCount().
    const DrawRecord &draw(int d) const { return m_records[kFirstArchiveRecord + d]; }
    // Ring slot s = 1..182.
    const DrawRecord &ringSlot(int s) const { return m_records[s]; }
    static int ringSlotOf(int d) { return d % kRingSize + 1; }

    // Appends as `DrawIndex` DrawCount(); refuses (returns false, nothing changed) when the
    // count would pass what a signed 16-bit `DrawIndex` can address.
    bool appendDraw(const DrawRecord &record);
    // Rewrites draw d (one of the last 182) in the archive and in its ring slot.
    void replaceDraw(int d, const DrawRecord &record);

    // The record layout as bytes, 20 per record.
    std::span<const std::byte> image() const { return std::as_bytes(std::span(m_records)); }
    const std::vector<DrawRecord> &records() const { return m_records; }

    bool operator==(const DrawArchive &) const = default;

private:
    explicit DrawArchive(std::vector<DrawRecord> records) : m_records(std::move(records)) {}
    std::vector<DrawRecord> m_records;
};

} // namespace vl
