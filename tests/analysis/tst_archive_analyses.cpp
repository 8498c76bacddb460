/*
 * Checks the analyses that read a whole archive against results worked out by hand: gap counts,
 * the trend line, the calendar panel and the captions. A slot ending in _data fills a table, and
 * Qt Test runs the slot it is named after once per row, where QFETCH reads each column back by
 * name and type. The archives are the built-in history (draws 0 to 1537) or small ones made in
 * memory, and the class has no fields, so no test depends on another having run.
 */
#include "../fixtures.h"

#include "analysis/calendar_panel.h"
#include "analysis/gaps.h"
#include "analysis/trend.h"
#include "archive/builtin_history.h"
#include "archive/calendar.h"

#include <QTest>

#include <map>

using namespace vl;
using namespace vl::test;

namespace {

// Empty cells are left out, so an expected row names only the gaps that occur, and one stray count
// in any of the 100 cells makes the maps differ.
std::map<int, int> nonZero(const GapHistogram &h)
{
    std::map<int, int> cells;
    for (int g = 0; g < 100; ++g)
        if (h.count[g])
            cells[g] = h.count[g];
    return cells;
}

// An archive of `count` draws in which number 1 comes in every fourth draw, starting with
// the first.
DrawArchive everyFourth(int count)
{
    std::vector<DrawRecord> draws(count);
    // Draws 0, 4, 8 and so on hold number 1; neither kind of draw holds 80, which the trend test
    // relies on.
    for (int d = 0; d < count; ++d)
        draws[d] = run20(d % 4 == 0 ? 1 : 21);
    return *DrawArchive::fromDraws(draws);
}

CalendarPanel panelOf(const DrawArchive &archive, int draw)
{
    return analyseCalendarPanel(archive, draw, archive.draw(draw));
}

} // namespace

using Cells = std::map<int, int>;
// The alias is needed because the comma in std::map<int, int> would split the macro's argument.
// QTest needs the metatype to store the map in a column.
Q_DECLARE_METATYPE(Cells)

// The analyses that read the whole history: gaps, the trend line, the calendar panel and the
// captions of the selected draw.
class TestArchiveAnalyses : public QObject
{
    Q_OBJECT

private slots:
    void gaps_data();
    void gaps();
    void trendCoversAtMost600Draws_data();
    void trendCoversAtMost600Draws();
    void trendOfAnEvenNumberStaysLevel();
    void trendDateTexts();
    void panelOfTheFirstDraw();
    void sixthRowOfTheGrid();
    void captions_data();
    void captions();
};

// A gap counts the draws between two appearances: 380 and 396 give 15. The first appearance inside
// the period is measured from the one before it, even outside the period, or else from the start
// of the archive. Draws missed since the last appearance add one more gap, 399 - 396 = 3, unless
// the newest draw has the number. Gaps of 99 or more share cell 99.
void TestArchiveAnalyses::gaps_data()
{
    QTest::addColumn<QList<int>>("drawnIn"); // in an archive of 400 draws, newest 399
    QTest::addColumn<int>("period");
    QTest::addColumn<Cells>("cells");
    QTest::newRow("consecutive draws") << QList<int>{397, 398, 399} << 1 << Cells{{0, 2}, {99, 1}};
    QTest::newRow("never drawn") << QList<int>{} << 1 << Cells{{99, 1}};
    QTest::newRow("never drawn, week") << QList<int>{} << 5 << Cells{{99, 1}};
    QTest::newRow("drawn in the newest only") << QList<int>{399} << 1 << Cells{{99, 1}};
    QTest::newRow("last drawn at newest - 3") << QList<int>{380, 396} << 1 << Cells{{15, 1}, {3, 1}, {99, 1}};
    QTest::newRow("last drawn at newest - 3, week") << QList<int>{380, 396} << 5 << Cells{{15, 1}, {3, 1}};
    QTest::newRow("last drawn at newest - 3, all") << QList<int>{380, 396} << 6 << Cells{{15, 1}, {3, 1}, {99, 1}};
    // The week is draws 393 to 399 and lacks the number, so only the open gap is counted: 399 -
    // 385 = 14.
    QTest::newRow("absent from the week") << QList<int>{300, 385} << 5 << Cells{{14, 1}};
    QTest::newRow("gap measured to before the period") << QList<int>{380, 395} << 5 << Cells{{14, 1}, {4, 1}};
    QTest::newRow("first appearance measured from the start") << QList<int>{50} << 6 << Cells{{50, 1}, {99, 1}};
    QTest::newRow("gap of 98") << QList<int>{300, 399} << 1 << Cells{{98, 1}, {99, 1}};
    QTest::newRow("gap of 99 goes to the last cell") << QList<int>{299, 399} << 1 << Cells{{99, 2}};
}

void TestArchiveAnalyses::gaps()
{
    QFETCH(QList<int>, drawnIn);
    QFETCH(int, period);
    QFETCH(Cells, cells);
    QCOMPARE(nonZero(analyseGaps(archiveDrawnIn(400, drawnIn), 1, period)), cells);
}

