#pragma once

#include "analysis/overdue.h"

namespace vl {

struct SharedState;

namespace platform {
class Surface;
}

OverdueAnalysis analyseOverdue(const SharedState &state);
void paintOverdueChart(platform::Surface &surface, const OverdueAnalysis &analysis);

} // namespace vl
