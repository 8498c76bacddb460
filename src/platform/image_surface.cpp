#include "platform/image_surface.h"

#include "platform/figure_glyphs.h"
#include "platform/figure_pixels.h"
#include "platform/font.h"
#include "platform/laid_out_text.h"
#include "platform/picture.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace vl::platform {
namespace {

// From this width on a fill goes to Qt's own, which fills whole rows with vector stores.
constexpr int kWideFill = 64;

QColor toQColor(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

// A text as textOut leaves it, on its opaque background, kept as pixels: the views write the
// same texts in the same colours at every paint, and copying pixels is several times faster
// than drawing glyphs. A glyph may reach past the background box (a "T" one pixel left of it):
// the pixels kept then cover its reach too, as drawing leaves them on the background colour,
// which is what drawing leaves wherever the image around the box is that colour. For a text
// not yet kept, and one whose glyphs reach too far to see, the pixels are null.
struct TextPixelsKey
{
    QString text;
    QRgb colour, background;
    bool operator==(const TextPixelsKey &) const = default;
};
size_t qHash(const TextPixelsKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.colour, key.background);
}

struct KeptText
{
    QImage pixels;
    QRect reach;     // what the pixels cover, from the text's top left corner: its box and more
    int advance = 0; // the box's width
};

KeptText drawnOnItsBackground(const LaidOutText &laid, QColor colour, QColor background, int height)
{
    // Drawn with room around it, to see how far its glyphs reach, on one canvas for every
    // text: made again only for a longer text, it stays in the processor's caches and keeps
    // its paint engine.
    const int margin = height;
    const QRect area(0, 0, laid.advance() + 2 * margin, height + 2 * margin);
    static QImage canvas;
    if (!canvas.rect().contains(area))
        canvas = QImage(area.size().expandedTo(canvas.size()), QImage::Format_RGB32);
    {
        QPainter painter(&canvas);
        painter.fillRect(area, background);
        painter.setPen(colour);
        laid.draw(painter, QPoint(margin, margin + kTextLeading));
    }
    const QRect box(margin, margin, laid.advance(), height);
    const QRect ink = inkBounds(canvas, area, background.rgb());
    const QRect reach = box.united(ink);
    // A glyph at the canvas's edge may reach further still.
    if (reach.left() == 0 || reach.top() == 0 || reach.right() == area.right() || reach.bottom() == area.bottom())
        return {};
    return {canvas.copy(reach), reach.translated(-margin, -margin), laid.advance()};
}

const KeptText &textPixels(const QString &text, Rgb colour, Rgb background, int height)
{
    // Dates vary as the user steps through the history: what is kept is held to a few thousand
    // texts and a few megabytes of pixels (a few hundred of the longest captions). A text is
    // kept from its second writing on: drawn once more to keep it, a text that is written once
    // (a date after a click) would take twice the time of drawing it.
    constexpr qsizetype kMostTexts = 4096, kMostBytes = 4 << 20;
    static QHash<TextPixelsKey, KeptText> cache;
    static QSet<TextPixelsKey> seenOnce;
    static qsizetype cachedBytes = 0;
    static const KeptText none;
    const QColor pen = toQColor(colour), paper = toQColor(background);
    TextPixelsKey key{text, pen.rgb(), paper.rgb()};
    auto it = cache.constFind(key);
    if (it == cache.constEnd()) {
        if (!seenOnce.remove(key)) {
            if (seenOnce.size() >= kMostTexts)
                seenOnce.clear();
            seenOnce.insert(std::move(key));
            return none;
        }
        const KeptText kept = drawnOnItsBackground(laidOut(text), pen, paper, height);
        if (cache.size() >= kMostTexts || cachedBytes + kept.pixels.sizeInBytes() > kMostBytes) {
            cache.clear();
            cachedBytes = 0;
        }
        cachedBytes += kept.pixels.sizeInBytes();
        it = cache.insert(key, kept);
    }
    return *it;
}

// The smallest rectangle that holds both, and the part the two share (empty where none),
// written out: QRect's own union and intersection are calls into Qt, and a paint asks for
// thousands.
QRect spanning(const QRect &a, const QRect &b)
{
    return {QPoint(std::min(a.left(), b.left()), std::min(a.top(), b.top())),
            QPoint(std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom()))};
}
QRect sharedBy(const QRect &a, const QRect &b)
{
    return {QPoint(std::max(a.left(), b.left()), std::max(a.top(), b.top())),
            QPoint(std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom()))};
}

