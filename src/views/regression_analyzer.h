/*
 * Declares the painter that puts a finished regression analysis on a surface.
 */
#pragma once

#include "analysis/regression.h"

namespace vl {

namespace platform {
class Surface;
}

void paintRegressionAnalyzer(platform::Surface &surface, const RegressionAnalysis &analysis);

} // namespace vl
