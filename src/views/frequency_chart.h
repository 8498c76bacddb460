#pragma once

#include "analysis/frequency_chart.h"

namespace vl {

struct SharedState;

namespace platform {
class Surface;
}

FrequencyChart analyseFrequencyChart(const SharedState &state);
void paintFrequencyChart(platform::Surface &surface, const FrequencyChart &chart);

} // namespace vl
