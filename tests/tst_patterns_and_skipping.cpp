/*
 * Checks the pattern window and the skipping table at two levels. Some tests call the analysis and
 * paint functions directly and inspect a recorded surface or an image; the others drive a
 * ShellFixture with clicks and commands, then read its shared state or the window's backing image.
 * The redraw tests compare a window changed by commands with the same window after repaintAll, so
 * a leftover from the earlier state shows up as a difference.
 */
#include "recording_fixtures.h"
#include "shell_fixture.h"

#include "layout/palette.h"
#include "platform/image_surface.h"
#include "shell/analyzer_window.h"
#include "shell/ids.h"
#include "views/patterns.h"
#include "views/skipping_habit.h"

#include <QTest>

using namespace vl;
using namespace vl::test;

class TestPatternsAndSkipping : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this first and then runs patternRows once for each row it adds.
    void patternRows_data();
    void patternRows();
    void clickAnywhereAcrossTheRow();
    void testedNumberText();
    void emptyPositionIsMarkedRed();
    void drawCountOfTheWholeArchive();
    void tableRedrawsThroughItsCommand();
    void longCountsLeaveNothingBehind();
    void gridCornersAreClosed();
};

void TestPatternsAndSkipping::patternRows_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("number"); // 0: ignored
    // Rows are 4 pixels high and number n starts at 4n + 24. So 28 to 31 give 1, 32 gives 2, and
    // 347 gives (347 - 24) / 4 = 80; 27 and 348 lie just outside.
    QTest::newRow("y 28") << 28 << 1;
    QTest::newRow("y 31") << 31 << 1;
    QTest::newRow("y 32") << 32 << 2;
    QTest::newRow("y 347") << 347 << 80;
    QTest::newRow("y 27") << 27 << 0;
    QTest::newRow("y 348") << 348 << 0;
}

void TestPatternsAndSkipping::patternRows()
{
    QFETCH(int, y);
    QFETCH(int, number);
    ShellFixture run;
    // No row of the data selects 33, so a click that is ignored can be told from one that is
    // taken.
    run.state().TestedNumber = 33;
    run.click(button::kPatterns);
    QTest::mouseClick(run.top().clientArea(), Qt::LeftButton, {}, QPoint(300, y));
    QCOMPARE(run.state().TestedNumber, number ? number : 33);
    // A refused click leaves nothing pending: the next pattern pass keeps the number.
    AnalyzerWindow::sendCommand(run.mainWindow(), command::kRedrawPattern);
    QCOMPARE(run.state().TestedNumber, number ? number : 33);
}

void TestPatternsAndSkipping::clickAnywhereAcrossTheRow()
{
    ShellFixture run;
    run.state().TimePeriod = 3;
    run.click(button::kPatterns);
    // Opening the pattern window sets the period back to 1, whatever was chosen before.
    QCOMPARE(run.state().TimePeriod, 1);
    // y is 44, the first pixel row of number 5; x = 2 shows that the far left edge counts too.
    QTest::mouseClick(run.top().clientArea(), Qt::LeftButton, {}, QPoint(2, 4 * 5 + 24));
    QCOMPARE(run.state().TestedNumber, 5);
}

void TestPatternsAndSkipping::testedNumberText()
{
    const EntryBuffer buffer = bufferOf(run20(1));
    // The number is padded to two places and followed by a blank, so the text has three characters
    // for one digit or two.
    QCOMPARE(analysePatterns(buffer, 7).testedText, std::string(" 7 "));
    QCOMPARE(analysePatterns(buffer, 42).testedText, std::string("42 "));
    platform::RecordingSurface s;
    paintPattern(s, analysePatterns(buffer, 42));
    QCOMPARE(s.textsAt(604, 7), std::vector<std::string>{"42 "});
}

void TestPatternsAndSkipping::emptyPositionIsMarkedRed()
{
    EntryBuffer buffer = bufferOf(run20(1));
    // A zero in a record is an empty position. The two lie in different records and at different
    // places in them, so that each must be found on its own.
    buffer.record(40)[5] = 0;
    buffer.record(120)[0] = 0;
    const PatternPicture p = analysePatterns(buffer, 1);
    QCOMPARE(p.lastEmptyRecord, 120);
    platform::RecordingSurface s;
    paintPattern(s, p);
    // Both record numbers are written at the same point, in ascending order, each five characters
    // wide; the later one covers the earlier, and 120 is what stays visible.
    QCOMPARE(s.textsAt(1, 50), (std::vector<std::string>{"   40", "  120"}));
    int red = 0;
    for (const auto &l : s.lines())
        if (l.pen.colour == palette::red) {
            ++red;
            QCOMPARE(l.from.y, 24);
        }
    QCOMPARE(red, 2);
}

