/*
 * Paints the patterns view in two parts. The frame holds what does not depend on the tested
 * number; the pattern holds the number and its marks and can be painted again alone over a
 * standing frame.
 */
#include "views/patterns.h"

#include "archive/draw_record.h"
#include "gfx/primitives.h"
#include "layout/patterns.h"
#include "texts/number_text.h"

namespace vl {

using namespace gfx;

void paintPatternsFrame(Surface &s, PeriodNames names)
{
    s.setBackgroundColour(silver);
    DrawBox(s, 1, 1, 636, 438, 3, violet);
    for (int i = 1; i <= kRingSize; ++i)
        DrawLine(s, patternColumnX(i), 352, patternColumnX(i), 357, PenStyle::Solid, 1, maroon);
    s.setTextColour(navy);
    writeText(s, 47, 366, namingPeriods("<-6 Months Back", names));
    writeText(s, 531, 366, "Present->");
    s.setTextColour(blue);
    writeText(s, 270, 366, namingPeriods("6 Month Draws", names));
    s.setTextColour(maroon);
    writeText(s, 480, 7, "Indicated Number:");
}

void paintPattern(Surface &s, const PatternPicture &p)
{
    s.setBackgroundColour(silver);
    s.setTextColour(yellow);
    writeText(s, 604, 7, p.testedText);
    for (const PatternPicture::Mark &m : p.marks) {
        DrawLine(s, m.x, m.top, m.x, m.top + 3, PenStyle::Solid, 1, m.colour);
        // The column is worked back from the mark's x, so 78 gives (78 - 45) / 3 = 11. The place
        // of the text is fixed, so with several red marks the last one is written over the others.
        if (m.colour == red)
            writeText(s, 1, 50, rightAligned((m.x - 45) / 3, 5));
    }
}

} // namespace vl
