/*
 * Keeps the buffer in step with the archive: an append reloads it whole from the ring, a
 * replacement writes one record to both.
 */
#include "archive/entry_buffer.h"

#include "archive/draw_archive.h"

namespace vl {

void LoadEntryBuffer(const DrawArchive &archive, EntryBuffer &buffer)
{
    int cursor = archive.RingPosition();
    for (int i = 1; i <= kRingSize; ++i) {
        // Stepping before reading starts at the oldest draw: from position 5, record 1 is slot 6,
        // record 177 slot 182, record 178 slot 1.
        if (++cursor > kRingSize)
            cursor = 1;
        buffer.record(i) = archive.ringSlot(cursor);
    }
    buffer.record(kEntrySlot) = DrawRecord{};
}

bool AppendDraw(DrawArchive &archive, EntryBuffer &buffer, const DrawRecord &record)
{
    if (!archive.addDraw(record))
        return false;
    LoadEntryBuffer(archive, buffer);
    return true;
}

void ReplaceDraw(DrawArchive &archive, EntryBuffer &buffer, int i, const DrawRecord &record)
{
    buffer.record(i) = record;
    archive.setDraw(drawIndexOfEntry(archive, i), record);
}

int drawIndexOfEntry(const DrawArchive &archive, int i)
{
    // With 1000 draws, record 182 gives 999, the newest, and record 1 gives 818.
    return archive.DrawCount() - kEntrySlot + i;
}

} // namespace vl
