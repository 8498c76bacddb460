#pragma once

#include "analysis/trend.h"

namespace vl {

struct SharedState;

namespace platform {
class Surface;
}

TrendGraph analyseTrend(const SharedState &state);
void paintTrendGraph(platform::Surface &surface, const TrendGraph &graph);

} // namespace vl
