#include "views/patterns.h"

#include "archive/entry_buffer.h"
#include "gfx/number_text.h"
#include "gfx/primitives.h"

namespace vl {

using namespace gfx;

PatternPicture drawPatternPicture(const EntryBuffer &buffer, int testedNumber)
{
    PatternPicture p;
    const std::string n = std::to_string(testedNumber);
    p.testedText = n.size() == 1 ? ' ' + n + ' ' : n + ' ';
    p.marks.reserve(kRingSize * kNumbersPerDraw);
    for (int i = 1; i <= kRingSize; ++i) {
        for (int k = 1; k <= kNumbersPerDraw; ++k) {
            const int c = buffer.byte(i, k);
            const Rgb colour = c == testedNumber ? yellow : c != 0 ? purple : red;
            p.marks.push_back({PatternPicture::columnX(i), PatternPicture::rowTop(c), colour});
            if (c == 0)
                p.lastEmptyRecord = i;
        }
    }
    return p;
}

bool isPatternRow(int y)
{
    return y >= 28 && y <= 347;
}

int patternNumberAt(int y)
{
    return (y - 28) / 4 + 1;
}

void paintPatternsFrame(Surface &s)
{
    s.setBackgroundColour(silver);
    DrawBox(s, 1, 1, 636, 438, 3, violet);
    for (int i = 1; i <= kRingSize; ++i)
        DrawLine(s, PatternPicture::columnX(i), 352, PatternPicture::columnX(i), 357, PenStyle::Solid, 1, maroon);
    s.setTextColour(navy);
    writeText(s, 47, 366, "<-6 Months Back");
    writeText(s, 531, 366, "Present->");
    s.setTextColour(blue);
    writeText(s, 270, 366, "6 Month Draws");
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
        if (m.colour == red)
            writeText(s, 1, 50, rightAligned((m.x - 45) / 3, 5));
    }
}

} // namespace vl
