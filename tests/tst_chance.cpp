// What chance alone gives the count charts, against values computed another way here: the
// binomial probabilities by their recurrence, summed directly.

#include "archive/chance.h"
#include "archive/draw_archive.h"

#include <QTest>

#include <cmath>
#include <vector>

using namespace vl;

namespace {

// P(X = k) for k = 0..n by P(k + 1) = P(k) · (n − k)/(k + 1) · p/(1 − p), from (1 − p)^n.
std::vector<double> pmfByRecurrence(int n, double p)
{
    std::vector<double> pmf(std::size_t(n) + 1);
    pmf[0] = std::pow(1 - p, n);
    for (int k = 0; k < n; ++k)
        pmf[std::size_t(k) + 1] = pmf[std::size_t(k)] * (n - k) / (k + 1) * p / (1 - p);
    return pmf;
}

} // namespace

class TestChance : public QObject
{
    Q_OBJECT

private slots:
    void knownValues();
    void bandAndPValuesAgainstADirectSum_data();
    void bandAndPValuesAgainstADirectSum();
    void gapsUnderChance();
};

void TestChance::knownValues()
{
    const ChanceBand six = chanceBand(182, kNumberChance);
    QCOMPARE(six.expected, 45.5);
    QVERIFY(std::fabs(six.sd - 5.8417) < 5e-5);
    QVERIFY(std::fabs(chanceBand(44, kPartnerChance).expected - 10.582) < 5e-4);
}

void TestChance::bandAndPValuesAgainstADirectSum_data()
{
    QTest::addColumn<int>("trials");
    QTest::addColumn<double>("probability");
    QTest::newRow("6 months") << 182 << kNumberChance;
    QTest::newRow("1 week") << 7 << kNumberChance;
    QTest::newRow("partners of 44 draws") << 44 << kPartnerChance;
    QTest::newRow("a long history") << 1538 << kNumberChance;
}

void TestChance::bandAndPValuesAgainstADirectSum()
{
    QFETCH(int, trials);
    QFETCH(double, probability);
    const std::vector<double> pmf = pmfByRecurrence(trials, probability);
    const ChanceBand band = chanceBand(trials, probability);
    double below = 0, above = 0;
    for (int k = 0; k < band.lower; ++k)
        below += pmf[std::size_t(k)];
    for (int k = band.upper + 1; k <= trials; ++k)
        above += pmf[std::size_t(k)];
    // Each tail at most 2.5 %, and one more count would pass it.
    QVERIFY(below <= 0.025 + 1e-12 && below + pmf[std::size_t(band.lower)] > 0.025);
    QVERIFY(above <= 0.025 + 1e-12 && above + pmf[std::size_t(band.upper)] > 0.025);
    QVERIFY(std::fabs(band.outsideProbability - (below + above)) < 1e-9);

    // Counts spread over the range: p-values as the sum of the no likelier outcomes.
    std::array<int, 81> count{};
    for (int n = 1; n <= 80; ++n)
        count[n] = (n * trials) / 80;
    const CountsAgainstChance c = countsAgainstChance(count, trials, probability);
    int outside = 0;
    for (int n = 1; n <= 80; ++n) {
        double p = 0;
        for (double q : pmf)
            if (q <= pmf[std::size_t(count[n])] * (1 + 1e-7))
                p += q;
        QVERIFY2(std::fabs(c.pValue[n] - std::min(1.0, p)) < 1e-9, qPrintable(QString::number(n)));
        outside += count[n] < band.lower || count[n] > band.upper;
    }
    QCOMPARE(c.outside, outside);
    QVERIFY(std::fabs(c.expectedOutside - 80 * band.outsideProbability) < 1e-9);
    QVERIFY(c.correctedPValue <= 1 && c.correctedPValue >= c.pValue[c.mostUnusual]);
}

void TestChance::gapsUnderChance()
{
    QCOMPARE(chanceOfGapAtLeast(0), 1.0);
    QVERIFY(std::fabs(chanceOfGapAtLeast(10) - std::pow(0.75, 10)) < 1e-15);
    const std::array<double, 100> h = expectedGapHistogram(40);
    double sum = 0;
    for (double v : h)
        sum += v;
    QVERIFY(std::fabs(sum - 40) < 1e-9); // every gap has some length
    QVERIFY(std::fabs(h[0] - 10) < 1e-12);
    // Current gaps: number 1 in the newest draw, number 21 three draws back, 80 never.
    std::vector<DrawRecord> draws(182);
    for (auto &d : draws)
        for (int k = 0; k < 20; ++k)
            d[std::size_t(k)] = std::uint8_t(41 + k);
    for (int k = 0; k < 20; ++k) {
        draws[181][std::size_t(k)] = std::uint8_t(1 + k);
        draws[178][std::size_t(k)] = std::uint8_t(21 + k);
    }
    const std::array<int, 81> gaps = currentGaps(*DrawArchive::fromDraws(draws));
    QCOMPARE(gaps[1], 0);
    QCOMPARE(gaps[21], 3);
    QCOMPARE(gaps[41], 1);
    QCOMPARE(gaps[80], 182);
}

QTEST_GUILESS_MAIN(TestChance)
#include "tst_chance.moc"
