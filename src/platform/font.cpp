#include "platform/font.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace vl::platform {
namespace {

constexpr int kPixelSize = 11;

QFont makeFont()
{
    installWindowFont();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(kPixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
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

const QFont &windowFont()
{
    static const QFont font = makeFont();
    return font;
}

} // namespace vl::platform
