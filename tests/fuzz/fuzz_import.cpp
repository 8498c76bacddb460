// libFuzzer target: any bytes as a CSV of draws. The importer must never crash, and what it
// accepts must be complete draws, as many as it says.

#include "archive/draw_archive.h"
#include "archive/draw_import.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    for (int first : {0, 1538}) {
        const vl::DrawImport imported = vl::importDraws(text, first);
        if (!imported.ok() && !imported.draws.empty())
            std::abort();
        for (const vl::DrawRecord &draw : imported.draws)
            if (!vl::isCompleteDraw(draw))
                std::abort();
        for (const auto &problem : imported.problems)
            if (problem.line < 1 || problem.reason.empty())
                std::abort();
    }
    return 0;
}
