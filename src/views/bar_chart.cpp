/*
 * Draws the number labels and the chance band's rules and text that several bar charts have in
 * common.
 */
#include "views/bar_chart.h"

#include "analysis/chance_overlay.h"
#include "texts/number_text.h"

namespace vl {

void writeNumberLabel(gfx::Surface &surface, int n, int x)
{
    // Width 2 keeps the units at index 1: 7 becomes " 7", a blank above the 7, and 42 a 4 above a
    // 2.
    const std::string text = rightAligned(n, 2);
    surface.textOut(x, 363, text, 1);
    surface.textOut(x, 376, std::string_view(text).substr(1), 1);
}

void paintChanceRules(gfx::Surface &surface, const ChanceOverlay &band, int left, int right)
{
    for (const ChanceOverlay::Rule &rule : band.rules)
        gfx::DrawLine(surface, left, rule.y, right, rule.y, rule.limit ? gfx::PenStyle::Dashed : gfx::PenStyle::Solid,
                      1, palette::blue);
}

void writeChanceText(gfx::Surface &surface, const ChanceOverlay &band, int x, int y)
{
    surface.setTextColour(palette::blue);
    gfx::writeText(surface, x, y, band.text);
}

} // namespace vl
