#include "shell/settings.h"

#include "archive/file_safety.h"
#include "gfx/primitives.h"
#include "platform/message_box.h"
#include "session/shared_state.h"
#include "shell/analyzer_window.h"
#include "shell/ids.h"

#include <QStandardPaths>

#include <cstdio>

namespace vl {
namespace {

constexpr qint64 kMaxSettingsBytes = qint64{64} * 1024;

// The file is named afresh each time, from the environment of the moment.
QString settingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/VL/vl.ini");
}

// The file in the INI form QSettings also reads and writes: a section "[charts]" holding
// "chanceBand=true" or "chanceBand=false".
bool chanceBandIn(const QByteArray &ini)
{
    bool inCharts = false;
    for (const QByteArray &raw : ini.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('['))
            inCharts = line == "[charts]";
        else if (inCharts && line.startsWith("chanceBand="))
            return line.mid(11).trimmed() == "true";
    }
    return false;
}

} // namespace

// Read and replaced as the store is: without blocking on a named pipe, only a small regular
// file, and every failure with the system's reason.
bool loadChanceBandShown()
{
    const QString path = settingsPath();
    const Result<FileContents> file = readBoundedFile(path, kMaxSettingsBytes);
    if (file)
        return chanceBandIn(file->bytes);
    if (file.failure().kind != Failure::Kind::Missing)
        std::fprintf(stderr, "vl: the settings in %s are not read: %s\n", qPrintable(path),
                     qPrintable(file.failure().reason));
    return false;
}

Result<void> saveChanceBandShown(bool shown)
{
    const QString path = settingsPath();
    // Whatever stands at the path and is not a small regular file is left alone.
    if (const Result<FileContents> current = readBoundedFile(path, kMaxSettingsBytes);
        !current && current.failure().kind != Failure::Kind::Missing)
        return Failure{QStringLiteral("%1 cannot be kept: %2").arg(path, current.failure().reason)};
    return replaceFileAtomically(path, shown ? "[charts]\nchanceBand=true\n" : "[charts]\nchanceBand=false\n");
}

void toggleChanceBand(AnalyzerWindow &window, CommandId)
{
    bool &shown = window.state().chanceBandShown;
    shown = !shown;
    window.setMenuItemChecked(command::kShowChanceBand, shown);
    gfx::InvalidateChartArea(window);
    if (const Result<void> kept = saveChanceBandShown(shown); kept.failed())
        platform::showWarning(&window, QStringLiteral("The setting was not kept"),
                              QStringLiteral("The chance band is %1 for now, but not at the next start: %2.")
                                  .arg(shown ? QStringLiteral("shown") : QStringLiteral("hidden"),
                                       kept.failure().text()));
}

} // namespace vl
