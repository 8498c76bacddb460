#include "platform/image_surface.h"

#include "platform/font.h"
#include "platform/picture.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QStaticText>
#include <QHash>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vl::platform {
namespace {

QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// The views write the same few hundred texts at every paint; laying each out once makes
// drawing them several times faster.
const QStaticText &laidOut(const QString &text)
{
    static QHash<QString, QStaticText> cache;
    auto it = cache.constFind(text);
    if (it == cache.constEnd()) {
        if (cache.size() > 4096) // dates and counts vary; keep the cache small
            cache.clear();
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), windowFont());
        it = cache.insert(text, laid);
    }
    return *it;
}

// The painter's image, where it may be written straight into the pixels because nothing
// stands between: one device pixel per pixel, no transformation (the clip, a rectangle or
// none, is applied by the writer).
QImage *directImageOf(QPainter &painter)
{
    auto *image = dynamic_cast<QImage *>(painter.device());
    if (!image || image->format() != QImage::Format_RGB32 || image->devicePixelRatio() != 1
        || !painter.deviceTransform().isIdentity())
        return nullptr;
    return image;
}

} // namespace

ImageSurface::ImageSurface(QImage &image, QRect clip)
    : m_painter(new QPainter(&image)), m_ownsPainter(true), m_metrics(windowFont())
{
    if (!clip.isNull())
        m_painter->setClipRect(clip);
    m_painter->setFont(windowFont());
    m_directImage = directImageOf(*m_painter);
}

ImageSurface::ImageSurface(QPainter &activePainter)
    : m_painter(&activePainter), m_metrics(windowFont()), m_directImage(directImageOf(activePainter))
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
    const QPoint from(m_current.x, m_current.y), to(x, y);
    m_current = {x, y};
    if (m_pen.width > 1) {
        applyPen();
        m_painter->drawLine(from, to);
        return;
    }
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    if (steps == 0)
        return;
    // The last pixel painted, one short of the end point.
    const QPoint last = from + QPointF(QPointF(to - from) * (double(steps - 1) / steps)).toPoint();
    if (from.x() == to.x() || from.y() == to.y()) {
        // Most lines of the views are one-pixel vertical or horizontal strokes (marks, ticks,
        // guides, the blocks of the random cards); they are filled directly.
        const QRect span(QPoint(std::min(from.x(), last.x()), std::min(from.y(), last.y())),
                         QPoint(std::max(from.x(), last.x()), std::max(from.y(), last.y())));
        // Dots fall on every other pixel counted from the start point.
        if (fillDirectly(span, m_pen.colour, m_pen.style == PenStyle::Dotted ? (from.x() + from.y()) % 2 : -1))
            return;
        if (m_pen.style == PenStyle::Solid) {
            m_painter->fillRect(span, toQColor(m_pen.colour));
            return;
        }
    }
    // Qt leaves out whichever end lies further right or down, not always the end point. So
    // draw to the last pixel and paint both ends explicitly.
    applyPen();
    m_painter->drawLine(from, last);
    if (m_pen.style == PenStyle::Solid) {
        m_painter->drawPoint(from);
        m_painter->drawPoint(last);
    }
}

bool ImageSurface::fillDirectly(QRect area, Rgb colour, int dotParity)
{
    QImage *image = m_directImage;
    if (!image)
        return false;
    QRect bounds = image->rect();
    if (m_painter->hasClipping())
        bounds &= m_painter->clipBoundingRect().toAlignedRect();
    area &= bounds;
    const QRgb value = qRgb(colour.r, colour.g, colour.b);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image->scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            if (dotParity < 0 || (x + y) % 2 == dotParity)
                line[x] = value;
    }
    return true;
}

void ImageSurface::fill(QRect area, Rgb colour)
{
    if (!fillDirectly(area, colour, -1))
        m_painter->fillRect(area, toQColor(colour));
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
    fill(area, m_brush.colour);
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
    fill(QRect(x, y, m_metrics.horizontalAdvance(shown), kTextLeading + m_metrics.height()), m_backgroundColour);
    m_painter->setPen(toQColor(m_textColour));
    m_painter->drawStaticText(QPoint(x, y + kTextLeading), laidOut(shown));
}

void ImageSurface::drawPicture(int x, int y, const Picture &picture)
{
    m_painter->drawImage(QPoint(x, y), picture.image());
}

} // namespace vl::platform
