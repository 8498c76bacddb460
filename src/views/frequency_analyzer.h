#pragma once

#include "analysis/frequency.h"

namespace vl {

struct SharedState;

namespace platform {
class Surface;
}

FrequencyAnalysis analyseFrequency(const SharedState &state);
void paintFrequencyAnalyzer(platform::Surface &surface, const FrequencyAnalysis &analysis);

} // namespace vl
