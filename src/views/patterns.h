#pragma once

#include "analysis/patterns.h"

namespace vl {

namespace platform {
class Surface;
}

void paintPatternsFrame(platform::Surface &surface);
void paintPattern(platform::Surface &surface, const PatternPicture &picture);

} // namespace vl
