#include "platform/picture.h"

namespace vl::platform {

Picture Picture::load(const QString &resourceName)
{
    Picture picture;
    picture.m_name = resourceName;
    const QImage file(QStringLiteral(":/vl/%1.png").arg(resourceName));
    // Kept in the format the windows draw into, so that a paint copies its pixels instead of
    // converting the file's palette again each time; drawn, it is the same picture.
    picture.m_image =
        file.convertToFormat(file.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return picture;
}

} // namespace vl::platform
