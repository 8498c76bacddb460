/*
 * Checks the analyses of the entry buffer, whose records run from 1, the oldest, to 182, the
 * newest. Periods 1 to 5 are the last 182, 91, 42, 21 and 7 records, so they all end at record
 * 182. Some tests read the built-in history, loaded once into a shared buffer; the others build a
 * buffer in which the tested number is drawn in chosen records, so that the expected statistics
 * can be worked out by hand.
 */
#include "../fixtures.h"

#include "analysis/frequency.h"
#include "analysis/overdue.h"
#include "analysis/patterns.h"
#include "analysis/regression.h"
#include "archive/builtin_history.h"
#include "archive/periods.h"
#include "layout/palette.h"
#include "layout/patterns.h"

#include <QPoint>
#include <QTest>

#include <cmath>
#include <numeric>
#include <random>

using namespace vl;
using namespace vl::test;

namespace {

// The tested number of the regression cases, one of 1..20.
constexpr int kTested = 5;

// Rows are stored by period minus one, so this is period 5, records 176 to 182. The reference
// points into the analysis, which must outlive it: pass a named object, not a temporary.
const RegressionRow &pastWeek(const RegressionAnalysis &a)
{
    return a.rows[4];
}

} // namespace

// The analyses of the newest 182 draws: frequency, regression, overdue rating and pattern.
class TestRecentAnalyses : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots; the tests that use the buffer afterwards
    // only read it.
    void initTestCase() { LoadEntryBuffer(builtinHistory(), m_buffer); }
    void frequencyOfEachPeriod_data();
    void frequencyOfEachPeriod();
    void countsSumToTwentyPerDraw();
    void equalCountsKeepAFiniteScale();
    void pastWeekRow_data();
    void pastWeekRow();
    void exactZeroHasNoSign_data();
    void exactZeroHasNoSign();
    void neverDrawnGivesFlatLines();
    void linesEndOnTheirBaseLines();
    void wholeLineHeightsAreNotTakenLow();
    void blockDivisors_data();
    void blockDivisors();
    void marksFollowTheTestedNumber();

private:
    EntryBuffer m_buffer;
};

// The step is 331 pixels divided by high - low, rounded down: for six months 331 / (61 - 34) =
// 12.26 gives 12, for one week 331 / 4 = 82.75 gives 82. Only the smallest step, 12, labels every
// second count.
void TestRecentAnalyses::frequencyOfEachPeriod_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("labelEvery");
    QTest::newRow("6 Months") << 1 << 61 << 34 << 12 << 2;
    QTest::newRow("3 Months") << 2 << 33 << 14 << 17 << 1;
    QTest::newRow("6 Weeks") << 3 << 19 << 5 << 23 << 1;
    QTest::newRow("3 Weeks") << 4 << 11 << 2 << 36 << 1;
    QTest::newRow("1 Week") << 5 << 4 << 0 << 82 << 1;
}

void TestRecentAnalyses::frequencyOfEachPeriod()
{
    QFETCH(int, period);
    QFETCH(int, high);
    QFETCH(int, low);
    QFETCH(int, step);
    QFETCH(int, labelEvery);
    const FrequencyAnalysis a = analyseFrequency(m_buffer, period);
    QCOMPARE(a.high, high);
    QCOMPARE(a.low, low);
    QCOMPARE(a.scale.pixelsPerCount, double(step));
    QCOMPARE(a.scale.labelEvery, labelEvery);
}

void TestRecentAnalyses::countsSumToTwentyPerDraw()
{
    for (int p = 1; p <= 5; ++p) {
        const FrequencyAnalysis a = analyseFrequency(m_buffer, p);
        // Index 0 is left out of the sum and checked by itself: a count there would mean that an
        // empty record was read as a draw.
        QCOMPARE(std::accumulate(a.count.begin() + 1, a.count.end(), 0), 20 * PeriodLength[p]);
        QCOMPARE(a.count[0], 0);
    }
}

void TestRecentAnalyses::equalCountsKeepAFiniteScale()
{
    // With high equal to low the range is 0; the expected scale is that of a range of 1, not a
    // division by zero.
    const FrequencyAnalysis a = analyseFrequency(bufferWithEqualCounts(), 5);
    QCOMPARE(a.high, 1);
    QCOMPARE(a.low, 1);
    QCOMPARE(a.scale.pixelsPerCount, 331.0);
}