// The first and last of the rows top..bottom that `differs` finds different, or nothing where
// it finds none. A drawing that leaves the image as it was (a frame drawn again, a text written
// again where it stands) counts as no drawing, and its pixels are not sent to the screen again.
template <typename Differs>
std::optional<std::pair<int, int>> changedRows(int top, int bottom, Differs differs)
{
    int first = top;
    while (first <= bottom && !differs(first))
        ++first;
    if (first > bottom)
        return std::nullopt;
    int last = bottom;
    while (!differs(last))
        --last;
    return std::pair(first, last);
}

// Whether the `count` pixels from `pixels` on are all `value`: compared sixteen at a time, a
// block the compiler does at once, where a loop that can stop at each pixel goes one by one.
bool allAre(const QRgb *pixels, int count, QRgb value)
{
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        QRgb differences = 0;
        for (int k = 0; k < 16; ++k)
            differences |= pixels[i + k] ^ value;
        if (differences)
            return false;
    }
    for (; i < count; ++i)
        if (pixels[i] != value)
            return false;
    return true;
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

ImageSurface::ImageSurface(QImage &image, QRect clip) : m_painter(new QPainter(&image)), m_ownsPainter(true)
{
    m_painter->setFont(windowFont());
    clipTo(clip);
}

ImageSurface::ImageSurface(QPainter &activePainter, QRect clip) : m_painter(&activePainter)
{
    m_painter->save();
    clipTo(clip);
}

