/*
 * Declares the painter that puts the laid-out random cards on a surface.
 */
#pragma once

#include "analysis/random_cards.h"

namespace vl {

namespace platform {
class Surface;
}

void paintRandomCards(platform::Surface &surface, const RandomCards &cards);

} // namespace vl
