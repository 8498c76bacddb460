#include "shell/settings.h"

#include "gfx/primitives.h"
#include "platform/message_box.h"
#include "shell/analyzer_window.h"
#include "shell/ids.h"
#include "shell/shared_state.h"

#include <QSettings>
#include <QStandardPaths>

namespace vl {
namespace {

const QString kChanceBandKey = QStringLiteral("charts/chanceBand");

// The file is named afresh each time, from the environment of the moment.
QSettings userSettings()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QSettings(folder + QStringLiteral("/VL/vl.ini"), QSettings::IniFormat);
}

} // namespace

bool loadChanceBandShown()
{
    return userSettings().value(kChanceBandKey, false).toBool();
}

std::optional<QString> saveChanceBandShown(bool shown)
{
    QSettings settings = userSettings();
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