void TestPatternsAndSkipping::drawCountOfTheWholeArchive()
{
    const GapHistogram all = analyseGaps(archiveDrawnIn(400, {5}), 1, 6);
    platform::RecordingSurface s;
    paintSkippingTable(s, all);
    // The blanks come first and wipe the old count, then the count is written over them. Period 5
    // writes the blanks alone.
    QCOMPARE(s.textsAt(200, 7), (std::vector<std::string>{"          ", "400"}));
    QCOMPARE(s.textsAt(240, 7), std::vector<std::string>{"  Draws since November 8, 1992"});
    QCOMPARE(s.textsAt(610, 7), std::vector<std::string>{" 1  "});
    platform::RecordingSurface week;
    paintSkippingTable(week, analyseGaps(archiveDrawnIn(400, {5}), 1, 5));
    QCOMPARE(week.textsAt(200, 7), std::vector<std::string>{"          "}); // blanks the count
    // The text for period 6 has 30 characters; this one has 39 and so reaches past its end.
    QCOMPARE(week.textsAt(240, 7)[0].size(), std::size_t(39));
}

void TestPatternsAndSkipping::tableRedrawsThroughItsCommand()
{
    ShellFixture run;
    run.click(button::kSkippingHabitTable);
    AnalyzerWindow &table = run.top();
    // QImage shares its pixels until one side writes, so this copy keeps the old picture while the
    // table draws on.
    const QImage before = table.backingImage();
    // A cell that drops to 0 is cleared by its silver box: after moving to a number with
    // other gaps, the picture equals a fresh paint of the new number.
    QVERIFY(run.choose(command::testedNumber(80)));
    QCOMPARE(run.state().TestedNumber, 80);
    const QImage redrawn = table.backingImage();
    // Without a visible change, the comparison with a fresh paint would prove nothing about
    // clearing.
    QVERIFY(redrawn != before);
    table.repaintAll();
    QCOMPARE(table.backingImage(), redrawn);
    // Period 6 writes the draw count; leaving it blanks the count again.
    QVERIFY(run.choose(command::timePeriod(6)));
    QVERIFY(run.choose(command::timePeriod(5)));
    const QImage week = table.backingImage();
    table.repaintAll();
    QCOMPARE(table.backingImage(), week);
    // Stepping up from 80 wraps round to 1.
    run.click(button::kNumberUp);
    QCOMPARE(run.state().TestedNumber, 1);
}

// Counts of four and five digits, then short ones: the window must look as a fresh paint of
// the new state does, with no piece of an old digit left.
void TestPatternsAndSkipping::longCountsLeaveNothingBehind()
{
    std::vector<int> drawnIn;
    for (int d = 0; d < 20000; ++d)
        if (d < 12000 || d % 2 == 0) // gaps of 0 (five digits), then of 1 (four digits)
            drawnIn.push_back(d);
    ShellFixture run;
    // The archive and the number are set before the click, so the table opens on them.
    run.state().archive = archiveDrawnIn(20000, QList<int>(drawnIn.begin(), drawnIn.end()));
    run.state().TestedNumber = 1;
    run.click(button::kSkippingHabitTable);
    AnalyzerWindow &table = run.top();
    QVERIFY(run.choose(command::timePeriod(6)));
    QVERIFY(analyseGaps(run.state().archive, 1, 6).count[0] >= 10000); // five digits
    for (int period : {1, 5}) {
        QVERIFY(run.choose(command::timePeriod(period)));
        const QImage changed = table.backingImage();
        table.repaintAll();
        QCOMPARE(table.backingImage(), changed);
        // Back to the whole archive, so that the next shorter period also starts from the
        // five-digit count.
        QVERIFY(run.choose(command::timePeriod(6)));
    }
}

void TestPatternsAndSkipping::gridCornersAreClosed()
{
    QImage image(638, 440, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the surface before the pixels are read.
        platform::ImageSurface s(image);
        paintSkippingGrid(s);
    }
    const QRgb red = qRgb(palette::red.r, palette::red.g, palette::red.b);
    // A solid line leaves its end point unpainted, so a frame drawn as lines could lack a corner
    // pixel; each of the four is looked at.
    for (const QPoint corner : {QPoint(96, 30), QPoint(541, 30), QPoint(96, 365), QPoint(541, 365)})
        QVERIFY2(image.pixel(corner) == red, qPrintable(QStringLiteral("(%1,%2)").arg(corner.x()).arg(corner.y())));
    QVERIFY(image.pixel(95, 30) != red && image.pixel(542, 365) != red); // and no further
}

// The shell tests click real widgets, which need the full QApplication that this macro creates.
QTEST_MAIN(TestPatternsAndSkipping)
#include "tst_patterns_and_skipping.moc"
