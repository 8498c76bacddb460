#include "archive/builtin_history.h"

#include "archive/builtin_history_image.h"
#include "archive/draw_store.h"

#include <cstdio>
#include <cstdlib>

namespace vl {

DrawArchive builtinHistory()
{
    Result<DrawArchive> archive = archiveFromImage(
        QByteArray::fromRawData(reinterpret_cast<const char *>(kBuiltinHistoryImage), qsizetype(kBuiltinHistoryBytes)));
    if (!archive) {
        std::fprintf(stderr, "vl: the built-in history of this build is damaged: %s\n",
                     qPrintable(archive.failure().text()));
        std::abort();
    }
    return std::move(*archive);
}

bool startsWithBuiltinHistory(const DrawArchive &archive)
{
    static const DrawArchive builtin = builtinHistory();
    if (archive.DrawCount() < builtin.DrawCount())
        return false;
    // The oldest draws are never corrected (only the newest 182 can be): they tell, with their
    // dates when the history keeps a table of them (an import may have added draws on other
    // days after them); with the default calendar the dates are the built-in ones.
    const int untouched = builtin.DrawCount() - kRingSize;
    for (int d = 0; d < untouched; ++d)
        if (archive.draw(d) != builtin.draw(d)
            || (!archive.hasDefaultCalendar() && archive.days()[std::size_t(d)] != builtin.dayOf(d)))
            return false;
    return true;
}

} // namespace vl
