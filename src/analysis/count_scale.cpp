/*
 * Fits a spread of counts into a span of pixels and turns counts into bar heights by the rounding
 * rule of the chosen pixel mode.
 */
#include "analysis/count_scale.h"

#include <algorithm>
#include <cmath>

namespace vl {

int CountScale::heightOf(double counts) const
{
    const double height = counts * pixelsPerCount;
    return pixels == Pixels::Whole ? int(std::lround(height)) : int(std::trunc(height));
}

CountScale countScale(int spread, int span, CountScale::Pixels pixels)
{
    const int counts = std::max(1, spread);
    CountScale scale{pixels, 1, 1};
    if (pixels == CountScale::Pixels::Whole) {
        const int whole = std::max(1, span / counts);
        scale.pixelsPerCount = whole;
        // Integer division plus one keeps labels over 16 pixels apart: 5 pixels a count gives 4,
        // so 20 pixels.
        scale.labelEvery = 16 / whole + 1;
    } else {
        scale.pixelsPerCount = std::max(0.1, double(span) / counts);
        scale.labelEvery = int(std::trunc(16 / scale.pixelsPerCount)) + 1;
    }
    return scale;
}

} // namespace vl