void ImageSurface::clipTo(QRect clip)
{
    if (!clip.isNull())
        m_painter->setClipRect(clip);
    m_directImage = directImageOf(*m_painter);
    // Where the writers may put pixels, worked out once: Qt computes the clip's bounds anew at
    // every call.
    if (m_directImage) {
        // The painter has the image to itself from its start: its pixels stay where they are.
        m_pixels = m_directImage->bits();
        m_stride = m_directImage->bytesPerLine();
        m_writable = m_directImage->rect();
        if (m_painter->hasClipping())
            m_writable &= m_painter->clipBoundingRect().toAlignedRect();
    }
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

Pen ImageSurface::selectPen(Pen pen)
{
    return std::exchange(m_pen, pen);
}

Brush ImageSurface::selectBrush(Brush brush)
{
    return std::exchange(m_brush, brush);
}

// Inline: every drawing call counts what it draws, thousands of them a paint.
inline void ImageSurface::touch(QRect area, int margin)
{
    const QRect r = area.adjusted(-margin, -margin, margin, margin);
    if (!r.isEmpty())
        m_drawn = m_drawn.isEmpty() ? r : spanning(m_drawn, r);
}

void ImageSurface::applyPen(Qt::PenJoinStyle join)
{
    // Flat caps leave a line's end point unpainted; one-pixel dots for the dotted style.
    QPen pen(toQColor(m_pen.colour), m_pen.width, Qt::SolidLine, Qt::FlatCap, join);
    if (m_pen.style == PenStyle::Dotted)
        pen.setDashPattern({1.0, 1.0});
    else if (m_pen.style == PenStyle::Dashed)
        pen.setDashPattern({3.0, 2.0});
    m_painter->setPen(pen);
    m_painter->setBrush(Qt::NoBrush);
}

void ImageSurface::moveTo(int x, int y)
{
    m_current = {x, y};
}

void ImageSurface::lineTo(int x, int y)
{
    // The commonest line of the views, a column of a bar or of a block of digits, straight into
    // the pixels: a paint draws thousands.
    if (m_current.x == x && m_pen.style == PenStyle::Solid && m_pen.width >= 1 && m_directImage) {
        columnTo(y);
        return;
    }
    const QPoint from(m_current.x, m_current.y), to(x, y);
    m_current = {x, y};
    const QRect bounds(QPoint(std::min(from.x(), x), std::min(from.y(), y)),
                       QPoint(std::max(from.x(), x), std::max(from.y(), y)));
    const int steps = std::max(bounds.width(), bounds.height()) - 1;
    if (steps == 0)
        return;
    if (m_pen.style == PenStyle::Solid) {
        solidLine(from, to, steps);
        return;
    }
    // A dotted or dashed line, to the last pixel before the end point. Most dotted ones are
    // one-pixel guides along an axis, filled directly; dots fall on every other pixel counted
    // from the start point.
    const QPoint last = from + QPointF(QPointF(to - from) * (double(steps - 1) / steps)).toPoint();
    const QRect span(QPoint(std::min(from.x(), last.x()), std::min(from.y(), last.y())),
                     QPoint(std::max(from.x(), last.x()), std::max(from.y(), last.y())));
    if (m_pen.style == PenStyle::Dotted && m_pen.width == 1 && (from.x() == to.x() || from.y() == to.y())
        && fillDirectly(span, m_pen.colour, (from.x() + from.y()) % 2))
        return;
    touch(bounds, m_pen.width + 1);
    applyPen();
    m_painter->drawLine(from, last);
}

void ImageSurface::columnTo(int y)
{
    const int width = m_pen.width, from = m_current.y;
    const int left = m_current.x - width / 2; // the pen spreads as in solidLine
    m_current.y = y;
    if (from != y) // the end point is left unpainted
        writePixels(left, from < y ? from : y + 1, left + width - 1, from < y ? y - 1 : from, m_pen.colour);
}

void ImageSurface::solidLine(QPoint from, QPoint to, int steps)
{
    // Across its major axis the pen spreads as Qt spreads it: width / 2 pixels before the
    // line, the rest on it and after.
    const int width = m_pen.width, before = width / 2;
    const bool steep = std::abs(to.y() - from.y()) >= std::abs(to.x() - from.x());
    const auto across = [&](QPoint p) {
        return steep ? QRect(p.x() - before, p.y(), width, 1) : QRect(p.x(), p.y() - before, 1, width);
    };
    if (from.x() == to.x() || from.y() == to.y()) {
        // Most lines of the views run along an axis (bars, axes, marks, ticks, grids): one fill.
        const QPoint last = to - QPoint((to.x() - from.x()) / steps, (to.y() - from.y()) / steps);
        fill(spanning(across(from), across(last)), m_pen.colour);
        return;
    }
    // Pixel i counted from the start, for i = 0 .. steps - 1 (the end point is pixel `steps`).
    // Rounded from whichever end comes first in x, then y, so that the line drawn the other
    // way round covers the same pixels.
    const bool forward = std::pair(from.x(), from.y()) < std::pair(to.x(), to.y());
    const QPoint origin = forward ? from : to, delta = forward ? to - from : from - to;
    const auto roundedShare = [steps](int span, int j) {
        const int twice = 2 * span * j;
        return twice >= 0 ? (twice + steps) / (2 * steps) : -((-twice + steps) / (2 * steps));
    };
    for (int i = 0; i < steps; ++i) {
        const int j = forward ? i : steps - i;
        fill(across(origin + QPoint(roundedShare(delta.x(), j), roundedShare(delta.y(), j))), m_pen.colour);
    }
}

bool ImageSurface::fillDirectly(QRect area, Rgb colour, int dotParity)
{
    if (!m_directImage)
        return false;
    if (dotParity < 0) {
        writePixels(area.left(), area.top(), area.right(), area.bottom(), colour);
        return true;
    }
    // Every other pixel of a dotted line, inside the clip.
    const QRect inside = sharedBy(area, m_writable);
    const QRgb value = qRgb(colour.r, colour.g, colour.b);
    bool changed = false;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_pixels + y * m_stride);
        for (int x = inside.left() + ((inside.left() + y + dotParity) & 1); x <= inside.right(); x += 2) {
            changed |= line[x] != value;
            line[x] = value;
        }
    }
    if (changed)
        touch(inside, 0);
    return true;
}

// Inline, as the writers' clipping: a paint writes thousands of columns.
inline std::optional<std::pair<int, int>> ImageSurface::rowsToFill(QRect inside, QRgb value) const
{
    if (inside.isEmpty())
        return std::nullopt;
    return changedRows(inside.top(), inside.bottom(), [&](int y) {
        return !allAre(reinterpret_cast<const QRgb *>(m_pixels + y * m_stride) + inside.left(), inside.width(), value);
    });
}

