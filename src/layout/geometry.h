#pragma once

#include <cstdint>

namespace vl {

// The two plain values an analysis hands its paint routine besides numbers and texts.

struct Rgb
{
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb &) const = default;
};

struct Point
{
    int x = 0, y = 0;
    bool operator==(const Point &) const = default;
};

} // namespace vl
