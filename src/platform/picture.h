#pragma once

#include <QImage>
#include <QString>

namespace vl::platform {

// One of the program's pictures (the title picture, the icon), by its name; null for a name
// that is none of them.
class Picture
{
public:
    Picture() = default;
    static Picture load(const QString &name);

    bool isNull() const { return m_image.isNull(); }
    const QImage &image() const { return m_image; }
    const QString &name() const { return m_name; }

private:
    QImage m_image;
    QString m_name;
};

} // namespace vl::platform