void ImageSurface::writePixels(int left, int top, int right, int bottom, Rgb colour)
{
    const QRect inside(QPoint(std::max(left, m_writable.left()), std::max(top, m_writable.top())),
                       QPoint(std::min(right, m_writable.right()), std::min(bottom, m_writable.bottom())));
    const QRgb value = qRgb(colour.r, colour.g, colour.b);
    const auto rows = rowsToFill(inside, value);
    if (!rows)
        return;
    touch(QRect(QPoint(inside.left(), rows->first), QPoint(inside.right(), rows->second)), 0);
    const auto row = [&](int y) { return reinterpret_cast<QRgb *>(m_pixels + y * m_stride) + inside.left(); };
    if (inside.width() == 1) {
        // A one-pixel column (a vertical line, the commonest of the views): a pixel a row,
        // without setting up a fill of each row.
        for (int y = rows->first; y <= rows->second; ++y)
            *row(y) = value;
        return;
    }
    for (int y = rows->first; y <= rows->second; ++y)
        std::fill_n(row(y), inside.width(), value);
}

void ImageSurface::copyDirectly(QPoint at, const QImage &pixels)
{
    copyDirectly(QRect(at, pixels.size()), reinterpret_cast<const QRgb *>(pixels.constBits()), pixels.bytesPerLine());
}

void ImageSurface::copyDirectly(QRect area, const QRgb *pixels, qsizetype stride)
{
    const QRect inside = sharedBy(area, m_writable);
    if (inside.isEmpty())
        return;
    const std::size_t bytes = std::size_t(inside.width()) * sizeof(QRgb);
    const auto to = [&](int y) { return m_pixels + y * m_stride + inside.left() * qsizetype(sizeof(QRgb)); };
    const auto from = [&](int y) {
        return reinterpret_cast<const uchar *>(pixels) + (y - area.top()) * stride
               + (inside.left() - area.left()) * qsizetype(sizeof(QRgb));
    };
    const auto rows =
        changedRows(inside.top(), inside.bottom(), [&](int y) { return std::memcmp(to(y), from(y), bytes) != 0; });
    if (!rows)
        return;
    touch(QRect(QPoint(inside.left(), rows->first), QPoint(inside.right(), rows->second)), 0);
    for (int y = rows->first; y <= rows->second; ++y)
        std::memcpy(to(y), from(y), bytes);
}

void ImageSurface::fill(QRect area, Rgb colour)
{
    // A small area goes straight into the image, a wide one to Qt: the rows of it that change.
    if (area.width() < kWideFill && fillDirectly(area, colour, -1))
        return;
    if (m_directImage) {
        const auto rows = rowsToFill(sharedBy(area, m_writable), qRgb(colour.r, colour.g, colour.b));
        if (!rows)
            return;
        area = QRect(QPoint(area.left(), rows->first), QPoint(area.right(), rows->second));
    }
    touch(area, 0);
    m_painter->fillRect(area, toQColor(colour));
}

namespace {

// The box whose edges a closed path of four points runs along, where it does; an empty one
// where the path is no box of horizontal and vertical edges.
QRect boxAlong(std::span<const Point> points)
{
    if (points.size() != 4)
        return {};
    const Point &a = points[0], &b = points[1], &c = points[2], &d = points[3];
    const bool box = (a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x)
                     || (a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y);
    return box ? QRect(QPoint(std::min(a.x, c.x), std::min(a.y, c.y)), QPoint(std::max(a.x, c.x), std::max(a.y, c.y)))
               : QRect();
}

} // namespace

std::optional<QRect> ImageSurface::outlineDirectly(QRect box)
{
    const int width = m_pen.width;
    // A box one pixel high or wide Qt strokes as a line, which only a one-pixel pen covers as
    // the box.
    const bool flat = std::min(box.width(), box.height()) < 2;
    if (!m_directImage || m_pen.style != PenStyle::Solid || width < 1 || box.isEmpty() || (width > 1 && flat))
        return std::nullopt;
    const int before = width / 2, after = (width - 1) / 2;
    const QRect outer = box.adjusted(-before, -before, after, after);
    const QRect inner = box.adjusted(after + 1, after + 1, -before - 1, -before - 1);
    if (inner.isEmpty()) {
        fill(outer, m_pen.colour);
        return QRect();
    }
    for (const QRect &edge : {QRect(QPoint(outer.left(), outer.top()), QPoint(outer.right(), inner.top() - 1)),
                              QRect(QPoint(outer.left(), inner.bottom() + 1), QPoint(outer.right(), outer.bottom())),
                              QRect(QPoint(outer.left(), inner.top()), QPoint(inner.left() - 1, inner.bottom())),
                              QRect(QPoint(inner.right() + 1, inner.top()), QPoint(outer.right(), inner.bottom()))})
        fill(edge, m_pen.colour);
    return inner;
}

