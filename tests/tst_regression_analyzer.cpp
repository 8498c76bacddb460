/*
 * Checks the regression window in two ways: by painting an analysis onto a recording surface and
 * looking up texts and lines at fixed points, and by running the shell and following the tested
 * number through menu command, buttons and a change of window. The number lives in the shared
 * program state, which is why a window opened later shows it too.
 */
#include "recording_fixtures.h"
#include "shell_fixture.h"

#include "layout/palette.h"
#include "shell/ids.h"
#include "views/regression_analyzer.h"

#include <QTest>

using namespace vl;
using namespace vl::test;

class TestRegressionAnalyzer : public QObject
{
    Q_OBJECT

private slots:
    void paintWritesTheRows();
    void numberCommandRepaintsTheOpenWindow();
};

void TestRegressionAnalyzer::paintWritesTheRows()
{
    platform::RecordingSurface s;
    paintRegressionAnalyzer(s, analyseRegression(bufferDrawnIn({182}), 5));
    const auto &texts = s.texts();
    // Returns the first text written at exactly this point, or an empty one if there is none, so a
    // misplaced text shows up as a failed comparison.
    const auto at = [&](int x, int y) {
        for (const auto &t : texts)
            if (t.at == platform::Point{x, y})
                return t;
        return platform::RecordingSurface::Text{};
    };
    // The figures can be checked by hand: 0.6124 squared is about 0.375, shown as 37.500%, and one
    // draw in seven gives 14.29%.
    QCOMPARE(at(310, 78).text, std::string("  0.6124"));
    QCOMPARE(at(310, 78).colour, palette::magenta);
    QCOMPARE(at(370, 78).text, std::string("{37.500%}"));
    QCOMPARE(at(205, 78).text, std::string(" 107.14"));
    QCOMPARE(at(510, 78).text, std::string("14.29%"));
    QCOMPARE(at(570, 18).text, std::string("{25.00%}"));
    QCOMPARE(at(10, 18).colour, palette::blue);
    QCOMPARE(at(610, 3).text, std::string(" 5"));
    QCOMPARE(at(610, 3).colour, palette::yellow);
    // One drawing line, at the newest draw.
    const auto drawings = linesAtX(s, 592, {platform::PenStyle::Solid, 2, palette::purple});
    QCOMPARE(drawings.size(), std::size_t(1));
    QCOMPARE(drawings[0].to, (platform::Point{592, 95}));
    const auto weekLine = linesAtX(s, 573, {platform::PenStyle::Solid, 3, palette::magenta});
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
    // Set directly to reach the upper end; one step up must wrap to 1, and one step down from
    // there back to 80.
    run.state().TestedNumber = 80;
    run.click(button::kNumberUp);
    QCOMPARE(run.state().TestedNumber, 1);
    run.click(button::kNumberDown);
    QCOMPARE(run.state().TestedNumber, 80);
    // Eighty steps down are one full circle, 80 to 1 and round to 80 again.
    for (int i = 0; i < 80; ++i)
        run.click(button::kNumberDown);
    QCOMPARE(run.state().TestedNumber, 80);
    run.click(button::kExitFeature);
    run.click(button::kSkippingHabitTable);
    QCOMPARE(run.state().TestedNumber, 80); // the next window shows the same number
}

QTEST_MAIN(TestRegressionAnalyzer)
#include "tst_regression_analyzer.moc"
