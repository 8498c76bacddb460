/*
 * Reads a pay table line by line into prizes indexed by numbers picked and hits, then weighs them
 * by their odds. Parsing stops at the first bad line and returns its number, so a caller gets a
 * whole table or none.
 */
#include "statistics/pay_table.h"

#include "statistics/probability.h"

#include <sstream>

namespace vl {

Result<PayTable> PayTable::parse(std::string_view text)
{
    PayTable table;
    // Left in, the mark would stick to the first word, and "stake" would not match.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") // a byte-order mark, as editors write one
        text.remove_prefix(3);
    std::istringstream in{std::string(text)};
    std::string line;
    // Zero means not given yet, as lines count from 1; this also catches a repeated prize of 0.
    std::array<std::array<int, 21>, 21> givenOn{}; // the line that gave each prize
    int stakeLine = 0;
    for (int number = 1; std::getline(in, line); ++number) {
        if (const std::size_t hash = line.find('#'); hash != std::string::npos)
            line.resize(hash);
        std::istringstream fields(line);
        std::string first;
        // Blank and comment-only lines are skipped but still counted.
        if (!(fields >> first))
            continue;
        std::string rest;
        const auto bad = [&](const std::string &why) { return Failure{QString::fromStdString(why), {}, number}; };
        if (first == "stake") {
            if (!(fields >> table.m_stake) || table.m_stake < 0 || (fields >> rest))
                return bad("\"stake\" takes one amount, 0 or more");
            if (stakeLine)
                return bad("the stake is given twice (first on line " + std::to_string(stakeLine) + ")");
            stakeLine = number;
            continue;
        }
        int k = 0, m = 0;
        double prize = 0;
        // A fresh stream, since `fields` has already given up its first word.
        std::istringstream numbers(line);
        if (!(numbers >> k >> m >> prize) || (numbers >> rest))
            return bad("a line is \"stake AMOUNT\" or \"K M PRIZE\"");
        // Checked before k and m index the 21 by 21 arrays.
        if (k < 1 || k > 20 || m < 0 || m > k || prize < 0)
            return bad("K is 1..20 numbers picked, M 0..K hits, and the prize 0 or more");
        int &given = givenOn[std::size_t(k)][std::size_t(m)];
        if (given)
            return bad("the prize of " + std::to_string(m) + " hits with " + std::to_string(k)
                       + " numbers is given twice (first on line " + std::to_string(given) + ")");
        given = number;
        table.m_prize[std::size_t(k)][std::size_t(m)] = prize;
    }
    return table;
}

// With only "1 1 3" listed, k = 1 gives 0.75 · 0 + 0.25 · 3 = 0.75; the stake is not subtracted.
double PayTable::expectedPrize(int k) const
{
    double mean = 0;
    for (int m = 0; m <= k; ++m)
        mean += matchProbability(k, m) * prize(k, m);
    return mean;
}

} // namespace vl