void ImageSurface::polyline(std::span<const Point> points, bool closed)
{
    QPolygon polygon;
    for (const Point &p : points)
        polygon << QPoint(p.x, p.y);
    // A box's outline (every frame and cell of the views) as fills; any other path to Qt.
    if (closed && outlineDirectly(boxAlong(points)))
        return;
    touch(polygon.boundingRect(), 2 * m_pen.width + 1);
    // A closed path is a box, whose corners stay square; an open one is a graph, whose sharp
    // peaks a mitre would overshoot by several pixels.
    applyPen(closed ? Qt::MiterJoin : Qt::BevelJoin);
    if (closed)
        m_painter->drawPolygon(polygon);
    else
        m_painter->drawPolyline(polygon);
}

void ImageSurface::rectangle(int left, int top, int right, int bottom)
{
    // Qt strokes the box through the area's outermost pixels.
    const QRect area = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).normalized();
    if (const std::optional<QRect> inside = outlineDirectly(area)) {
        if (!inside->isEmpty())
            fill(*inside, m_brush.colour);
        return;
    }
    touch(area, m_pen.width + 1);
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

bool ImageSurface::isBackgroundAround(QRect box, QRect reach) const
{
    if (reach == box)
        return true;
    const QRgb paper = qRgb(m_backgroundColour.r, m_backgroundColour.g, m_backgroundColour.b);
    const QRect seen = sharedBy(reach, m_writable);
    for (int y = seen.top(); y <= seen.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(m_pixels + y * m_stride);
        const bool crossesBox = y >= box.top() && y <= box.bottom();
        for (int x = seen.left(); x <= seen.right(); ++x) {
            if (crossesBox && x >= box.left() && x <= box.right())
                x = box.right(); // the box itself is filled
            else if (row[x] != paper)
                return false;
        }
    }
    return true;
}

void ImageSurface::textOut(int x, int y, std::string_view text, int count)
{
    text = text.substr(0, std::min<std::size_t>(count, text.size()));
    // The one window font's line, measured once: asking the metrics finds the font's engine.
    static const int height = kTextLeading + QFontMetrics(windowFont()).height();
    // Where the painter writes the image one to one: a figure put together out of its glyphs'
    // pixels, any other text copied as pixels where it is kept, as drawing would leave them.
    if (m_directImage && writeFigure(x, y, text, height))
        return;
    const QString shown = QString::fromLatin1(text.data(), qsizetype(text.size()));
    if (m_directImage) {
        if (const KeptText &kept = textPixels(shown, m_textColour, m_backgroundColour, height);
            !kept.pixels.isNull()
            && isBackgroundAround(QRect(x, y, kept.advance, height), kept.reach.translated(x, y))) {
            copyDirectly(kept.reach.topLeft() + QPoint(x, y), kept.pixels);
            return;
        }
    }
    const LaidOutText &laid = laidOut(shown);
    touch(QRect(x, y, laid.advance(), height), height); // glyphs may reach past their box
    fill(QRect(x, y, laid.advance(), height), m_backgroundColour);
    m_painter->setPen(toQColor(m_textColour));
    laid.draw(*m_painter, QPoint(x, y + kTextLeading));
}

bool ImageSurface::writeFigure(int x, int y, std::string_view text, int height)
{
    constexpr std::size_t kLongest = 32; // longer texts are no figures of the views
    std::array<FigureGlyphs::Placed, kLongest> placed;
    const std::optional<int> width64 = figureGlyphs().place(text, placed);
    if (!width64)
        return false;
    const int width = qRound(*width64 / 64.0);
    std::array<GlyphPixels, kLongest> glyphs;
    if (!figureGlyphPixels(std::span(placed).first(text.size()), width, height, m_textColour, m_backgroundColour,
                           glyphs))
        return false;
    const QRect box(x, y, width, height);
    fill(box, m_backgroundColour);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (const GlyphPixels &glyph = glyphs[i]; glyph.pixels)
            copyDirectly(glyph.reach.translated(x + placed[i].pen / 64, y), glyph.pixels,
                         glyph.reach.width() * qsizetype(sizeof(QRgb)));
    return true;
}

void ImageSurface::drawPicture(int x, int y, const Picture &picture)
{
    touch(QRect(QPoint(x, y), picture.image().deviceIndependentSize().toSize()), 0);
    m_painter->drawImage(QPoint(x, y), picture.image());
}

} // namespace vl::platform
