#pragma once

#include "layout/geometry.h"
#include "platform/figure_glyphs.h"

#include <QImage>
#include <QRect>
#include <QRgb>

#include <span>

namespace vl::platform {

// The smallest rectangle of `area` holding every pixel of `image` (of 32 bits a pixel) that is
// not `paper`: where a drawing on that paper left its ink. Empty where there is none.
QRect inkBounds(const QImage &image, QRect area, QRgb paper);

// A figure character's glyph drawn alone on an opaque background, its pen at one of the 64
// places within a pixel that Qt tells apart: the pixels that its drawing may change (`reach`,
// from the pen's whole pixel and the text's top; empty for a space) and what they are then,
// row after row.
struct GlyphPixels
{
    QRect reach;
    const QRgb *pixels = nullptr;
};

// The pixels of each glyph of a figure placed by FigureGlyphs, `width` pixels wide and `height`
// tall, in `colour` on `background`, into `glyphs`; false where they cannot stand for Qt's
// drawing of the figure: a glyph that reaches past the figure's box or into a pixel that
// another glyph's drawing may change. The pixels stay until the next call.
bool figureGlyphPixels(std::span<const FigureGlyphs::Placed> placed, int width, int height, Rgb colour, Rgb background,
                       std::span<GlyphPixels> glyphs);

} // namespace vl::platform
