#include "views/skipping_habit.h"

#include "archive/periods.h"
#include "gfx/primitives.h"
#include "texts/number_text.h"

namespace vl {

using namespace gfx;

namespace {

// The period labels carry their own blanks, so a shorter one covers a longer one; the label
// of every draw is the histogram's own, after the history's first date.
constexpr std::array<std::string_view, 5> kLabels{"  Past 6 Months - 182 Draws        ",
                                                  "   Past 3 Months - 91 Draws         ",
                                                  "   Past 6 Weeks - 42 Draws          ",
                                                  "   Past 3 Weeks - 21 Draws          ",
                                                  "     Past Week - 7 Draws               "};

// A period's label; counted by draws, it stands centred where the daily one does.
std::string periodLabel(const GapHistogram &h)
{
    std::string daily(kLabels.at(h.timePeriod - 1));
    if (h.periodNames == PeriodNames::ByCalendar)
        return daily;
    const std::size_t lead = daily.find_first_not_of(' '), length = daily.find_last_not_of(' ') + 1 - lead;
    const std::string label = namingPeriods(daily.substr(lead, length), h.periodNames);
    return std::string(lead + (length - label.size()) / 2, ' ') + label;
}

// Five digits of the window font, the longest count (a gap of 0 in 32,767 draws).
constexpr int kCountClearWidth = 35;

// The columns' lines, which the widest counts overrun; drawn again after the counts.
void paintSkippingColumns(Surface &s)
{
    for (int i = 1; i <= 9; ++i)
        DrawLine(s, 40 * i + 139, 36, 40 * i + 139, 360, PenStyle::Solid, 2, blue);
    DrawLine(s, 98, 35, 98, 363, PenStyle::Solid, 5, red);
    DrawLine(s, 138, 35, 138, 363, PenStyle::Solid, 5, red);
    DrawLine(s, 539, 35, 539, 363, PenStyle::Solid, 5, red);
}

} // namespace

void paintSkippingGrid(Surface &s)
{
    s.setBackgroundColour(silver);
    DrawBox(s, 1, 1, 636, 438, 3, red);
    s.setTextColour(black);
    for (int i = 0; i <= 9; ++i) {
        writeText(s, 40 * i + 156, 40, std::to_string(i));
        if (i == 0)
            continue;
        writeText(s, 111, 30 * i + 70, std::to_string(10 * i));
        DrawLine(s, 102, 30 * i + 63, 536, 30 * i + 63, PenStyle::Solid, 2, blue);
    }
    DrawLine(s, 98, 32, 539, 32, PenStyle::Solid, 5, red);
    DrawLine(s, 98, 62, 539, 62, PenStyle::Solid, 5, red);
    DrawLine(s, 98, 363, 539, 363, PenStyle::Solid, 5, red);
    paintSkippingColumns(s);
    // The heavy lines end where the layout puts them, half a pen short of the outer corners;
    // these close the corners.
    for (int y : {32, 363}) {
        DrawLine(s, 96, y, 98, y, PenStyle::Solid, 5, red);
        DrawLine(s, 539, y, 542, y, PenStyle::Solid, 5, red);
    }
    s.setTextColour(navy);
    writeText(s, 500, 7, "Tested Number:");
}

void paintSkippingTable(Surface &s, const GapHistogram &h)
{
    s.setBackgroundColour(silver);
    s.setTextColour(yellow);
    writeText(s, 610, 7, rightAligned(h.testedNumber, 2) + "  ");
    s.setTextColour(purple);
    for (int r = 0; r <= 9; ++r) {
        for (int c = 0; c <= 9; ++c) {
            // As wide as the longest count a store can give (five digits), so that no part of
            // an earlier, longer count stays behind.
            DrawFilledBox(s, 40 * c + 147, 30 * r + 73, 40 * c + 147 + kCountClearWidth, 30 * r + 83, 1, silver);
            if (const int n = h.count[10 * r + c]; n > 0)
                writeText(s, 40 * c + 147, 30 * r + 70, rightAligned(n, 3));
        }
    }
    paintSkippingColumns(s);
    s.setTextColour(blue);
    writeText(s, 200, 7, "          ");
    // The daily labels' own blanks cover what stood before them; the shorter ones counted by
    // draws have the line cleared up to "Tested Number:".
    if (h.periodNames == PeriodNames::ByDraws)
        DrawFilledBox(s, 240, 7, 495, 21, 1, silver);
    writeText(s, 240, 7, h.timePeriod == kWholeArchivePeriod ? h.sinceText : periodLabel(h));
    if (h.timePeriod == kWholeArchivePeriod) {
        s.setTextColour(yellow);
        writeText(s, 200, 7, std::to_string(h.drawCount));
    }
}

} // namespace vl
