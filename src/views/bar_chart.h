#pragma once

#include "archive/draw_record.h"
#include "gfx/primitives.h"
#include "layout/bar_charts.h"

namespace vl {

// Pieces shared by the windows that chart one bar per keno number.

// Number n read downward in two rows of single characters at x: the tens at y = 363 (a blank
// for 1..9), the units at y = 376.
void writeNumberLabel(gfx::Surface &surface, int n, int x);

struct ChanceOverlay;
// The chance band's rules across the chart from x `left` to `right` (excluded): drawn before
// every text and bar of the chart, so that the opaque texts stay whole over them and the bars
// on top; the limits dashed, so that they stay seen where a dotted guide runs along them.
void paintChanceRules(gfx::Surface &surface, const ChanceOverlay &band, int left, int right);
// Its line of text, at (x, y), in a place of its own.
void writeChanceText(gfx::Surface &surface, const ChanceOverlay &band, int x, int y);

// The frame, base line, number labels and axes the recent-period bar charts share, in this
// order; `labelColour(n)` is the colour of number n's label.
template <typename LabelColour>
void paintBarChartSkeleton(gfx::Surface &s, int baseLineEnd, int rightAxisX, LabelColour labelColour)
{
    s.setBackgroundColour(palette::silver);
    gfx::DrawFilledBox(s, 1, 1, 637, 439, 3, palette::red);
    gfx::DrawLine(s, 38, 357, baseLineEnd, 357, gfx::PenStyle::Solid, 3, palette::green);
    for (int n = 1; n <= 80; ++n) {
        s.setTextColour(labelColour(n));
        writeNumberLabel(s, n, 7 * n + 36);
    }
    gfx::DrawLine(s, 40, 5, 40, 356, gfx::PenStyle::Solid, 3, palette::green);
    gfx::DrawLine(s, rightAxisX, 5, rightAxisX, 356, gfx::PenStyle::Solid, 3, palette::green);
}

// Visits the numbers in pairs from the middle outward (40, 41, 39, 42, ... 1, 80), so that a
// guide line from a bar to the nearer axis is covered by the taller bars drawn after it.
template <typename Visit>
void fromMiddleOutward(Visit visit)
{
    for (int i = 40; i >= 1; --i) {
        visit(i);
        visit(kHighestNumber + 1 - i);
    }
}

} // namespace vl
