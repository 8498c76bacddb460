/*
 * Declares the painter that puts a finished frequency analysis on a surface.
 */
#pragma once

#include "analysis/frequency.h"

namespace vl {

namespace platform {
class Surface;
}

void paintFrequencyAnalyzer(platform::Surface &surface, const FrequencyAnalysis &analysis);

} // namespace vl
