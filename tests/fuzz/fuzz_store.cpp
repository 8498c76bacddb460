// libFuzzer target: any bytes as a store file. The check must never crash, and whatever it
// accepts must be a sound archive: a full ring that agrees with the archive, and the draws of a
// day in their order.

#include "archive/draw_store.h"
#include "archive/entry_buffer.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray image(reinterpret_cast<const char *>(data), qsizetype(size));
    const vl::Result<vl::DrawArchive> accepted = vl::archiveFromImage(image);
    if (!accepted) {
        if (accepted.failure().reason.isEmpty())
            std::abort();
        return 0;
    }
    const vl::DrawArchive &archive = *accepted;
    vl::EntryBuffer buffer;
    vl::LoadEntryBuffer(archive, buffer);
    const int count = archive.DrawCount();
    if (count < vl::kRingSize || count > vl::kMaxDrawCount || buffer.record(vl::kRingSize) != archive.draw(count - 1)
        || !vl::isCompleteDraw(buffer.record(1)))
        std::abort();
    for (int d = 1; d < count && archive.severalDrawsADay(); ++d)
        if (archive.dayOf(d) < archive.dayOf(d - 1)
            || (archive.dayOf(d) == archive.dayOf(d - 1) && !vl::DrawArchive::inDayOrder(archive.timing(), d - 1, d)))
            std::abort();
    return 0;
}
