#pragma once

#include <string>

namespace vl {

// Numbers as the views write them.

// An integer right-aligned in a field of `width`, blanks on the left; never cut.
std::string rightAligned(long value, int width);

// Fixed point with `decimals` digits after the point, rounded half away from zero, at least one
// digit before the point, no blanks; a negative value keeps its minus sign even when it rounds
// to zero (-0.001 with 2 decimals is "-0.00").
std::string fixedPoint(double value, int decimals);

// Blanks in front until the text has at least `width` characters.
std::string leftPadded(std::string text, int width);

} // namespace vl
