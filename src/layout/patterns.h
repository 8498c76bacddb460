#pragma once

namespace vl {

// The Patterns picture: a column for each of the 182 records, oldest on the left, and a row of
// four pixels for each number, 1 at the top.
constexpr int patternColumnX(int record)
{
    return 3 * record + 45;
}
constexpr int patternRowTop(int number)
{
    return 4 * number + 24;
}

// A click at height y picks the row's number (28..347 are the rows of 1..80), whatever x.
constexpr bool isPatternRow(int y)
{
    return y >= 28 && y <= 347;
}
constexpr int patternNumberAt(int y)
{
    return (y - 28) / 4 + 1;
}

} // namespace vl
