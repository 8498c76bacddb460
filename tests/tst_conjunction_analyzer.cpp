/*
 * Checks both halves of the conjunction view: how a click on the chart becomes the tested number,
 * and how the counts of numbers drawn together with it become bars. A click is first accepted or
 * refused into ConjunctionClickX; a separate step, run again when the window repaints, turns the
 * stored value into TestedNumber. The drawing tests fill an EntryBuffer, analyse it, paint the
 * analysis on a recording surface and then read back texts and lines by position and pen.
 */
#include "recording_fixtures.h"
#include "shell_fixture.h"

#include "layout/palette.h"
#include "shell/ids.h"
#include "views/conjunction_analyzer.h"

#include <QTest>

using namespace vl;
using namespace vl::test;
using platform::Pen;
using platform::PenStyle;

namespace {

// Bars are picked out of the recorded lines by this pen alone, so it has to equal the pen the
// painter draws them with.
const Pen kBar{PenStyle::Solid, 3, palette::navy};

// Gathers the texts at x 612 whatever their y, unlike textsAt, which needs the exact point.
// Comparing the whole vector therefore also proves that no second label stands in that column.
std::vector<std::string> labelledValues(const platform::RecordingSurface &s)
{
    std::vector<std::string> values;
    for (const auto &t : s.texts())
        if (t.at.x == 612)
            values.push_back(t.text);
    return values;
}

} // namespace

class TestConjunctionAnalyzer : public QObject
{
    Q_OBJECT

private slots:
    void clickBounds_data();
    void clickBounds();
    void storedClickSurvivesAPeriodChange();
    void drawnOnce();
    void notDrawn();
    void equalOtherCountsKeepAFiniteScale();
};

// Columns are 7 pixels wide from x 44, so the number is (x - 44) / 7 + 1 in whole numbers: 50
// gives 1, 51 gives 2, 603 gives 80. Both ends of x 44 to 603 and of y 31 to 392 are accepted.
void TestConjunctionAnalyzer::clickBounds_data()
{
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("number");
    QTest::newRow("x 44") << QPoint(44, 200) << true << 1;
    QTest::newRow("x 50") << QPoint(50, 200) << true << 1;
    QTest::newRow("x 51") << QPoint(51, 200) << true << 2;
    QTest::newRow("x 603") << QPoint(603, 200) << true << 80;
    QTest::newRow("y 31") << QPoint(100, 31) << true << 9;
    QTest::newRow("y 392") << QPoint(100, 392) << true << 9;
    // Refused clicks must end with the preset 33, not with 9, which the earlier click at x 100
    // would choose.
    QTest::newRow("x 43") << QPoint(43, 200) << false << 33;
    QTest::newRow("x 604") << QPoint(604, 200) << false << 33;
    QTest::newRow("y 30") << QPoint(100, 30) << false << 33;
    QTest::newRow("y 393") << QPoint(100, 393) << false << 33;
}

void TestConjunctionAnalyzer::clickBounds()
{
    QFETCH(QPoint, click);
    QFETCH(bool, accepted);
    QFETCH(int, number);
    SharedState state(*DrawArchive::fromDraws(std::vector<DrawRecord>(182, run20(1))));
    state.TestedNumber = 33;
    state.ConjunctionClickX = 100; // an earlier click, cleared by a refused one
    QCOMPARE(acceptConjunctionClick(state, click.x(), click.y()), accepted);
    QCOMPARE(state.ConjunctionClickX, accepted ? click.x() : kNoConjunctionClick);
    if (!accepted)
        state.TestedNumber = 33;
    // With no click stored this must leave the number alone, which is why 33 was put back just
    // before.
    applyConjunctionClick(state);
    QCOMPARE(state.TestedNumber, number);
}

void TestConjunctionAnalyzer::storedClickSurvivesAPeriodChange()
{
    ShellFixture run;
    run.state().TestedNumber = 3;
    run.click(button::kConjunctionAnalyses);
    AnalyzerWindow &window = run.top();
    QCOMPARE(run.state().ConjunctionClickX, kNoConjunctionClick);
    // 7 * 17 + 40 is 159, inside the column of number 17, which covers x 156 to 162.
    QTest::mouseClick(window.clientArea(), Qt::LeftButton, {}, QPoint(7 * 17 + 40, 200));
    QCOMPARE(run.state().TestedNumber, 17);
    run.state().TestedNumber = 50; // the stored click chooses 17 again at the next paint
    run.click(button::period(4));
    QCOMPARE(run.state().TimePeriod, 4);
    QCOMPARE(run.state().TestedNumber, 17);
    // A refused click clears the stored one and redraws nothing.
    const QImage shown = window.backingImage();
    // x 20 lies left of the first column.
    QTest::mouseClick(window.clientArea(), Qt::LeftButton, {}, QPoint(20, 200));
    QCOMPARE(run.state().ConjunctionClickX, kNoConjunctionClick);
    QCOMPARE(window.backingImage(), shown);
}

