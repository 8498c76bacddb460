#include "archive/builtin_history.h"

#include "archive/draw_store.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vl {

DrawArchive builtinHistory()
{
    QFile file(QStringLiteral(":/vl/history.vla"));
    const QByteArray image = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (const auto problem = checkImage(image)) {
        std::fprintf(stderr, "vl: the built-in history of this build is damaged: %s\n", problem->c_str());
        std::abort();
    }
    std::vector<DrawRecord> records(image.size() / DrawArchive::kRecordBytes);
    std::memcpy(records.data(), image.constData(), image.size());
    return DrawArchive::fromImageUnchecked(std::move(records));
}

} // namespace vl
