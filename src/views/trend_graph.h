/*
 * Declares the painter that puts a finished trend graph on a surface.
 */
#pragma once

#include "analysis/trend.h"

namespace vl {

namespace platform {
class Surface;
}

void paintTrendGraph(platform::Surface &surface, const TrendGraph &graph);

} // namespace vl
