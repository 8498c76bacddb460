#pragma once

#include <cstdint>

namespace vl {

// The two plain values an analysis hands its paint routine besides numbers and texts.

// A colour is a whole word, so that a Pen or a Brush that holds one is copied, passed and
// returned in whole words: three bytes on their own are written and read back piecemeal, which
// stalls at every pen a paint selects. The fourth byte is always 0.
struct alignas(4) Rgb
{
    std::uint8_t r = 0, g = 0, b = 0, unused = 0;
    bool operator==(const Rgb &) const = default;
};

struct Point
{
    int x = 0, y = 0;
    bool operator==(const Point &) const = default;
};

} // namespace vl
