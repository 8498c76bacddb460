/*
 * Turns the buffer's records into coloured marks, record by record from 1 upwards, and notes where
 * positions are empty.
 */
#include "analysis/patterns.h"

#include "archive/entry_buffer.h"
#include "layout/palette.h"
#include "layout/patterns.h"

namespace vl {

using namespace palette;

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
            p.marks.push_back({patternColumnX(i), patternRowTop(c), colour});
            // Later records overwrite earlier ones, so the highest record with an empty position
            // remains.
            if (c == 0)
                p.lastEmptyRecord = i;
        }
    }
    return p;
}

} // namespace vl
