#include "shell/settings.h"

#include "gfx/primitives.h"
#include "platform/message_box.h"
#include "shell/analyzer_window.h"
#include "shell/ids.h"
#include "shell/shared_state.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>

namespace vl {
namespace {

const QString kChanceBandKey = QStringLiteral("charts/chanceBand");

// The file is named afresh each time, from the environment of the moment.
QString settingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/VL/vl.ini");
}

// Why the file at the path cannot be used, or nothing: only a small regular file is read or
// replaced, since a named pipe there would block the start and a huge file fill the memory.
std::optional<QString> unusable(const QString &path)
{
    constexpr qint64 kMaxBytes = 64 * 1024;
    const QFileInfo file(path);
    if (file.exists() && (!file.isFile() || file.size() > kMaxBytes))
        return QStringLiteral("%1 is not a regular file of at most %2 bytes").arg(path).arg(kMaxBytes);
    return std::nullopt;
}

} // namespace

bool loadChanceBandShown()
{
    const QString path = settingsPath();
    if (const auto problem = unusable(path)) {
        std::fprintf(stderr, "vl: the settings are not read: %s\n", qPrintable(*problem));
        return false;
    }
    return QSettings(path, QSettings::IniFormat).value(kChanceBandKey, false).toBool();
}

std::optional<QString> saveChanceBandShown(bool shown)
{
    const QString path = settingsPath();
    if (const auto problem = unusable(path))
        return problem;
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(kChanceBandKey, shown);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return QStringLiteral("%1 cannot be written").arg(settings.fileName());
    return std::nullopt;
}

void toggleChanceBand(AnalyzerWindow &window, int)
{
    bool &shown = window.state().chanceBandShown;
    shown = !shown;
    window.setMenuItemChecked(command::kShowChanceBand, shown);
    gfx::InvalidateChartArea(window);
    if (const auto problem = saveChanceBandShown(shown))
        platform::showWarning(&window, QStringLiteral("The setting was not kept"),
                              QStringLiteral("The chance band is %1 for now, but not at the next start: %2.")
                                  .arg(shown ? QStringLiteral("shown") : QStringLiteral("hidden"), *problem));
}

} // namespace vl