// Worked for the newest draw only, with x from 1 to 7 and y = 1 at x = 7: the means are 4 and 1/7,
// the slope is 3/28, shown times 1000 as 107.14. The line is 1/7 - 4 · 3/28 = -2/7 at x = 0 and
// 13/28 at x = 7; times 270 and truncated towards zero, that is -77 and 125. The percentage is the
// squared correlation, 9/24. Seven hits in seven leave y without variance, so the correlation is
// undefined and shown as dashes.
void TestRecentAnalyses::pastWeekRow_data()
{
    QTest::addColumn<QList<int>>("records");
    QTest::addColumn<QString>("correlation");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<int>("y0");
    QTest::addColumn<int>("y1");
    QTest::addColumn<QPoint>("lineFrom");
    QTest::newRow("only the newest") << QList<int>{182} << "  0.6124"
                                     << "{37.500%}"
                                     << " 107.14"
                                     << "14.29%" << -77 << 125 << QPoint(573, 363);
    QTest::newRow("only the oldest") << QList<int>{176} << " -0.6124"
                                     << "{37.500%}"
                                     << "-107.14"
                                     << "14.29%" << 154 << -48 << QPoint(573, -41);
    QTest::newRow("all seven") << QList<int>{176, 177, 178, 179, 180, 181, 182} << "  --.---"
                               << "{--.---%}"
                               << "   0.00"
                               << "100.00%" << 270 << 270 << QPoint(573, 161);
}

void TestRecentAnalyses::pastWeekRow()
{
    QFETCH(QList<int>, records);
    QFETCH(QString, correlation);
    QFETCH(QString, percent);
    QFETCH(QString, factor);
    QFETCH(QString, frequency);
    QFETCH(int, y0);
    QFETCH(int, y1);
    QFETCH(QPoint, lineFrom);
    const RegressionAnalysis analysis = analyseRegression(bufferDrawnIn(records), kTested);
    const RegressionRow &row = pastWeek(analysis);
    QCOMPARE(QString::fromStdString(row.correlationText), correlation);
    QCOMPARE(QString::fromStdString(row.percentText), percent);
    QCOMPARE(QString::fromStdString(row.factorText), factor);
    QCOMPARE(QString::fromStdString(row.frequencyText), frequency);
    QCOMPARE(row.y0, y0);
    QCOMPARE(row.y1, y1);
    // The left end lies y1 - y0 below the base line: 161 + 125 + 77 = 363 for the newest draw
    // only.
    QCOMPARE(QPoint(row.lineFrom.x, row.lineFrom.y), lineFrom);
    QCOMPARE(row.lineTo, (Point{592, 161}));
}

void TestRecentAnalyses::exactZeroHasNoSign_data()
{
    // Drawn-in patterns symmetric about the middle of a period: their covariance is exactly 0.
    QTest::addColumn<QList<int>>("records");
    QTest::addColumn<int>("period");
    QTest::newRow("the middle draw of 7") << QList<int>{179} << 5;
    QTest::newRow("the 2nd and 6th of 7") << QList<int>{177, 181} << 5;
    QTest::newRow("the 2nd, 4th and 6th of 7") << QList<int>{177, 179, 181} << 5;
    QTest::newRow("the middle two of 182") << QList<int>{91, 92} << 1;
    QTest::newRow("the first and last of 21") << QList<int>{162, 182} << 4;
    QTest::newRow("the middle draw of 91") << QList<int>{137} << 2;
}

void TestRecentAnalyses::exactZeroHasNoSign()
{
    QFETCH(QList<int>, records);
    QFETCH(int, period);
    const RegressionAnalysis a = analyseRegression(bufferDrawnIn(records), kTested);
    const RegressionRow &row = a.rows[period - 1];
    QCOMPARE(row.correlationText, std::string("  0.0000"));
    QCOMPARE(row.percentText, std::string("{ 0.000%}"));
    QCOMPARE(row.factorText, std::string("   0.00"));
    // The sign bit is tested because -0.0 compares equal to 0.0 and yet would print with a minus.
    QVERIFY(!std::signbit(row.slope));
}

void TestRecentAnalyses::neverDrawnGivesFlatLines()
{
    const RegressionAnalysis a = analyseRegression(bufferDrawnIn({}), kTested);
    for (const RegressionRow &row : a.rows) {
        QCOMPARE(row.correlationText, std::string("  --.---"));
        QCOMPARE(row.percentText, std::string("{--.---%}"));
        QCOMPARE(row.factorText, std::string("   0.00"));
        QCOMPARE(row.frequencyText, std::string(" 0.00%"));
        QCOMPARE(row.lineFrom.y, row.baseLine);
    }
}

