/*
 * Builds archives by arithmetic alone, so replaying the same steps from the same start gives equal
 * archives in another process.
 */
#include "store_changes.h"

#include "archive/entry_buffer.h"

namespace vl::test {
namespace {

DrawRecord drawOf(int seed)
{
    DrawRecord r{};
    // At most 61, so the twentieth number never passes 80: seed 182 gives 61 to 80.
    const int first = 1 + seed % 61;
    for (int k = 0; k < 20; ++k)
        r[k] = std::uint8_t(first + k);
    return r;
}

} // namespace

DrawArchive firstArchive()
{
    std::vector<DrawRecord> draws;
    for (int d = 0; d < kRingSize; ++d)
        draws.push_back(drawOf(d));
    return *DrawArchive::fromDraws(draws);
}

DrawArchive nextArchive(const DrawArchive &archive, int n)
{
    DrawArchive next = archive;
    EntryBuffer buffer;
    LoadEntryBuffer(next, buffer);
    const int seed = n * 7 + archive.DrawCount();
    // At kMaxDrawCount every step is a replace, so a long run cannot outgrow it.
    if (n % 3 == 2 || next.DrawCount() >= kMaxDrawCount)
        ReplaceDraw(next, buffer, 1 + seed % kRingSize, drawOf(seed + 1));
    else
        AppendDraw(next, buffer, drawOf(seed));
    return next;
}

} // namespace vl::test
