#pragma once

#include "layout/palette.h"
#include "platform/surface.h"

namespace vl::platform {
class Window;
}

namespace vl::gfx {

// Drawing code names the palette's colours as it names the primitives.
using namespace vl::palette;

using platform::PenStyle;
using platform::Surface;

// Each primitive makes its own pen (and brush) for the one call and leaves the surface with
// the pen and brush it had before.

// A line from (x1, y1) to (x2, y2); the end point is not painted.
void DrawLine(Surface &surface, int x1, int y1, int x2, int y2, PenStyle style, int width, Rgb colour);

// The outline of the rectangle with corners (x1, y1) and (x2, y2), as one closed path.
void DrawBox(Surface &surface, int x1, int y1, int x2, int y2, int width, Rgb colour);

// The rectangle filled with silver and outlined with a solid pen; views clear and frame their
// drawing area with it.
void DrawFilledBox(Surface &surface, int left, int top, int right, int bottom, int width, Rgb colour);

// Asks the window to run its paint routine again for the chart area, without erasing.
void InvalidateChartArea(platform::Window &window);

} // namespace vl::gfx

namespace vl::gfx {

// Writes the whole text, top-left corner at (x, y), in the surface's text colour.
void writeText(Surface &surface, int x, int y, std::string_view text);

} // namespace vl::gfx
