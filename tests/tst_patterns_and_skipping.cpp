#include "fixtures.h"
#include "shell_fixture.h"

#include "analysis/palette.h"
#include "platform/image_surface.h"
#include "shell/analyzer_window.h"
#include "shell/ids.h"
#include "views/patterns.h"
#include "views/skipping_habit.h"

#include <QTest>

using namespace vl;
using namespace vl::test;

namespace {

// An archive of `count` draws with the tested number exactly in the given draws.
DrawArchive archiveWith(int count, const QList<int> &drawnIn)
{
    std::vector<DrawRecord> draws(count, run20(21));
    for (int d : drawnIn)
        draws[d] = run20(1);
    return *DrawArchive::fromDraws(draws);
}

std::map<int, int> nonZero(const GapHistogram &h)
{
    std::map<int, int> cells;
    for (int g = 0; g < 100; ++g)
        if (h.count[g])
            cells[g] = h.count[g];
    return cells;
}

} // namespace

using Cells = std::map<int, int>;
Q_DECLARE_METATYPE(Cells)

class TestPatternsAndSkipping : public QObject
{
    Q_OBJECT

private slots:
    void patternRows_data();
    void patternRows();
    void clickAnywhereAcrossTheRow();
    void testedNumberText();
    void marksFollowTheTestedNumber();
    void emptyPositionIsMarkedRed();
    void gaps_data();
    void gaps();
    void drawCountOfTheWholeArchive();
    void tableRedrawsThroughItsCommand();
    void longCountsLeaveNothingBehind();
    void gridCornersAreClosed();
};

void TestPatternsAndSkipping::patternRows_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("number"); // 0: ignored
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
    run.state().TestedNumber = 33;
    run.click(button::kPatterns);
    QTest::mouseClick(run.top().clientArea(), Qt::LeftButton, {}, QPoint(300, y));
    QCOMPARE(run.state().TestedNumber, number ? number : 33);
    // A refused click leaves nothing pending: the next pattern pass keeps the number.
    platform::Window::sendCommand(run.mainWindow(), command::kRedrawPattern);
    QCOMPARE(run.state().TestedNumber, number ? number : 33);
}

void TestPatternsAndSkipping::clickAnywhereAcrossTheRow()
{
    ShellFixture run;
    run.state().TimePeriod = 3;
    run.click(button::kPatterns);
    QCOMPARE(run.state().TimePeriod, 1);
    QTest::mouseClick(run.top().clientArea(), Qt::LeftButton, {}, QPoint(2, 4 * 5 + 24));
    QCOMPARE(run.state().TestedNumber, 5);
}

void TestPatternsAndSkipping::testedNumberText()
{
    const EntryBuffer buffer = bufferOf(run20(1));
    QCOMPARE(analysePatterns(buffer, 7).testedText, std::string(" 7 "));
    QCOMPARE(analysePatterns(buffer, 42).testedText, std::string("42 "));
    platform::RecordingSurface s;
    paintPattern(s, analysePatterns(buffer, 42));
    QCOMPARE(s.textsAt(604, 7), std::vector<std::string>{"42 "});
}

void TestPatternsAndSkipping::marksFollowTheTestedNumber()
{
    const EntryBuffer buffer = bufferOf(run20(1));
    const auto colourOf = [](const PatternPicture &p, int number) {
        for (const auto &m : p.marks)
            if (m.top == PatternPicture::rowTop(number))
                return m.colour;
        return gfx::black;
    };
    const PatternPicture before = analysePatterns(buffer, 3);
    QCOMPARE(before.marks.size(), std::size_t(3640));
    QCOMPARE(colourOf(before, 3), gfx::yellow);
    QCOMPARE(colourOf(before, 9), gfx::purple);
    const PatternPicture after = analysePatterns(buffer, 9);
    QCOMPARE(colourOf(after, 3), gfx::purple);
    QCOMPARE(colourOf(after, 9), gfx::yellow);
    QCOMPARE(after.marks.front().x, 48);
    QCOMPARE(after.marks.back().x, 591);
    QCOMPARE(PatternPicture::rowTop(80), 344);
}

