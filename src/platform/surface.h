#pragma once

#include "layout/geometry.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace vl::platform {

using vl::Point;
using vl::Rgb;

// Dotted: every other pixel, from the start point; Dashed: three pixels on, two off.
enum class PenStyle : std::int16_t { Solid, Dotted, Dashed };

// Eight bytes, so that a pen passes in one register: built field by field in memory, a wider
// one was read back whole before its stores had landed, a stall at every selection.
struct Pen
{
    PenStyle style = PenStyle::Solid;
    std::int16_t width = 1;
    Rgb colour{};
    bool operator==(const Pen &) const = default;
};

struct Brush
{
    Rgb colour{255, 255, 255};
    bool operator==(const Brush &) const = default;
};

class Picture;

// A drawing surface for one window's client area, in client pixels. Like a device context it
// has a selected pen and brush, a current point, a text colour and a text background colour;
// a fresh surface has a black width-1 pen, a white brush, black text on white.
class Surface
{
public:
    virtual ~Surface() = default;

    // Select a pen or brush; the one selected before is returned, to be selected back.
    virtual Pen selectPen(Pen pen) = 0;
    virtual Brush selectBrush(Brush brush) = 0;

    virtual void moveTo(int x, int y) = 0;
    // A line from the current point to (x, y) with the selected pen; the end point itself is
    // not painted and becomes the current point.
    virtual void lineTo(int x, int y) = 0;
    // Lines through the points in turn with the selected pen, joined at the corners; a closed
    // path returns to the first point. The current point is not used or moved.
    virtual void polyline(std::span<const Point> points, bool closed) = 0;
    // The rectangle (left, top)-(right, bottom), right and bottom excluded, filled with the
    // selected brush and outlined with the selected pen.
    virtual void rectangle(int left, int top, int right, int bottom) = 0;

    virtual void setTextColour(Rgb colour) = 0;
    virtual void setBackgroundColour(Rgb colour) = 0;
    // The first `count` characters of `text`, top-left corner at (x, y), opaque on the text
    // background colour.
    virtual void textOut(int x, int y, std::string_view text, int count) = 0;

    // Copies the whole picture, unscaled, with its top-left corner at (x, y).
    virtual void drawPicture(int x, int y, const Picture &picture) = 0;
};

} // namespace vl::platform
