/*
 * Declares separate painters for the fixed grid and the changing table.
 */
#pragma once

#include "analysis/gaps.h"

namespace vl {

namespace platform {
class Surface;
}

void paintSkippingGrid(platform::Surface &surface);
void paintSkippingTable(platform::Surface &surface, const GapHistogram &histogram);

} // namespace vl
