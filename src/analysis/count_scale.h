#pragma once

namespace vl {

// The upright scale of a count chart: the lowest count stands on the base row and every count
// above it `pixelsPerCount` higher, and the ruler labels every `labelEvery`-th count, so that
// labels stand at least 16 pixels apart.
struct CountScale
{
    // Whole pixels per count, heights rounded to the nearest pixel (the Frequency and
    // Conjunction Analyzers), or a fraction, heights cut down to a pixel (the Frequency Chart).
    enum class Pixels { Whole, Fractional };
    Pixels pixels = Pixels::Whole;
    double pixelsPerCount = 1;
    int labelEvery = 1;

    // The height of `counts` counts above the lowest, a whole number of counts or not.
    int heightOf(double counts) const;
};

// The scale that fits a spread of counts (at least one, so that equal counts still give a
// finite scale) into `span` pixels: at least 1 whole pixel a count, or at least 0.1 of one.
CountScale countScale(int spread, int span, CountScale::Pixels pixels);

} // namespace vl
