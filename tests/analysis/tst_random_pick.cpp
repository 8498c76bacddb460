/*
 * Checks that a pick is sorted and laid out as cards in two rows of five, and that random picks
 * hold no duplicates and favour no number. The layout test sorts first, since the cards take their
 * values in the order of the pick.
 */
#include "analysis/random_cards.h"
#include "analysis/random_pick.h"
#include "archive/draw_record.h"
#include "layout/palette.h"

#include <QTest>

#include <algorithm>
#include <set>

using namespace vl;

// The random pick and the cards that show it.
class TestRandomPick : public QObject
{
    Q_OBJECT

private slots:
    void tenNumbersInTwoRows();
    void generationsAreDistinctAndCoverEveryNumber();
};

void TestRandomPick::tenNumbersInTwoRows()
{
    RandomPick pick{80, 7, 33, 12, 54, 1, 69, 45, 20, 38};
    // Sorted, the pick is 1, 7, 12, 20, 33, 38, 45, 54, 69, 80, so the tenth card must show 80.
    sortPick(pick, 10);
    QVERIFY(std::is_sorted(pick.begin(), pick.end()));
    const RandomCards layout = analyseRandomCards(pick, 10);
    QCOMPARE(layout.cards[0].origin, (Point{0, 0}));
    QCOMPARE(layout.cards[4].origin, (Point{512, 0}));
    QCOMPARE(layout.cards[5].origin, (Point{0, 189}));
    QCOMPARE(layout.cards[9].value, 80);
    QCOMPARE(layout.cards[3].border, palette::red);
    QCOMPARE(layout.cards[6].digits, palette::lime);
}

void TestRandomPick::generationsAreDistinctAndCoverEveryNumber()
{
    // A fixed seed makes a failing run repeatable.
    std::mt19937 generator(20261222);
    qInfo("seed 20261222");
    ByNumber<int> seen{};
    RandomPick pick{};
    for (int round = 0; round < 2000; ++round) {
        // The size cycles through 2 to 10. The same pick is reused each round, so only its first k
        // entries are looked at.
        const int k = 2 + round % 9;
        pickRandomNumbers(pick, k, generator);
        const std::set<int> distinct(pick.begin(), pick.begin() + k);
        QCOMPARE(int(distinct.size()), k);
        for (int p = 0; p < k; ++p)
            ++seen[pick[p]];
    }
    // 12,000 numbers drawn: every number is expected 150 times; far outside chance otherwise.
    for (int n = 1; n <= 80; ++n)
        QVERIFY2(seen[n] > 60 && seen[n] < 260, qPrintable(QString::number(n)));
}

QTEST_GUILESS_MAIN(TestRandomPick)
#include "tst_random_pick.moc"
