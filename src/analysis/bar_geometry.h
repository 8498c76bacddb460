#pragma once

namespace vl {

// The rows the three bar charts share: every bar stands on the base row, and the area above
// it reaches up to the top of the axes.
inline constexpr int kBarBase = 355;
inline constexpr int kBarAreaTop = 5;

// The top row of a bar of `height` pixels; a bar of height 0 is a stub of one pixel below
// the base.
constexpr int barTop(int height)
{
    return height == 0 ? kBarBase + 1 : kBarBase - height;
}

} // namespace vl
