/*
 * Declares separate painters for the fixed frame and the changing pattern.
 */
#pragma once

#include "analysis/patterns.h"
#include "texts/period_names.h"

namespace vl {

namespace platform {
class Surface;
}

void paintPatternsFrame(platform::Surface &surface, PeriodNames names);
void paintPattern(platform::Surface &surface, const PatternPicture &picture);

} // namespace vl
