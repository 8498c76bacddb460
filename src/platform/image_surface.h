#pragma once

#include "platform/surface.h"

#include <QPoint>
#include <QRect>
#include <QRgb>
#include <Qt>

#include <optional>
#include <utility>

class QImage;
class QPainter;

namespace vl::platform {

// A surface that draws with a QPainter into an image: a window's backing image, or any image
// a test or a renderer provides. It either opens its own painter or borrows one that is
// already active on the image (a surface obtained while a paint is running).
class ImageSurface final : public Surface
{
public:
    explicit ImageSurface(QImage &image, QRect clip = {});
    // On a painter already active, within `clip` where it is not null (in place of the
    // painter's own clip, which comes back with the painter's state when the surface goes).
    explicit ImageSurface(QPainter &activePainter, QRect clip = {});
    ~ImageSurface() override;
    ImageSurface(const ImageSurface &) = delete;
    ImageSurface &operator=(const ImageSurface &) = delete;

    Pen selectPen(Pen pen) override;
    Brush selectBrush(Brush brush) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void polyline(std::span<const Point> points, bool closed) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void setTextColour(Rgb colour) override;
    void setBackgroundColour(Rgb colour) override;
    void textOut(int x, int y, std::string_view text, int count) override;
    void drawPicture(int x, int y, const Picture &picture) override;

    QPainter &painter() { return *m_painter; }
    // Bounds of all that the calls so far may have changed: where a copy of the image on screen
    // needs to be brought up to date. Pixels written as they already were do not count; what
    // Qt draws counts with a margin, before clipping.
    QRect drawnBounds() const { return m_drawn; }
    bool ownsPainter() const { return m_ownsPainter; }

private:
    void clipTo(QRect clip);
    // Counts `area`, widened by `margin` on every side, as drawn.
    void touch(QRect area, int margin);
    void applyPen(Qt::PenJoinStyle join = Qt::MiterJoin);
    // A solid line of any width: the start point's cross-section painted, the end point's
    // not, in every direction, and the same pixels whichever way it is drawn (Qt's flat caps
    // drop whichever end lies lower or further right instead).
    void solidLine(QPoint from, QPoint to, int steps);
    // The solid line from the current point straight down or up to `y`, as solidLine draws it,
    // where the surface writes the image itself.
    void columnTo(int y);
    // The outline Qt strokes along the edges of `box` with the selected pen, square-cornered,
    // written as fills: `width` pixels across each edge, spread as a line's (width / 2 of them
    // outside the box). Returns what of the box it leaves inside, or nothing where the surface
    // cannot write the image or Qt must stroke the box, and then writes nothing.
    std::optional<QRect> outlineDirectly(QRect box);
    void fill(QRect area, Rgb colour);
    // Writes the rectangle's pixels into the image, or with dotParity 0 or 1 only those whose
    // x + y has that parity (a dotted line); false where the painter's device does not allow it.
    bool fillDirectly(QRect area, Rgb colour, int dotParity);
    // Writes the colour into columns left..right of rows top..bottom, where they are inside the
    // clip: for fills and lines where the painter's device allows it. The writers of pixels
    // count as drawn the rows they change.
    void writePixels(int left, int top, int right, int bottom, Rgb colour);
    // The first and last rows of `inside` (a part of the image inside the clip) that a fill of
    // `value` would change; nothing where every pixel of it is `value` already.
    std::optional<std::pair<int, int>> rowsToFill(QRect inside, QRgb value) const;
    // Writes `pixels`, of the image's format, into the image at `at`, inside the clip; or the
    // rows of `area`, `stride` bytes apart from `pixels` on.
    void copyDirectly(QPoint at, const QImage &pixels);
    void copyDirectly(QRect area, const QRgb *pixels, qsizetype stride);
    // Writes a figure as textOut draws it, `height` pixels tall, out of its glyphs' pixels; false
    // where it is no figure or its glyphs' pixels cannot stand for its drawing, and then writes
    // nothing.
    bool writeFigure(int x, int y, std::string_view text, int height);
    // Whether the image is the background colour all round `box`, out to `reach` (inside the
    // clip): where a text's glyphs reaching past its box may be copied as drawn on that colour.
    bool isBackgroundAround(QRect box, QRect reach) const;

    QPainter *m_painter = nullptr;
    bool m_ownsPainter = false;
    QImage *m_directImage = nullptr; // where fills may write the pixels themselves
    QRect m_writable;                // and the part of it inside the clip
    uchar *m_pixels = nullptr;       // its rows, m_stride bytes apart
    qsizetype m_stride = 0;
    Pen m_pen{};
    Brush m_brush{};
    Rgb m_textColour{0, 0, 0};
    Rgb m_backgroundColour{255, 255, 255};
    Point m_current{};
    QRect m_drawn;
};

} // namespace vl::platform
