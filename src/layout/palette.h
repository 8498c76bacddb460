/*
 * Gives the drawing code its fixed colours as compile-time constants, and a table that pairs each
 * with its name as text. White stands only in the table and has no constant of its own.
 */
#pragma once

#include "layout/geometry.h"

#include <array>
#include <string_view>

namespace vl::palette {

inline constexpr Rgb black{0, 0, 0};
// Colours compare by exact bytes: a half-bright channel is 127 here, so one made with 128 is not
// equal to navy.
inline constexpr Rgb navy{0, 0, 127};
inline constexpr Rgb blue{0, 0, 255};
inline constexpr Rgb green{0, 127, 0};
inline constexpr Rgb lime{0, 255, 0};
inline constexpr Rgb cyan{0, 255, 255};
inline constexpr Rgb maroon{127, 0, 0};
inline constexpr Rgb purple{127, 0, 127};
inline constexpr Rgb violet{127, 0, 255};
inline constexpr Rgb grey{127, 127, 127};
inline constexpr Rgb silver{192, 192, 192};
inline constexpr Rgb red{255, 0, 0};
inline constexpr Rgb magenta{255, 0, 255};
inline constexpr Rgb orange{255, 127, 0};
inline constexpr Rgb yellow{255, 255, 0};

struct NamedColour
{
    // A view owns no characters; the table's names are literals, which last for the whole run.
    std::string_view name;
    Rgb rgb;
};

// The fifteen colours every view draws with, plus white: the sixteen colours of the pictures.
inline constexpr std::array<NamedColour, 16> kPictureColours{{
    {"black", black},
    {"navy", navy},
    {"blue", blue},
    {"green", green},
    {"lime", lime},
    {"cyan", cyan},
    {"maroon", maroon},
    {"purple", purple},
    {"violet", violet},
    {"grey", grey},
    {"silver", silver},
    {"red", red},
    {"magenta", magenta},
    {"orange", orange},
    {"yellow", yellow},
    {"white", {255, 255, 255}},
}};

} // namespace vl::palette
