/*
 * Writes numbers as text by way of integers; right alignment is plain blank padding through
 * leftPadded.
 */
#include "texts/number_text.h"

#include <cmath>

namespace vl {

std::string rightAligned(long value, int width)
{
    return leftPadded(std::to_string(value), width);
}

std::string fixedPoint(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const auto scaled = static_cast<unsigned long long>(std::round(std::fabs(value) * scale));
    const auto unit = static_cast<unsigned long long>(scale);
    std::string text = value < 0 ? "-" : "";
    text += std::to_string(scaled / unit);
    if (decimals > 0) {
        std::string fraction = std::to_string(scaled % unit);
        // The remainder has lost its leading zeros, so they are put back: 3.05 with 2 decimals
        // scales to 305, splits into 3 and 5, and reads "3.05".
        text += '.' + std::string(decimals - fraction.size(), '0') + fraction;
    }
    return text;
}

std::string leftPadded(std::string text, int width)
{
    if (int(text.size()) < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

} // namespace vl
