#pragma once

#include <QImage>
#include <QString>

namespace vl::platform {

// A loaded picture resource (the title picture, the icon).
class Picture
{
public:
    Picture() = default;
    static Picture load(const QString &resourceName);

    bool isNull() const { return m_image.isNull(); }
    const QImage &image() const { return m_image; }
    const QString &name() const { return m_name; }

private:
    QImage m_image;
    QString m_name;
};

} // namespace vl::platform
