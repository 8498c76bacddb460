#include "analysis/patterns.h"

#include "analysis/palette.h"
#include "archive/entry_buffer.h"

namespace vl {

using namespace gfx;

PatternPicture analysePatterns(const EntryBuffer &buffer, int testedNumber)
{
    PatternPicture p;
    const std::string n = std::to_string(testedNumber);
    p.testedText = n.size() == 1 ? ' ' + n + ' ' : n + ' ';
    p.marks.reserve(std::size_t(kRingSize) * kNumbersPerDraw);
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

} // namespace vl
