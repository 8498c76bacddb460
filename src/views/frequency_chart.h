/*
 * Declares the painter that puts a finished frequency chart on a surface.
 */
#pragma once

#include "analysis/frequency_chart.h"

namespace vl {

namespace platform {
class Surface;
}

void paintFrequencyChart(platform::Surface &surface, const FrequencyChart &chart);

} // namespace vl
