// libFuzzer target: any bytes as a store file. The check must never crash, and whatever it
// accepts must be a sound archive: a full ring that agrees with the archive.

#include "archive/draw_store.h"
#include "archive/entry_buffer.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray image(reinterpret_cast<const char *>(data), qsizetype(size));
    std::string problem;
    const std::optional<vl::DrawArchive> accepted = vl::archiveFromImage(image, &problem);
    if (!accepted) {
        if (problem.empty())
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
    return 0;
}
