#include "archive/builtin_history.h"

#include "archive/history_csv.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace vl {

DrawArchive builtinHistory()
{
    QFile file(QStringLiteral(":/vl/history.csv"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "vl: the built-in history is missing from this build\n");
        std::abort();
    }
    const QByteArray text = file.readAll();
    const HistoryParse parsed = parseHistoryCsv(std::string_view(text.constData(), text.size()));
    auto archive = parsed.ok() ? DrawArchive::fromDraws(parsed.draws) : std::nullopt;
    if (!archive) {
        std::fprintf(stderr, "vl: the built-in history is damaged (line %d: %s)\n",
                     parsed.errorLine, parsed.error.c_str());
        std::abort();
    }
    return *archive;
}

} // namespace vl
