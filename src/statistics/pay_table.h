#pragma once

#include "archive/failure.h"

#include <array>
#include <string>
#include <string_view>

namespace vl {

// What a ticket pays: the stake of one ticket for one draw, and the prize for m hits with k
// numbers picked (k = 1..20). The file, as docs/cli.md describes it: '#' starts a comment,
//   stake 1
//   10 10 100000      k m prize
// and a prize not listed is 0.
// More than any pay table needs: 20 × 21 lines of prizes, and comments.
inline constexpr long long kLargestPayTableBytes = 1 << 20;

class PayTable
{
public:
    // A failure, with its line, for a table that is not one: a line of neither form, a number
    // out of range, or a prize given twice.
    static Result<PayTable> parse(std::string_view text);

    double stake() const { return m_stake; }
    double prize(int k, int m) const { return m_prize[std::size_t(k)][std::size_t(m)]; }
    // The exact mean prize of one draw for k numbers picked, from the hypergeometric odds.
    double expectedPrize(int k) const;

private:
    double m_stake = 1;
    std::array<std::array<double, 21>, 21> m_prize{};
};

} // namespace vl
