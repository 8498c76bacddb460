#pragma once

#include <cstddef>
#include <cstdint>

namespace vl::platform {

// A picture's pixels as the windows draw them, row after row: RGB32, or premultiplied ARGB32
// where the picture has transparency. The tool picture_pixels writes the table of them from
// the pictures' PNG files at build time.
struct PicturePixels
{
    const char *name;
    int width;
    int height;
    bool hasAlpha;
    const std::uint32_t *pixels;
};

extern const PicturePixels kPicturePixels[];
extern const std::size_t kPicturePixelCount;

} // namespace vl::platform
