#include "archive/draw_archive.h"

namespace vl {

std::optional<DrawArchive> DrawArchive::fromDraws(std::span<const DrawRecord> draws)
{
    const int count = int(draws.size());
    if (count < kRingSize || count > kMaxDrawCount)
        return std::nullopt;
    std::vector<DrawRecord> records(kFirstArchiveRecord + count, DrawRecord{});
    records[0][0] = std::uint8_t((count - 1) % kRingSize + 1);
    records[0][1] = std::uint8_t((count - 1) / kRingSize);
    for (int d = 0; d < count; ++d)
        records[kFirstArchiveRecord + d] = draws[d];
    for (int d = count - kRingSize; d < count; ++d)
        records[ringSlotOf(d)] = draws[d];
    return DrawArchive(std::move(records));
}

DrawArchive DrawArchive::fromImageUnchecked(std::vector<DrawRecord> records)
{
    return DrawArchive(std::move(records));
}

bool DrawArchive::appendDraw(const DrawRecord &record)
{
    const int count = DrawCount();
    if (count >= kMaxDrawCount)
        return false;
    m_records.push_back(record);
    m_records[ringSlotOf(count)] = record;
    DrawRecord &header = m_records[0];
    if (++header[0] > kRingSize) {
        header[0] = 1;
        ++header[1];
    }
    return true;
}

void DrawArchive::replaceDraw(int d, const DrawRecord &record)
{
    m_records[kFirstArchiveRecord + d] = record;
    m_records[ringSlotOf(d)] = record;
}

} // namespace vl
