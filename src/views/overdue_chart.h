/*
 * Declares the painter that puts a finished overdue analysis on a surface.
 */
#pragma once

#include "analysis/overdue.h"

namespace vl {

namespace platform {
class Surface;
}

void paintOverdueChart(platform::Surface &surface, const OverdueAnalysis &analysis);

} // namespace vl
