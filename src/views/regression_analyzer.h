#pragma once

#include "analysis/regression.h"

namespace vl {

struct SharedState;

namespace platform {
class Surface;
}

RegressionAnalysis analyseRegression(const SharedState &state);
void paintRegressionAnalyzer(platform::Surface &surface, const RegressionAnalysis &analysis);

} // namespace vl
