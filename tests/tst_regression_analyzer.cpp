#include "fixtures.h"
#include "shell_fixture.h"

#include "analysis/palette.h"
#include "shell/ids.h"
#include "views/regression_analyzer.h"

#include <QTest>

#include <cmath>

using namespace vl;
using namespace vl::test;

namespace {

constexpr int kTested = 5;

// The tested number drawn exactly in the given `EntryBuffer` records.
EntryBuffer drawnIn(const QList<int> &records)
{
    EntryBuffer buffer = bufferOf(run20(21));
    for (int i : records)
        buffer.record(i) = run20(1);
    return buffer;
}

const RegressionRow &pastWeek(const RegressionAnalysis &a) { return a.rows[4]; }

} // namespace

class TestRegressionAnalyzer : public QObject
{
    Q_OBJECT

private slots:
    void pastWeekRow_data();
    void pastWeekRow();
    void exactZeroHasNoSign_data();
    void exactZeroHasNoSign();
    void neverDrawnGivesFlatLines();
    void linesEndOnTheirBaseLines();
    void paintWritesTheRows();
    void numberCommandRepaintsTheOpenWindow();
};

void TestRegressionAnalyzer::pastWeekRow_data()
{
    QTest::addColumn<QList<int>>("records");
    QTest::addColumn<QString>("correlation");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<int>("y0");
    QTest::addColumn<int>("y1");
    QTest::addColumn<QPoint>("lineFrom");
    QTest::newRow("only the newest") << QList<int>{182} << "  0.6124" << "{37.500%}" << " 107.14" << "14.29%"
                                     << -77 << 125 << QPoint(573, 363);
    QTest::newRow("only the oldest") << QList<int>{176} << " -0.6124" << "{37.500%}" << "-107.14" << "14.29%"
                                     << 154 << -48 << QPoint(573, -41);
    QTest::newRow("all seven") << QList<int>{176, 177, 178, 179, 180, 181, 182} << "  --.---" << "{--.---%}"
                               << "   0.00" << "100.00%" << 270 << 270 << QPoint(573, 161);
}

void TestRegressionAnalyzer::pastWeekRow()
{
    QFETCH(QList<int>, records);
    QFETCH(QString, correlation);
    QFETCH(QString, percent);
    QFETCH(QString, factor);
    QFETCH(QString, frequency);
    QFETCH(int, y0);
    QFETCH(int, y1);
    QFETCH(QPoint, lineFrom);
    const RegressionAnalysis analysis = analyseRegression(drawnIn(records), kTested);
    const RegressionRow &row = pastWeek(analysis);
    QCOMPARE(QString::fromStdString(row.correlationText), correlation);
    QCOMPARE(QString::fromStdString(row.percentText), percent);
    QCOMPARE(QString::fromStdString(row.factorText), factor);
    QCOMPARE(QString::fromStdString(row.frequencyText), frequency);
    QCOMPARE(row.y0, y0);
    QCOMPARE(row.y1, y1);
    QCOMPARE(QPoint(row.lineFrom.x, row.lineFrom.y), lineFrom);
    QCOMPARE(row.lineTo, (platform::Point{592, 161}));
}

void TestRegressionAnalyzer::exactZeroHasNoSign_data()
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

void TestRegressionAnalyzer::exactZeroHasNoSign()
{
    QFETCH(QList<int>, records);
    QFETCH(int, period);
    const RegressionAnalysis a = analyseRegression(drawnIn(records), kTested);
    const RegressionRow &row = a.rows[period - 1];
    QCOMPARE(row.correlationText, std::string("  0.0000"));
    QCOMPARE(row.percentText, std::string("{ 0.000%}"));
    QCOMPARE(row.factorText, std::string("   0.00"));
    QVERIFY(!std::signbit(row.slope));
}

