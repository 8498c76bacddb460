#pragma once

#include "fixtures.h"
#include "platform/recording_surface.h"

#include <vector>

namespace vl::test {

using Line = platform::RecordingSurface::Line;

// The lines of one pen that start or end at x, in drawing order.
inline std::vector<Line> linesAtX(const platform::RecordingSurface &s, int x, const platform::Pen &pen)
{
    std::vector<Line> found;
    for (const Line &l : s.lines())
        if (l.pen == pen && (l.from.x == x || l.to.x == x))
            found.push_back(l);
    return found;
}

} // namespace vl::test
