/*
 * Paints the frequency analysis of a period and checks the ruler, bars and guide lines. Four of
 * the checks work on a RecordingSurface, whose lines are told apart by pen and position; one
 * paints into a QImage to see which pixel rows are really covered. The history is loaded once into
 * m_buffer, which the tests only read. Vertical positions are measured from the base row y = 355,
 * where the lowest count stands.
 */
#include "recording_fixtures.h"

#include "archive/builtin_history.h"
#include "layout/palette.h"
#include "platform/image_surface.h"
#include "texts/number_text.h"
#include "views/frequency_analyzer.h"

#include <QTest>

using namespace vl;
using namespace vl::test;
using platform::Pen;
using platform::PenStyle;

class TestFrequencyAnalyzer : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test; a test that changed the buffer would affect those after it.
    void initTestCase() { LoadEntryBuffer(builtinHistory(), m_buffer); }
    void rulerOfEachPeriod_data();
    void rulerOfEachPeriod();
    void sixMonthBars();
    void barsStandOnTheBaseLine();
    void equalCountsPaintStubs();

private:
    EntryBuffer m_buffer;
};

// The ruler of each period of the built-in history, whose counts run from `low` to `high`.
void TestFrequencyAnalyzer::rulerOfEachPeriod_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("low");
    QTest::addColumn<QList<int>>("tickHeights"); // first and last
    QTest::addColumn<QList<int>>("labels");      // the labelled ruler values, first and last, and how many
    // 61 - 34 = 27 counts at 12 pixels each make 324, the height of the top tick. Every second
    // value is labelled, 36, 38 up to 60, which makes 13. In the other rows the height per count
    // is also whole, as 4 counts of 82 pixels make 328, and each value is labelled.
    QTest::newRow("6 Months") << 1 << 61 << 34 << QList<int>{12, 324} << QList<int>{36, 60, 13};
    QTest::newRow("3 Months") << 2 << 33 << 14 << QList<int>{17, 323} << QList<int>{15, 33, 19};
    QTest::newRow("6 Weeks") << 3 << 19 << 5 << QList<int>{23, 322} << QList<int>{6, 19, 14};
    QTest::newRow("3 Weeks") << 4 << 11 << 2 << QList<int>{36, 324} << QList<int>{3, 11, 9};
    QTest::newRow("1 Week") << 5 << 4 << 0 << QList<int>{82, 328} << QList<int>{1, 4, 4};
}

void TestFrequencyAnalyzer::rulerOfEachPeriod()
{
    QFETCH(int, period);
    QFETCH(int, high);
    QFETCH(int, low);
    QFETCH(QList<int>, tickHeights);
    QFETCH(QList<int>, labels);
    const FrequencyAnalysis a = analyseFrequency(m_buffer, period);
    platform::RecordingSurface s;
    paintFrequencyAnalyzer(s, a);
    const Pen tickPen{PenStyle::Solid, 1, palette::purple};
    QList<int> heights;
    int longTicks = 0;
    for (const Line &l : s.lines()) {
        // Ruler ticks end at x = 39; those starting at x = 35 are the long ones, and there must be
        // as many of them as labels.
        if (l.pen == tickPen && l.to.x == 39) {
            heights << 355 - l.from.y;
            longTicks += l.from.x == 35;
        }
    }
    // The lowest count stands on the base line and has no tick, so there is one tick fewer than
    // there are values.
    QCOMPARE(heights.size(), high - low);
    QCOMPARE(heights.front(), tickHeights[0]);
    QCOMPARE(heights.back(), tickHeights[1]);
    QCOMPARE(longTicks, labels[2]);
    QList<int> labelled;
    // The label of the lowest count, at y = 351, is left out here and checked on its own below.
    for (const auto &t : s.texts())
        if (t.at.x == 8 && t.colour == palette::navy && t.at.y != 351)
            labelled << std::stoi(t.text);
    QCOMPARE(labelled.size(), labels[2]);
    QCOMPARE(labelled.front(), labels[0]);
    QCOMPARE(labelled.back(), labels[1]);
    QCOMPARE(s.textsAt(8, 351), std::vector<std::string>{rightAligned(low, 3)});
    QCOMPARE(s.textsAt(425, 5).size(), std::size_t(1));
}