// The window runs forward from the start draw and ends at start + 599 or at draw 1537, whichever
// comes first. Starting 601 draws from the end therefore stops at 1536 and leaves out the newest
// draw.
void TestArchiveAnalyses::trendCoversAtMost600Draws_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("countText");
    QTest::addColumn<int>("lastDraw");
    QTest::newRow("exactly 600") << 1538 - 600 << "600  Draws" << 1537;
    QTest::newRow("601") << 1538 - 601 << "600  Draws" << 1536;
    QTest::newRow("from the first draw") << 0 << "600  Draws" << 599;
    QTest::newRow("599") << 1538 - 599 << "599  Draws" << 1537;
    QTest::newRow("two") << 1536 << "2  Draws" << 1537;
}

void TestArchiveAnalyses::trendCoversAtMost600Draws()
{
    QFETCH(int, start);
    QFETCH(QString, countText);
    QFETCH(int, lastDraw);
    const TrendGraph g = analyseTrend(builtinHistory(), start, 1, "");
    QCOMPARE(QString::fromStdString(g.countText), countText);
    QCOMPARE(g.lastDraw, lastDraw);
    QCOMPARE(g.line.back().x, 7 + lastDraw - start + 1);
    QCOMPARE(g.toText, trendDateText(DrawDate(lastDraw)));
}

void TestArchiveAnalyses::trendOfAnEvenNumberStaysLevel()
{
    // Twenty numbers of 80 make one appearance in four draws the expected rate: 150 in 600 draws.
    // Number 1 meets it exactly, so its line ends where it began, within a pixel of rounding.
    const TrendGraph g = analyseTrend(everyFourth(600), 0, 1, "");
    QCOMPARE(g.line.back().x, 607);
    QVERIFY(std::abs(g.line.back().y - kTrendZeroLine) <= 1);
    const TrendGraph never = analyseTrend(everyFourth(600), 0, 80, "");
    QVERIFY(std::abs(never.line.back().y - (220 + 780)) <= 1); // the level is not limited to the area
}

void TestArchiveAnalyses::trendDateTexts()
{
    QCOMPARE(trendDateText(DrawDate(0)), std::string("Sunday  November  8, 1992"));
    QCOMPARE(trendDateText(DrawDate(1537)), std::string("Tuesday  January 28, 1997"));
}

void TestArchiveAnalyses::panelOfTheFirstDraw()
{
    const CalendarPanel panel = panelOf(builtinHistory(), 0);
    QCOMPARE(panel.firstWeekday, 1);
    QCOMPARE(panel.cells[0][0].text, std::string("  1 "));
    QVERIFY(panel.cells[1][0].selected); // day 8: row 2, column 1
    int framed = 0;
    for (const auto &row : panel.cells)
        for (const auto &cell : row)
            framed += cell.selected;
    QCOMPARE(framed, 1);
    QCOMPARE(panel.cells[5][0].text, std::string("     ")); // November 1992 needs five rows
    QCOMPARE(panel.numbers[0], 5);
    QCOMPARE(panel.numbers[19], 79);
    QCOMPARE(panel.monthHeading.size(), std::size_t(30));
    QVERIFY(panel.dateLine.size() >= 50 && panel.dateLine.size() <= 51);
}

void TestArchiveAnalyses::sixthRowOfTheGrid()
{
    const DrawArchive history = builtinHistory();
    // March 1, 1996 is a Friday, column 6, so day 31 falls 5 + 30 = 35 cells after the first,
    // which is row 5, column 0. The date must be one with a draw, as the result is dereferenced
    // without a check.
    const CalendarPanel panel = panelOf(history, *drawIndexOfDate(1996, 3, 31));
    QCOMPARE(panel.firstWeekday, 6);
    QCOMPARE(panel.cells[5][0].text, std::string(" 31 ")); // a Sunday, in the sixth row
    QVERIFY(panel.cells[5][0].selected);
    QCOMPARE(panelOf(history, *drawIndexOfDate(1996, 2, 29)).monthLength, 29);
}

// The count is the draw's index plus one, with "Draw" for one alone. It starts at column 30: 24
// characters of date get six spaces, the longest date of 28 gets two. Draw 1769 lies past the
// built-in history, which works because the caption needs only a date and an index.
void TestArchiveAnalyses::captions_data()
{
    QTest::addColumn<int>("draw");
    QTest::addColumn<QString>("caption");
    QTest::newRow("first draw") << 0 << "Sunday November  8, 1992      (1 Draw)";
    QTest::newRow("newest") << 1537 << "Tuesday January 28, 1997      (1538 Draws)";
    QTest::newRow("longest date text") << 1769 << "Wednesday September 17, 1997  (1770 Draws)";
}

void TestArchiveAnalyses::captions()
{
    QFETCH(int, draw);
    QFETCH(QString, caption);
    const std::string text = dateText(DrawDate(draw));
    QCOMPARE(QString::fromStdString(selectedDrawCaption(text, draw)), caption);
}

QTEST_GUILESS_MAIN(TestArchiveAnalyses)
#include "tst_archive_analyses.moc"
