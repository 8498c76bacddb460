#include "views/bar_chart.h"

#include "analysis/number_text.h"

namespace vl {

void writeNumberLabel(gfx::Surface &surface, int n, int x)
{
    const std::string text = gfx::rightAligned(n, 2);
    surface.textOut(x, 363, text, 1);
    surface.textOut(x, 376, std::string_view(text).substr(1), 1);
}

} // namespace vl