void TestPatternsAndSkipping::emptyPositionIsMarkedRed()
{
    EntryBuffer buffer = bufferOf(run20(1));
    buffer.record(40)[5] = 0;
    buffer.record(120)[0] = 0;
    const PatternPicture p = analysePatterns(buffer, 1);
    QCOMPARE(p.lastEmptyRecord, 120);
    platform::RecordingSurface s;
    paintPattern(s, p);
    QCOMPARE(s.textsAt(1, 50), (std::vector<std::string>{"   40", "  120"}));
    int red = 0;
    for (const auto &l : s.lines())
        if (l.pen.colour == gfx::red) {
            ++red;
            QCOMPARE(l.from.y, 24);
        }
    QCOMPARE(red, 2);
}

void TestPatternsAndSkipping::gaps_data()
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
    QTest::newRow("absent from the week") << QList<int>{300, 385} << 5 << Cells{{14, 1}};
    QTest::newRow("gap measured to before the period") << QList<int>{380, 395} << 5 << Cells{{14, 1}, {4, 1}};
    QTest::newRow("first appearance measured from the start") << QList<int>{50} << 6 << Cells{{50, 1}, {99, 1}};
    QTest::newRow("gap of 98") << QList<int>{300, 399} << 1 << Cells{{98, 1}, {99, 1}};
    QTest::newRow("gap of 99 goes to the last cell") << QList<int>{299, 399} << 1 << Cells{{99, 2}};
}

void TestPatternsAndSkipping::gaps()
{
    QFETCH(QList<int>, drawnIn);
    QFETCH(int, period);
    QFETCH(Cells, cells);
    QCOMPARE(nonZero(analyseGaps(archiveWith(400, drawnIn), 1, period)), cells);
}

void TestPatternsAndSkipping::drawCountOfTheWholeArchive()
{
    const GapHistogram all = analyseGaps(archiveWith(400, {5}), 1, 6);
    platform::RecordingSurface s;
    paintSkippingTable(s, all);
    QCOMPARE(s.textsAt(200, 7), (std::vector<std::string>{"          ", "400"}));
    QCOMPARE(s.textsAt(240, 7), std::vector<std::string>{"  Draws since November 8, 1992"});
    QCOMPARE(s.textsAt(610, 7), std::vector<std::string>{" 1  "});
    platform::RecordingSurface week;
    paintSkippingTable(week, analyseGaps(archiveWith(400, {5}), 1, 5));
    QCOMPARE(week.textsAt(200, 7), std::vector<std::string>{"          "}); // blanks the count
    QCOMPARE(week.textsAt(240, 7)[0].size(), std::size_t(39));
}

void TestPatternsAndSkipping::tableRedrawsThroughItsCommand()
{
    ShellFixture run;
    run.click(button::kSkippingHabitTable);
    AnalyzerWindow &table = run.top();
    const QImage before = table.backingImage();
    // A cell that drops to 0 is cleared by its silver box: after moving to a number with
    // other gaps, the picture equals a fresh paint of the new number.
    QVERIFY(run.choose(command::testedNumber(80)));
    QCOMPARE(run.state().TestedNumber, 80);
    const QImage redrawn = table.backingImage();
    QVERIFY(redrawn != before);
    table.repaintAll();
    QCOMPARE(table.backingImage(), redrawn);
    // Period 6 writes the draw count; leaving it blanks the count again.
    QVERIFY(run.choose(command::timePeriod(6)));
    QVERIFY(run.choose(command::timePeriod(5)));
    const QImage week = table.backingImage();
    table.repaintAll();
    QCOMPARE(table.backingImage(), week);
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
    run.state().archive = archiveWith(20000, QList<int>(drawnIn.begin(), drawnIn.end()));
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
        QVERIFY(run.choose(command::timePeriod(6)));
    }
}

void TestPatternsAndSkipping::gridCornersAreClosed()
{
    QImage image(638, 440, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        platform::ImageSurface s(image);
        paintSkippingGrid(s);
    }
    const QRgb red = qRgb(gfx::red.r, gfx::red.g, gfx::red.b);
    for (const QPoint corner : {QPoint(96, 30), QPoint(541, 30), QPoint(96, 365), QPoint(541, 365)})
        QVERIFY2(image.pixel(corner) == red, qPrintable(QStringLiteral("(%1,%2)").arg(corner.x()).arg(corner.y())));
    QVERIFY(image.pixel(95, 30) != red && image.pixel(542, 365) != red); // and no further
}

QTEST_MAIN(TestPatternsAndSkipping)
#include "tst_patterns_and_skipping.moc"
