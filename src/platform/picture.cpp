#include "platform/picture.h"

namespace vl::platform {

Picture Picture::load(const QString &resourceName)
{
    Picture picture;
    picture.m_name = resourceName;
    picture.m_image = QImage(QStringLiteral(":/vl/%1.png").arg(resourceName));
    return picture;
}

} // namespace vl::platform
