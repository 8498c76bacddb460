/*
 * Small drawing helpers over a surface, plus a repaint request for the chart area. The shape
 * functions follow one pattern: select a pen, keep the one it displaced, draw, and select the old
 * one again. A new early return between those steps would leave the surface with the wrong pen.
 */
#include "gfx/primitives.h"

#include "layout/chart_area.h"
#include "platform/window.h"

namespace vl::gfx {

using platform::Brush;
using platform::Pen;
using platform::Point;

void DrawLine(Surface &surface, int x1, int y1, int x2, int y2, PenStyle style, int width, Rgb colour)
{
    // The pen holds its width in 16 bits, so widths must stay within 32767.
    const Pen previous = surface.selectPen(Pen{style, std::int16_t(width), colour});
    surface.moveTo(x1, y1);
    surface.lineTo(x2, y2);
    surface.selectPen(previous);
}

void DrawBox(Surface &surface, int x1, int y1, int x2, int y2, int width, Rgb colour)
{
    const Pen previous = surface.selectPen(Pen{PenStyle::Solid, std::int16_t(width), colour});
    const Point path[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    // The true closes the path, drawing the fourth side from (x1, y2) back to (x1, y1).
    surface.polyline(path, true);
    surface.selectPen(previous);
}

void DrawFilledBox(Surface &surface, int left, int top, int right, int bottom, int width, Rgb colour)
{
    const Pen previousPen = surface.selectPen(Pen{PenStyle::Solid, std::int16_t(width), colour});
    const Brush previousBrush = surface.selectBrush(Brush{silver});
    surface.rectangle(left, top, right, bottom);
    surface.selectBrush(previousBrush);
    surface.selectPen(previousPen);
}

void InvalidateChartArea(platform::Window &window)
{
    window.invalidate(kChartLeft, kChartTop, kChartRight, kChartBottom);
}

} // namespace vl::gfx

namespace vl::gfx {

void writeText(Surface &surface, int x, int y, std::string_view text)
{
    if (!text.empty())
        surface.textOut(x, y, text, int(text.size()));
}

} // namespace vl::gfx
