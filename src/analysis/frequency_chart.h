#pragma once

#include <array>
#include <string>

namespace vl {

class DrawArchive;

// How often each number was drawn from the first draw up to and including the selected one,
// on a scale that starts at the lowest count.
struct FrequencyChart
{
    int lastDraw = 0;
    std::string caption;   // `SelectedDrawCaption`
    std::string fromText;  // the first draw's date: "Sunday November 8, 1992"
    std::array<int, 81> count{};
    int high = 1, low = 0;
    double scale = 331; // pixels per count, at least 0.1
    int step = 1;       // ruler values that are multiples of this carry a label

    static constexpr int barX(int n) { return 7 * n + 54; }
    int barHeight(int n) const;
};

FrequencyChart analyseFrequencyChart(const DrawArchive &archive, int lastDraw, std::string caption);

} // namespace vl