void TestRegressionAnalyzer::neverDrawnGivesFlatLines()
{
    const RegressionAnalysis a = analyseRegression(drawnIn({}), kTested);
    for (const RegressionRow &row : a.rows) {
        QCOMPARE(row.correlationText, std::string("  --.---"));
        QCOMPARE(row.percentText, std::string("{--.---%}"));
        QCOMPARE(row.factorText, std::string("   0.00"));
        QCOMPARE(row.frequencyText, std::string(" 0.00%"));
        QCOMPARE(row.lineFrom.y, row.baseLine);
    }
}

void TestRegressionAnalyzer::linesEndOnTheirBaseLines()
{
    const RegressionAnalysis a = analyseRegression(drawnIn({3, 90, 150, 170, 181}), kTested);
    const int bases[] = {297, 263, 229, 195, 161};
    for (int p = 0; p < 5; ++p) {
        QCOMPARE(a.rows[p].lineTo, (platform::Point{592, bases[p]}));
        QCOMPARE(a.rows[p].lineFrom.y - a.rows[p].lineTo.y, a.rows[p].y1 - a.rows[p].y0);
    }
    QCOMPARE(a.rows[0].lineFrom.x, 48);
}

void TestRegressionAnalyzer::paintWritesTheRows()
{
    platform::RecordingSurface s;
    paintRegressionAnalyzer(s, analyseRegression(drawnIn({182}), kTested));
    const auto &texts = s.texts();
    const auto at = [&](int x, int y) {
        for (const auto &t : texts)
            if (t.at == platform::Point{x, y})
                return t;
        return platform::RecordingSurface::Text{};
    };
    QCOMPARE(at(310, 78).text, std::string("  0.6124"));
    QCOMPARE(at(310, 78).colour, gfx::magenta);
    QCOMPARE(at(370, 78).text, std::string("{37.500%}"));
    QCOMPARE(at(205, 78).text, std::string(" 107.14"));
    QCOMPARE(at(510, 78).text, std::string("14.29%"));
    QCOMPARE(at(570, 18).text, std::string("{25.00%}"));
    QCOMPARE(at(10, 18).colour, gfx::blue);
    QCOMPARE(at(610, 3).text, std::string(" 5"));
    QCOMPARE(at(610, 3).colour, gfx::yellow);
    // One drawing line, at the newest draw.
    const auto drawings = linesAtX(s, 592, {platform::PenStyle::Solid, 2, gfx::purple});
    QCOMPARE(drawings.size(), std::size_t(1));
    QCOMPARE(drawings[0].to, (platform::Point{592, 95}));
    const auto weekLine = linesAtX(s, 573, {platform::PenStyle::Solid, 3, gfx::magenta});
    QCOMPARE(weekLine.at(0).from, (platform::Point{573, 363}));
}

void TestRegressionAnalyzer::numberCommandRepaintsTheOpenWindow()
{
    ShellFixture run;
    run.click(button::kRegressionAnalyses);
    AnalyzerWindow &window = run.top();
    const QImage before = window.backingImage();
    QVERIFY(run.choose(command::testedNumber(17)));
    QCOMPARE(run.state().TestedNumber, 17);
    const QImage invalidated = window.backingImage();
    QVERIFY(invalidated != before);
    window.repaintAll(); // a full paint request draws the same picture
    QCOMPARE(window.backingImage(), invalidated);
    run.click(button::kNumberUp);
    QCOMPARE(run.state().TestedNumber, 18);
    run.state().TestedNumber = 80;
    run.click(button::kNumberUp);
    QCOMPARE(run.state().TestedNumber, 1);
    run.click(button::kNumberDown);
    QCOMPARE(run.state().TestedNumber, 80);
    for (int i = 0; i < 80; ++i)
        run.click(button::kNumberDown);
    QCOMPARE(run.state().TestedNumber, 80);
    run.click(button::kExitFeature);
    run.click(button::kSkippingHabitTable);
    QCOMPARE(run.state().TestedNumber, 80); // the next window shows the same number
}

QTEST_MAIN(TestRegressionAnalyzer)
#include "tst_regression_analyzer.moc"
