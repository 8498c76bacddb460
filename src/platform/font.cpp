#include "platform/font.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include <fontconfig/fontconfig.h>

namespace vl::platform {
namespace {

constexpr int kPixelSize = 11;

const QString kFamily = QStringLiteral("DejaVu Sans");

QFont dejaVu()
{
    QFont font(kFamily);
    font.setPixelSize(kPixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// The set-up installs the font (fonts-dejavu-core), and the system's copy costs nothing to
// load; the copy compiled in is the fallback for a machine without it. Registering that
// copy takes longer than everything else at start-up, so it is only done when needed.
QFont makeFont()
{
    QFont font = dejaVu();
    if (QFontInfo(font).family() != kFamily) {
        installWindowFont();
        font = dejaVu();
    }
    return font;
}

} // namespace

void installWindowFont()
{
    static const bool installed = [] {
        return QFontDatabase::addApplicationFont(QStringLiteral(":/vl/fonts/DejaVuSans.ttf")) >= 0;
    }();
    (void)installed;
}

std::future<void> readFontConfigurationAhead()
{
    // Where no thread can be had, it is read when it is waited for.
    return std::async(std::launch::async | std::launch::deferred, [] { FcInit(); });
}

const QFont &windowFont()
{
    static const QFont font = makeFont();
    return font;
}

} // namespace vl::platform
