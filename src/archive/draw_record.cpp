#include "archive/draw_record.h"

#include <algorithm>

namespace vl {

bool isCompleteDraw(const DrawRecord &record)
{
    int previous = 0;
    for (std::uint8_t number : record) {
        if (number <= previous || number > kHighestNumber)
            return false;
        previous = number;
    }
    return true;
}

bool containsNumber(const DrawRecord &record, int number)
{
    return std::find(record.begin(), record.end(), number) != record.end();
}

} // namespace vl
