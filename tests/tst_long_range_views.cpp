/*
 * Checks the two views computed over a long stretch of the archive, the frequency chart and the
 * trend graph. Analyses are made directly or from the shell's state, painted on a RecordingSurface
 * and compared by coordinates. The last test instead compares the pixels of real windows, to show
 * that an analysis kept between paints follows a change in the archive.
 */
#include "fixtures.h"
#include "recording_fixtures.h"
#include "shell_fixture.h"

#include "archive/builtin_history.h"
#include "archive/draw_record.h"
#include "layout/palette.h"
#include "session/state_analyses.h"
#include "shell/ids.h"
#include "views/frequency_chart.h"
#include "views/trend_graph.h"

#include <QTest>

using namespace vl;
using namespace vl::test;
using platform::Pen;
using platform::PenStyle;

namespace {

// The recorded lines carry no names, so these pens are what tells bars from guide lines at the
// same x.
const Pen kBar{PenStyle::Solid, 3, palette::purple};
const Pen kGuide{PenStyle::Dotted, 1, palette::magenta};

} // namespace

class TestLongRangeViews : public QObject
{
    Q_OBJECT

private slots:
    void chartOfTheFirstDraw();
    void chartOfTheWholeArchiveFromItsSelector();
    void chartWithAllCountsEqual();
    void trendFromTheNewestDraw_data();
    void trendFromTheNewestDraw();
    void keptAnalysisFollowsTheHistory_data();
    void keptAnalysisFollowsTheHistory();
};

// One draw gives 20 numbers the count 1 and 60 the count 0. The single step of the scale takes the
// full 331 pixels, from the base row 355 up to 24, so a bar is either full height or a stub ending
// at 356.
void TestLongRangeViews::chartOfTheFirstDraw()
{
    const FrequencyChart c = analyseFrequencyChart(builtinHistory(), 0, "Sunday November  8, 1992      (1 Draw)");
    QCOMPARE(c.high, 1);
    QCOMPARE(c.low, 0);
    QCOMPARE(c.scale.pixelsPerCount, 331.0);
    QCOMPARE(c.scale.labelEvery, 1);
    platform::RecordingSurface s;
    paintFrequencyChart(s, c);
    std::vector<platform::RecordingSurface::Text> ruler;
    for (const auto &t : s.texts())
        if (t.at.x == 3)
            ruler.push_back(t);
    QCOMPARE(ruler.size(), std::size_t(2));
    QCOMPARE(ruler[0].text, std::string("    1"));
    QCOMPARE(ruler[0].at.y, 16);
    QCOMPARE(ruler[1].text, std::string("    0"));
    QCOMPARE(ruler[1].at.y, 355);
    const auto tick = linesAtX(s, 45, {PenStyle::Solid, 1, palette::purple});
    QCOMPARE(tick.size(), std::size_t(1));
    QCOMPARE(tick[0].from.y, 24);
    int full = 0, stubs = 0;
    for (int n = 1; n <= 80; ++n) {
        const int x = FrequencyChart::barX(n);
        const int top = linesAtX(s, x, kBar).at(0).to.y;
        full += top == 24;
        stubs += top == 356;
        // A guide line belongs to the full bars only, here those with the highest count.
        QCOMPARE(linesAtX(s, x, kGuide).size(), std::size_t(top == 24 ? 1 : 0));
    }
    QCOMPARE(full, 20);
    QCOMPARE(stubs, 60);
    QCOMPARE(s.textsAt(51, 415), std::vector<std::string>{c.caption});
}

void TestLongRangeViews::chartOfTheWholeArchiveFromItsSelector()
{
    ShellFixture run;
    run.click(button::kFrequencyChart);
    run.click(button::kOpenView);
    const FrequencyChart c = analyseFrequencyChart(run.state());
    QCOMPARE(c.lastDraw, 1537);
    QCOMPARE(QString::fromStdString(c.caption), QStringLiteral("Tuesday January 28, 1997      (1538 Draws)"));
    int total = 0;
    for (int n = 1; n <= 80; ++n)
        total += c.count[n];
    // Each draw adds 20 to the counts, so the sum, 30760, shows that no draw was skipped or
    // counted twice.
    QCOMPARE(total, 20 * 1538);
    platform::RecordingSurface s;
    paintFrequencyChart(s, c);
    for (int n = 1; n <= 80; ++n) {
        const int top = linesAtX(s, FrequencyChart::barX(n), kBar).at(0).to.y;
        QVERIFY(top >= 24 && top <= 356);
        // Compares two conditions, so it holds both ways: bars of the highest count reach the top,
        // and no other bar does. Row 25 is accepted because scaling a large count may round one
        // pixel short.
        QCOMPARE(top == 24 || top == 25, c.count[n] == c.high);
    }
}

