#pragma once

#include "archive/draw_record.h"

#include <array>

namespace vl {

class DrawArchive;

// The working copy most recent-period views read: records 1..182 the last 182 draws oldest
// first, record 183 the slot for the next draw (all zero until one is entered).
class EntryBuffer
{
public:
    // Record i = 1..183.
    const DrawRecord &record(int i) const { return m_records[i]; }
    DrawRecord &record(int i) { return m_records[i]; }
    // Byte k = 1..20 of record i.
    int byte(int i, int k) const { return m_records[i][k - 1]; }

    bool operator==(const EntryBuffer &) const = default;

private:
    std::array<DrawRecord, kEntrySlot + 1> m_records{}; // index 0 unused, so records read 1-based
};

// Fills records 1..182 from the `RecentRing`, oldest first, and clears record 183.
void LoadEntryBuffer(const DrawArchive &archive, EntryBuffer &buffer);

// Stores a complete draw as `DrawIndex` DrawCount() and reloads the buffer. Returns false and
// changes nothing when the archive can take no next draw (see DrawArchive::whyNoNextDraw).
bool AppendDraw(DrawArchive &archive, EntryBuffer &buffer, const DrawRecord &record);

// Replaces the draw of `EntryBuffer` record i = 1..182 in the buffer, the archive and the ring.
void ReplaceDraw(DrawArchive &archive, EntryBuffer &buffer, int i, const DrawRecord &record);

// The `DrawIndex` of `EntryBuffer` record i.
int drawIndexOfEntry(const DrawArchive &archive, int i);

} // namespace vl
