#include "archive/builtin_history.h"

#include "archive/draw_store.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace vl {

DrawArchive builtinHistory()
{
    QFile file(QStringLiteral(":/vl/history.vla"));
    const QByteArray image = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    std::string problem;
    std::optional<DrawArchive> archive = archiveFromImage(image, &problem);
    if (!archive) {
        std::fprintf(stderr, "vl: the built-in history of this build is damaged: %s\n", problem.c_str());
        std::abort();
    }
    return std::move(*archive);
}

} // namespace vl
