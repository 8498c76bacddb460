/*
 * Checks the overdue chart from analysis to drawing. Each test fills or leaves empty an
 * EntryBuffer, runs analyseOverdue on it, and paints the result on a RecordingSurface, whose
 * logged lines and texts are compared by position and pen. Bars and guides share the same x for a
 * number, so the pens kBar and kGuide tell them apart.
 */
#include "recording_fixtures.h"

#include "archive/builtin_history.h"
#include "archive/periods.h"
#include "layout/palette.h"
#include "views/overdue_chart.h"

#include <QTest>

#include <algorithm>

using namespace vl;
using namespace vl::test;
using platform::Pen;
using platform::PenStyle;

namespace {

const Pen kBar{PenStyle::Solid, 3, palette::maroon};
const Pen kGuide{PenStyle::Dotted, 1, palette::magenta};

} // namespace

class TestOverdueChart : public QObject
{
    Q_OBJECT

private slots:
    void allRecordsEmpty();
    void lowestAndHighestRatings();
    void allRatingsEqualKeepAFiniteScale();
};

void TestOverdueChart::allRecordsEmpty()
{
    const OverdueAnalysis a = analyseOverdue(EntryBuffer{});
    for (int n = 1; n <= 80; ++n)
        QCOMPARE(a.rating[n], 15 * OverdueAnalysis::kBaseline);
    QCOMPARE(a.low, 0.0);
    QCOMPARE(a.scale, 77);
    platform::RecordingSurface s;
    paintOverdueChart(s, a);
    for (int n = 1; n <= 80; ++n) {
        const int x = OverdueAnalysis::barX(n);
        QCOMPARE(linesAtX(s, x, kBar).at(0).to, (platform::Point{x, 27}));
        QCOMPARE(linesAtX(s, x, kGuide).at(0).to, (platform::Point{x, 26}));
    }
}

void TestOverdueChart::lowestAndHighestRatings()
{
    EntryBuffer buffer;
    LoadEntryBuffer(builtinHistory(), buffer);
    const OverdueAnalysis a = analyseOverdue(buffer);
    // Index 0 is no number, so the search starts at 1; subtracting begin() itself makes the offset
    // the number.
    const auto lowest = std::min_element(a.raw.begin() + 1, a.raw.end()) - a.raw.begin();
    const auto highest = std::max_element(a.raw.begin() + 1, a.raw.end()) - a.raw.begin();
    QVERIFY(a.raw[lowest] < 0);
    QCOMPARE(a.rating[lowest], 0.0);
    platform::RecordingSurface s;
    paintOverdueChart(s, a);
    const int xLow = OverdueAnalysis::barX(int(lowest));
    // Ratings are shifted so that the lowest becomes 0; its bar ends at the base, y 356, and it
    // gets no guide.
    QCOMPARE(linesAtX(s, xLow, kBar).at(0).to, (platform::Point{xLow, 356}));
    QVERIFY(linesAtX(s, xLow, kGuide).empty());
    const int tallest = a.barHeight(int(highest));
    QVERIFY(tallest <= 328 && tallest > 328 - 4 - a.scale); // close to the ruler's 10 at 330
    // The ruler is fixed: 0..10 at 33 pixels a step.
    QCOMPARE(s.textsAt(17, 347 - 330), std::vector<std::string>{"10"});
    QCOMPARE(s.textsAt(614, 347), std::vector<std::string>{" 0"});
}

void TestOverdueChart::allRatingsEqualKeepAFiniteScale()
{
    // Whole cycles of four records (every number once) in each block, the rest empty: every
    // number has the same weighted count, and the ratings are equal and negative.
    EntryBuffer buffer;
    // Four runs starting at 1, 21, 41 and 61 cover 1 to 80 once. In block 1, 22 cycles fill 88
    // records; i = 5 gives 5 % 4 = 1, the run from 21.
    const int cycles[] = {22, 12, 5, 3, 1};
    for (int p = 1; p <= 5; ++p)
        for (int i = 0; i < 4 * cycles[p - 1]; ++i)
            buffer.record(PeriodStart[p] + i) = run20(1 + 20 * (i % 4));
    const OverdueAnalysis a = analyseOverdue(buffer);
    QVERIFY(a.raw[1] < 0);
    QVERIFY(std::all_of(a.raw.begin() + 1, a.raw.end(), [&](double r) { return r == a.raw[1]; }));
    // The high stays at 0 although every raw rating is negative, which leaves a range to scale by.
    QCOMPARE(a.high, 0.0);
    QVERIFY(a.scale > 0);
    platform::RecordingSurface s;
    paintOverdueChart(s, a);
    for (int n = 1; n <= 80; ++n)
        QCOMPARE(linesAtX(s, OverdueAnalysis::barX(n), kBar).at(0).to.y, 356);
}

QTEST_GUILESS_MAIN(TestOverdueChart)
#include "tst_overdue_chart.moc"
