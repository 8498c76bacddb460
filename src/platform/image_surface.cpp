#include "platform/image_surface.h"

#include "platform/font.h"
#include "platform/picture.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vl::platform {
namespace {

QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

} // namespace

ImageSurface::ImageSurface(QImage &image, QRect clip)
    : m_painter(new QPainter(&image)), m_ownsPainter(true)
{
    if (!clip.isNull())
        m_painter->setClipRect(clip);
    m_painter->setFont(windowFont());
}

ImageSurface::ImageSurface(QPainter &activePainter) : m_painter(&activePainter)
{
    m_painter->save();
}

ImageSurface::~ImageSurface()
{
    if (m_ownsPainter) {
        m_painter->end();
        delete m_painter;
    } else {
        m_painter->restore();
    }
}

Pen ImageSurface::selectPen(const Pen &pen)
{
    return std::exchange(m_pen, pen);
}

Brush ImageSurface::selectBrush(const Brush &brush)
{
    return std::exchange(m_brush, brush);
}

void ImageSurface::applyPen()
{
    // Flat caps leave a line's end point unpainted; one-pixel dots for the dotted style.
    QPen pen(toQColor(m_pen.colour), m_pen.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (m_pen.style == PenStyle::Dotted)
        pen.setDashPattern({1.0, 1.0});
    m_painter->setPen(pen);
    m_painter->setBrush(Qt::NoBrush);
}

void ImageSurface::moveTo(int x, int y)
{
    m_current = {x, y};
}

void ImageSurface::lineTo(int x, int y)
{
    applyPen();
    const QPoint from(m_current.x, m_current.y), to(x, y);
    m_current = {x, y};
    if (m_pen.width > 1) {
        m_painter->drawLine(from, to);
        return;
    }
    // Qt leaves out whichever end lies further right or down, not always the end point. So
    // draw to the last pixel before the end point and paint both ends explicitly.
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    if (steps == 0)
        return;
    const QPoint last = from + QPointF(QPointF(to - from) * (double(steps - 1) / steps)).toPoint();
    m_painter->drawLine(from, last);
    if (m_pen.style == PenStyle::Solid) {
        m_painter->drawPoint(from);
        m_painter->drawPoint(last);
    }
}

void ImageSurface::polyline(std::span<const Point> points, bool closed)
{
    applyPen();
    QPolygon polygon;
    for (const Point &p : points)
        polygon << QPoint(p.x, p.y);
    if (closed)
        m_painter->drawPolygon(polygon);
    else
        m_painter->drawPolyline(polygon);
}

void ImageSurface::rectangle(int left, int top, int right, int bottom)
{
    const QRect area = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).normalized();
    m_painter->fillRect(area, toQColor(m_brush.colour));
    applyPen();
    m_painter->drawRect(QRect(area.topLeft(), area.size() - QSize(1, 1)));
}

void ImageSurface::setTextColour(Rgb colour)
{
    m_textColour = colour;
}

void ImageSurface::setBackgroundColour(Rgb colour)
{
    m_backgroundColour = colour;
}

void ImageSurface::textOut(int x, int y, std::string_view text, int count)
{
    const QString shown = QString::fromLatin1(text.data(), qsizetype(std::min<std::size_t>(count, text.size())));
    const QFontMetrics metrics(m_painter->font());
    m_painter->fillRect(QRect(x, y, metrics.horizontalAdvance(shown), kTextLeading + metrics.height()),
                        toQColor(m_backgroundColour));
    m_painter->setPen(toQColor(m_textColour));
    m_painter->drawText(QPoint(x, y + kTextLeading + metrics.ascent()), shown);
}

void ImageSurface::drawPicture(int x, int y, const Picture &picture)
{
    m_painter->drawImage(QPoint(x, y), picture.image());
}

} // namespace vl::platform
