#pragma once

namespace vl {

// The rows the three bar charts share: every bar stands on the base row, and the area above
// it reaches up to the top of the axes.
inline constexpr int kBarBase = 355;
inline constexpr int kBarAreaTop = 5;

// The bars of the 80 numbers stand 7 pixels apart, from an origin of each chart's own.
inline constexpr int kBarPitch = 7;
inline constexpr int kAnalyzerBarOrigin = 40; // the analyzers' and the Overdue Chart's bars
inline constexpr int kChartBarOrigin = 54;    // the Frequency Chart's, beside its wider ruler
constexpr int barXFrom(int origin, int n)
{
    return kBarPitch * n + origin;
}

// The pixels a count chart's scale spreads its counts over: from the lowest count on the base
// row to the highest.
inline constexpr int kFrequencySpan = 331;   // the Frequency Analyzer and the Frequency Chart
inline constexpr int kConjunctionSpan = 317; // the Conjunction Analyzer, below its title

// The top row of a bar of `height` pixels; a bar of height 0 is a stub of one pixel below
// the base.
constexpr int barTop(int height)
{
    return height == 0 ? kBarBase + 1 : kBarBase - height;
}

} // namespace vl
