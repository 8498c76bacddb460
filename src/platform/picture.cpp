#include "platform/picture.h"

#include "platform/picture_pixels.h"

#include <span>

namespace vl::platform {

Picture Picture::load(const QString &name)
{
    Picture picture;
    picture.m_name = name;
    // The pixels stay where the program holds them: the image only reads them, in the format
    // the windows draw into, so that a paint copies them without converting anything.
    for (const PicturePixels &p : std::span(kPicturePixels, kPicturePixelCount))
        if (name == QLatin1String(p.name))
            picture.m_image =
                QImage(reinterpret_cast<const uchar *>(p.pixels), p.width, p.height, qsizetype(p.width) * 4,
                       p.hasAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return picture;
}

} // namespace vl::platform