void TestLongRangeViews::chartWithAllCountsEqual()
{
    // Draws cycle through 1-20, 21-40, 41-60 and 61-80. 184 draws are 46 full cycles, so each
    // number is drawn 46 times.
    std::vector<DrawRecord> draws(184);
    for (int d = 0; d < 184; ++d)
        draws[d] = run20(1 + 20 * (d % 4));
    const FrequencyChart c = analyseFrequencyChart(*DrawArchive::fromDraws(draws), 183, "");
    QCOMPARE(c.high, c.low);
    // The range of counts is 0 here; dividing by it would give an infinite scale, which isfinite
    // catches.
    QVERIFY(std::isfinite(c.scale.pixelsPerCount) && c.scale.pixelsPerCount > 0);
    platform::RecordingSurface s;
    paintFrequencyChart(s, c);
    for (int n = 1; n <= 80; ++n)
        QCOMPARE(linesAtX(s, FrequencyChart::barX(n), kBar).at(0).to.y, 356);
}

void TestLongRangeViews::trendFromTheNewestDraw_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("endY");
    // From the start at y = 220 a draw with the number moves the line up 4 pixels, to 216; a draw
    // without it moves it down 1, to 221.
    QTest::newRow("drawn in the newest") << 1 << 216;
    QTest::newRow("not drawn in it") << 4 << 221;
}

void TestLongRangeViews::trendFromTheNewestDraw()
{
    QFETCH(int, number);
    QFETCH(int, endY);
    // Starting at the newest draw leaves one draw to follow, hence "1 Draw" and a line of two
    // points, one pixel apart in x.
    const TrendGraph g = analyseTrend(builtinHistory(), 1537, number, "Tuesday January 28, 1997");
    QCOMPARE(g.countText, std::string("1 Draw"));
    // The graph's text has two spaces after the weekday, while the date passed in has one.
    QCOMPARE(g.toText, std::string("Tuesday  January 28, 1997"));
    QCOMPARE(g.line, (std::vector<platform::Point>{{7, 220}, {8, endY}}));
    platform::RecordingSurface s;
    paintTrendGraph(s, g);
    QCOMPARE(s.paths().size(), std::size_t(1));
    QCOMPARE(s.paths()[0].pen, (Pen{PenStyle::Solid, 4, palette::red}));
    QCOMPARE(s.textsAt(10, 5), std::vector<std::string>{"1 Draw"});
    // The scale labels are 18 pixels apart around y = 212: "+ 1" is at 194 and "- 9" at 374.
    QCOMPARE(s.textsAt(613, 212 - 18), std::vector<std::string>{"+ 1"});
    QCOMPARE(s.textsAt(616, 212 + 18 * 9), std::vector<std::string>{"- 9"});
}

// The views that keep their analysis of the whole history between paints show a draw changed
// under them at the next paint, and the picture before once it is changed back.
void TestLongRangeViews::keptAnalysisFollowsTheHistory_data()
{
    QTest::addColumn<QList<int>>("buttons");
    // The chart is reached through its selector and needs a second click; the table opens at once.
    QTest::newRow("Frequency Chart") << QList<int>{int(button::kFrequencyChart), int(button::kOpenView)};
    QTest::newRow("Skipping Habit Table") << QList<int>{int(button::kSkippingHabitTable)};
}

void TestLongRangeViews::keptAnalysisFollowsTheHistory()
{
    QFETCH(QList<int>, buttons);
    ShellFixture run;
    for (const int id : buttons)
        run.click(ButtonId(id));
    AnalyzerWindow &window = run.top();
    const QImage before = window.backingImage();
    // The archive is changed directly, without the save of the entry window, so the view has to
    // notice the change by itself when it paints.
    DrawArchive &archive = run.state().archive;
    const int newest = archive.DrawCount() - 1;
    const DrawRecord original = archive.draw(newest);
    // The tested number, 1, in the newest draw where it was not, or out of it where it was.
    const DrawRecord changed = containsNumber(original, 1)
                                   ? recordOf({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21})
                                   : recordOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    // Number 1 changes sides whichever way the draw stood, so the picture cannot stay the same by
    // chance.
    archive.setDraw(newest, changed);
    window.repaintAll();
    QVERIFY(window.backingImage() != before);
    archive.setDraw(newest, original);
    window.repaintAll();
    // Equality with the first picture shows that nothing of the changed draw remains in the kept
    // analysis.
    QCOMPARE(window.backingImage(), before);
}

QTEST_MAIN(TestLongRangeViews)
#include "tst_long_range_views.moc"