// 270·a and 270·e truncated as the true values: where one is a whole number, never one less
// (its double can come out just below it). The oracle sums the definitions in long double and
// takes a value within 1e-9 of a whole number as that number.
void TestRecentAnalyses::wholeLineHeightsAreNotTakenLow()
{
    // The built-in history, number 43, "Past 3 Weeks": 270·a is exactly 18.
    const RegressionAnalysis of43 = analyseRegression(m_buffer, 43);
    const RegressionRow &row43 = of43.rows[3];
    QCOMPARE(row43.y0, 18);
    QCOMPARE(QPoint(row43.lineFrom.x, row43.lineFrom.y), QPoint(531, 283));

    // Values that are not whole are truncated towards zero, as -77.14 to -77, so negative heights
    // are not rounded down.
    const auto truncated = [](long double v) {
        const long double nearest = std::nearbyint(v);
        return int(std::fabs(v - nearest) < 1e-9L ? nearest : std::trunc(v));
    };
    std::mt19937 random(43);
    int whole = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        const int p = trial % 2 ? 4 : 2; // 21 and 91 draws
        const int n = PeriodLength[p], s = PeriodStart[p];
        QList<int> records;
        // Each record of the period holds the number with a chance of one in four; records before
        // the period stay without it, as they must not affect the row.
        for (int i = s; i <= 182; ++i)
            if (random() % 4 == 0)
                records << i;
        const RegressionAnalysis analysis = analyseRegression(bufferDrawnIn(records), kTested);
        const RegressionRow &row = analysis.rows[std::size_t(p - 1)];
        long double meanY = 0, sxy = 0, sxx = 0;
        for (int j = 1; j <= n; ++j)
            meanY += records.contains(s - 1 + j) ? 1 : 0;
        meanY /= n;
        for (int j = 1; j <= n; ++j) {
            // Draw j of the period is record s - 1 + j, and the mean of 1 to n is (n + 1) / 2: 11
            // for 21 draws, 46 for 91.
            const long double dx = j - (n + 1) / 2.0L;
            sxy += dx * ((records.contains(s - 1 + j) ? 1 : 0) - meanY);
            sxx += dx * dx;
        }
        // The line's value at x = 0 is a, one step before the first draw, and e is its value at
        // the last draw, x = n.
        const long double a = meanY - sxy / sxx * (n + 1) / 2.0L, e = a + sxy / sxx * n;
        QCOMPARE(row.y0, truncated(270 * a));
        QCOMPARE(row.y1, truncated(270 * e));
        whole += std::fabs(270 * a - std::nearbyint(270 * a)) < 1e-9L;
    }
    QVERIFY(whole > 100); // the cases the doubles got wrong were tried
}

void TestRecentAnalyses::linesEndOnTheirBaseLines()
{
    const RegressionAnalysis a = analyseRegression(bufferDrawnIn({3, 90, 150, 170, 181}), kTested);
    // One base line for each row, 34 pixels apart, with the longest period at the bottom.
    const int bases[] = {297, 263, 229, 195, 161};
    for (int p = 0; p < 5; ++p) {
        QCOMPARE(a.rows[p].lineTo, (Point{592, bases[p]}));
        QCOMPARE(a.rows[p].lineFrom.y - a.rows[p].lineTo.y, a.rows[p].y1 - a.rows[p].y0);
    }
    QCOMPARE(a.rows[0].lineFrom.x, 48);
}

// The blocks do not overlap: they start at records 1, 92, 141, 162 and 176, and each row picks a
// record inside its own. The divisor is half the length of the period starting there, rounded
// down, not the size of the block: block 2 has 49 records but divides by 45, half of 91.
void TestRecentAnalyses::blockDivisors_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("divisor");
    QTest::newRow("block 1") << 1 << 50 << 91;
    QTest::newRow("block 2") << 2 << 100 << 45;
    QTest::newRow("block 3") << 3 << 150 << 21;
    QTest::newRow("block 4") << 4 << 170 << 10;
    QTest::newRow("block 5") << 5 << 180 << 3;
}

void TestRecentAnalyses::blockDivisors()
{
    QFETCH(int, block);
    QFETCH(int, record);
    QFETCH(int, divisor);
    EntryBuffer buffer;
    buffer.record(record) = run20(1); // number 1 drawn once, in this block alone
    const OverdueAnalysis a = analyseOverdue(buffer);
    // One appearance takes block / divisor off the rating, so a recent one weighs far more: 5/3 in
    // block 5 against 1/91 in block 1. Number 80 is never drawn and keeps the full 15 baselines.
    QCOMPARE(a.raw[1], 15 * OverdueAnalysis::kBaseline - double(block) / divisor);
    QCOMPARE(a.raw[80], 15 * OverdueAnalysis::kBaseline);
}

void TestRecentAnalyses::marksFollowTheTestedNumber()
{
    const EntryBuffer buffer = bufferOf(run20(1));
    // A mark is matched to its number by the top of its row. Black is none of the expected
    // colours, so a number without marks fails the comparison.
    const auto colourOf = [](const PatternPicture &p, int number) {
        for (const auto &m : p.marks)
            if (m.top == patternRowTop(number))
                return m.colour;
        return palette::black;
    };
    const PatternPicture before = analysePatterns(buffer, 3);
    // 182 draws of 20 numbers make 3640 marks, three pixels apart from draw to draw: 48 + 181 · 3
    // = 591 is the last x.
    QCOMPARE(before.marks.size(), std::size_t(3640));
    QCOMPARE(colourOf(before, 3), palette::yellow);
    QCOMPARE(colourOf(before, 9), palette::purple);
    // The same buffer is analysed again with another tested number, so only that choice can move
    // the yellow from 3 to 9.
    const PatternPicture after = analysePatterns(buffer, 9);
    QCOMPARE(colourOf(after, 3), palette::purple);
    QCOMPARE(colourOf(after, 9), palette::yellow);
    QCOMPARE(after.marks.front().x, 48);
    QCOMPARE(after.marks.back().x, 591);
    QCOMPARE(patternRowTop(80), 344);
}

QTEST_GUILESS_MAIN(TestRecentAnalyses)
#include "tst_recent_analyses.moc"