void TestConjunctionAnalyzer::drawnOnce()
{
    // The filling run lacks 7, so record 150 is the one draw that counts: its other 19 numbers get
    // 1, the rest 0.
    EntryBuffer buffer = bufferOf(run20(21));
    buffer.record(150) = run20(1); // 1..20, with the tested number 7
    const ConjunctionAnalysis a = analyseConjunction(buffer, 7, 1);
    QCOMPARE(a.drawn, 1);
    QCOMPARE(a.high, 1);
    QCOMPARE(a.low, 0);
    // The plot height of 317 pixels is divided by high - low, here 1 - 0.
    QCOMPARE(a.scale.pixelsPerCount, 317.0);
    platform::RecordingSurface s;
    paintConjunctionAnalyzer(s, a);
    QCOMPARE(s.textsAt(560, 3), std::vector<std::string>{"Time"});
    QCOMPARE(s.textsAt(528, 3), std::vector<std::string>{"  1"});
    int tall = 0;
    for (const Line &l : s.lines())
        if (l.pen == kBar)
            tall += l.to.y == 355 - 317;
    // The 20 numbers of record 150 less the tested 7 itself.
    QCOMPARE(tall, 19);
    QVERIFY(linesAtX(s, ConjunctionAnalysis::barX(7), kBar).empty()); // its own column has no bar
    const auto labels = s.texts();
    const auto own = std::find_if(labels.begin(), labels.end(), [](const auto &t) {
        return t.at == platform::Point{7 * 7 + 36, 376};
    });
    QCOMPARE(own->colour, palette::yellow);
    QCOMPARE(own->text, std::string("7"));
}

void TestConjunctionAnalyzer::notDrawn()
{
    const ConjunctionAnalysis a = analyseConjunction(bufferOf(run20(21)), 7, 1);
    QCOMPARE(a.drawn, 0);
    // Every count is 0, so there is no range to divide by; the scale stays at the value it has for
    // a range of 1.
    QCOMPARE(a.scale.pixelsPerCount, 317.0);
    platform::RecordingSurface s;
    paintConjunctionAnalyzer(s, a);
    QCOMPARE(s.textsAt(560, 3), std::vector<std::string>{"Times"});
    QCOMPARE(labelledValues(s), std::vector<std::string>{"  1"});
    QCOMPARE(s.textsAt(8, 348), std::vector<std::string>{"  0"});
    QCOMPARE(s.textsAt(612, 347 - 317), std::vector<std::string>{"  1"});
    for (const Line &l : s.lines())
        if (l.pen == kBar)
            QCOMPARE(l.to.y, 356);
    for (const Line &l : s.lines())
        QVERIFY(l.pen.style != PenStyle::Dotted);
}

void TestConjunctionAnalyzer::equalOtherCountsKeepAFiniteScale()
{
    // 79 draws with 80, in which each of 1..79 comes 19 times; the other draws lack 80.
    EntryBuffer buffer = bufferOf(run20(1));
    // Draw j takes 19 numbers from j + 1 on, going from 79 round to 1: j = 78 gives 79 and then 1
    // to 18. The 79 draws fill records 104 to 182.
    for (int j = 0; j < 79; ++j) {
        DrawRecord r{};
        for (int m = 0; m < 19; ++m)
            r[m] = std::uint8_t((j + m) % 79 + 1);
        r[19] = 80;
        std::sort(r.begin(), r.end());
        buffer.record(104 + j) = r;
    }
    const ConjunctionAnalysis a = analyseConjunction(buffer, 80, 1);
    QCOMPARE(a.drawn, 79);
    // The tested number's own count of 79 is left out of high and low; otherwise they would differ
    // here.
    QCOMPARE(a.high, 19);
    QCOMPARE(a.low, 19);
    QCOMPARE(a.scale.pixelsPerCount, 317.0);
    platform::RecordingSurface s;
    paintConjunctionAnalyzer(s, a);
    // A count equal to the lowest has no height, so its bar ends at y 356, as in notDrawn.
    for (const Line &l : s.lines())
        if (l.pen == kBar)
            QCOMPARE(l.to.y, 356);
}

QTEST_MAIN(TestConjunctionAnalyzer)
#include "tst_conjunction_analyzer.moc"
