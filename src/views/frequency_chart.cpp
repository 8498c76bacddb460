/*
 * Draws the frequency chart with its frame, captions, ruler and one bar for each of the 80
 * numbers. The analysis arrives finished, so only positions are worked out here. Ruler and bars
 * both rise from kBarBase, which stands for the lowest count.
 */
#include "views/frequency_chart.h"

#include "texts/number_text.h"
#include "views/bar_chart.h"

#include <cmath>

namespace vl {

using namespace gfx;

void paintFrequencyChart(Surface &s, const FrequencyChart &c)
{
    s.setBackgroundColour(silver);
    DrawFilledBox(s, 1, 1, 637, 439, 3, red);
    DrawLine(s, 48, 357, 630, 357, PenStyle::Solid, 3, green);
    if (c.chance)
        paintChanceRules(s, *c.chance, 52, 630);
    s.setTextColour(yellow);
    // Number n is labelled at 7n + 50, which runs from 57 for 1 to 610 for 80.
    for (int n = 1; n <= 80; ++n)
        writeNumberLabel(s, n, 7 * n + 50);
    s.setTextColour(navy);
    writeText(s, 60, 5, "Number of Times Numbers Drawn");
    writeText(s, 5, 395, "From:");
    writeText(s, 22, 415, "To:");
    s.setTextColour(blue);
    writeText(s, 51, 395, c.fromText);
    writeText(s, 51, 415, c.caption);
    DrawLine(s, 50, 5, 50, 356, PenStyle::Solid, 3, green);
    s.setTextColour(purple);

    // The rise tested is the one of the previous pass, so the ruler may reach a little past
    // what it labels.
    int rise = 0, value = c.low;
    // The exact position is kept apart from the truncated rise, so that rounding does not add up:
    // 2.5 pixels per count gives rises of 2, 5, 7 and 10.
    double position = 0;
    while (rise + c.scale.pixelsPerCount < 350) {
        position += c.scale.pixelsPerCount;
        rise = int(std::trunc(position));
        ++value;
        // A rise of 335 or more gets no mark, yet the loop goes on until its own test fails.
        if (rise >= 335)
            continue;
        const bool labelled = value % c.scale.labelEvery == 0;
        if (labelled)
            writeText(s, 3, 347 - rise, rightAligned(value, 5));
        DrawLine(s, labelled ? 45 : 47, kBarBase - rise, 49, kBarBase - rise, PenStyle::Solid, 1, purple);
    }
    writeText(s, 3, 355, rightAligned(c.low, 5));

    if (c.chance)
        writeChanceText(s, *c.chance, 300, 5);
    // Guides start at the left edge, so counting down paints a lower-numbered bar after the guides
    // of the higher ones.
    for (int n = 80; n >= 1; --n) {
        const int x = FrequencyChart::barX(n), top = barTop(c.barHeight(n));
        DrawLine(s, x, kBarBase, x, top, PenStyle::Solid, 3, purple);
        if (c.count[n] != c.low)
            DrawLine(s, 52, top, x, top, PenStyle::Dotted, 1, magenta);
    }
}

} // namespace vl