void TestFrequencyAnalyzer::sixMonthBars()
{
    const FrequencyAnalysis a = analyseFrequency(m_buffer, 1);
    platform::RecordingSurface s;
    paintFrequencyAnalyzer(s, a);
    const Pen bar{PenStyle::Solid, 3, palette::purple};
    const Pen guide{PenStyle::Dotted, 1, palette::magenta};
    // barX(73) is 40 + 7 * 73 = 551. Number 73 has the highest count, so its bar rises the full
    // 324 pixels from 355 to 31.
    const auto bar73 = linesAtX(s, FrequencyAnalysis::barX(73), bar);
    QCOMPARE(bar73.size(), std::size_t(1));
    QCOMPARE(bar73[0].from, (platform::Point{551, 355}));
    QCOMPARE(bar73[0].to, (platform::Point{551, 31}));
    QCOMPARE(linesAtX(s, 551, guide).size(), std::size_t(1));
    // In the right half the guide starts at x = 605 and in the left half at 41, each at the axis
    // on its own side.
    QCOMPARE(linesAtX(s, 551, guide)[0].from, (platform::Point{605, 31}));
    // 29 and 72 have the lowest count: their bars end at 356, just below the base row, and get no
    // guide line.
    for (int n : {29, 72}) {
        const int x = FrequencyAnalysis::barX(n);
        QCOMPARE(linesAtX(s, x, bar)[0].to, (platform::Point{x, 356}));
        QVERIFY(linesAtX(s, x, guide).empty());
    }
    // Guides of the left half run to the left axis.
    const int x1 = FrequencyAnalysis::barX(1);
    QCOMPARE(linesAtX(s, x1, guide).at(0).from.x, 41);
    // Bars from the middle outward: 40 first, 80 last.
    std::vector<int> order;
    // Turns x back into the number by undoing barX, so the list shows the painting order.
    for (const Line &l : s.lines())
        if (l.pen == bar)
            order.push_back((l.from.x - 40) / 7);
    QCOMPARE(order.size(), std::size_t(80));
    QCOMPARE(order[0], 40);
    QCOMPARE(order[1], 41);
    QCOMPARE(order[79], 80);
}

// As painted: a bar drawn upward from the base line covers its start row and stops short of
// its end point, so it stands on the green line with no silver row between.
void TestFrequencyAnalyzer::barsStandOnTheBaseLine()
{
    QImage image(638, 440, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the surface's life before the pixels are read.
        platform::ImageSurface s(image);
        paintFrequencyAnalyzer(s, analyseFrequency(m_buffer, 1));
    }
    const QRgb purple = qRgb(palette::purple.r, palette::purple.g, palette::purple.b);
    // The pen is 3 pixels wide, so the bar centred on 551 covers 550 to 552.
    for (int x : {550, 551, 552}) {
        QCOMPARE(image.pixel(x, 355), purple); // the bar of 73 (top at 31) down to its start row
        QCOMPARE(image.pixel(x, 32), purple);
        QVERIFY(image.pixel(x, 31) != purple);
        QCOMPARE(image.pixel(x, 356), qRgb(palette::green.r, palette::green.g, palette::green.b));
    }
}

void TestFrequencyAnalyzer::equalCountsPaintStubs()
{
    // With equal counts, high - low is 0 and cannot serve as a divisor for the scale; each of the
    // 80 bars must still be painted, as a stub.
    const FrequencyAnalysis a = analyseFrequency(bufferWithEqualCounts(), 5);
    platform::RecordingSurface s;
    paintFrequencyAnalyzer(s, a);
    for (int n = 1; n <= 80; ++n)
        QCOMPARE(linesAtX(s, FrequencyAnalysis::barX(n), {PenStyle::Solid, 3, palette::purple}).at(0).to.y, 356);
}

QTEST_MAIN(TestFrequencyAnalyzer)
#include "tst_frequency_analyzer.moc"
