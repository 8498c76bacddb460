// What chance alone gives the count charts, against values computed another way here: the
// binomial probabilities by their recurrence, summed directly.

#include "analysis/chance_overlay.h"
#include "analysis/frequency.h"
#include "analysis/frequency_chart.h"
#include "archive/builtin_history.h"
#include "archive/draw_archive.h"
#include "archive/entry_buffer.h"
#include "texts/number_text.h"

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

// The central 95 % of Binomial(n, p) found by summing the tails: each tail below 2.5 %.
std::pair<int, int> limitsBySum(int n, double p)
{
    const std::vector<double> pmf = pmfByRecurrence(n, p);
    int lower = 0, upper = n;
    for (double tail = pmf[0]; tail <= 0.025; tail += pmf[std::size_t(++lower)]) {}
    for (double tail = pmf[std::size_t(n)]; tail <= 0.025; tail += pmf[std::size_t(--upper)]) {}
    return {lower, upper};
}

int countOutside(const ByNumber<int> &count, std::pair<int, int> limits)
{
    int outside = 0;
    for (int n = 1; n <= 80; ++n)
        outside += count[n] < limits.first || count[n] > limits.second;
    return outside;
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
    void bandRowsFollowTheFrequencyScale();
    void bandRowsFollowTheChartScale();
    void rulesOutsideTheChartAreLeftOut();
    void bandAndPValuesAgreeOnEveryCount_data();
    void bandAndPValuesAgreeOnEveryCount();
    void oneRoundingForTheWindowAndTheReport();
    void longestGapAmongEighty();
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

    // Counts spread over the range: p-values as doubled tails, and a count outside the band
    // exactly where its p-value is at most 0.05.
    ByNumber<int> count{};
    for (int n = 1; n <= 80; ++n)
        count[n] = (n * trials) / 80;
    const CountsAgainstChance c = countsAgainstChance(count, trials, probability);
    int outside = 0;
    for (int n = 1; n <= 80; ++n) {
        double atMost = 0, atLeast = 0;
        for (int k = 0; k <= trials; ++k)
            (k <= count[n] ? atMost : atLeast) += pmf[std::size_t(k)];
        atLeast += pmf[std::size_t(count[n])];
        const double p = std::min(1.0, 2 * std::min(atMost, atLeast));
        QVERIFY2(std::fabs(c.pValue[n] - p) < 1e-9, qPrintable(QString::number(n)));
        const bool out = count[n] < band.lower || count[n] > band.upper;
        QCOMPARE(out, c.pValue[n] <= 0.05);
        outside += out;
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
    const ByNumber<int> gaps = currentGaps(*DrawArchive::fromDraws(draws));
    QCOMPARE(gaps[1], 0);
    QCOMPARE(gaps[21], 3);
    QCOMPARE(gaps[41], 1);
    QCOMPARE(gaps[80], 182);
}

// Six months of the built-in history: counts 34..61 at 12 pixels a count over the base at
// 355; the expected 45.5 is 11.5 counts up, 138 pixels.
void TestChance::bandRowsFollowTheFrequencyScale()
{
    EntryBuffer buffer;
    LoadEntryBuffer(builtinHistory(), buffer);
    const FrequencyAnalysis a = analyseFrequency(buffer, 1, true);
    QVERIFY(a.chance);
    QCOMPARE(a.low, 34);
    QCOMPARE(a.scale.pixelsPerCount, 12.0);
    const auto [lower, upper] = limitsBySum(182, 0.25);
    QCOMPARE(a.chance->rules, (std::vector<ChanceOverlay::Rule>{{355 - 12 * (lower - 34), true},
                                                                {217, false},
                                                                {355 - 12 * (upper - 34), true}}));
    const int outside = countOutside(a.count, {lower, upper});
    QVERIFY(a.chance->text.starts_with(std::to_string(outside) + " outside the chance band; chance alone: "));
    QVERIFY(!analyseFrequency(buffer, 1).chance);
}

// The whole built-in history: the expected 1538 / 4 = 384.5 at the chart's own scale.
void TestChance::bandRowsFollowTheChartScale()
{
    const FrequencyChart c = analyseFrequencyChart(builtinHistory(), 1537, "", true);
    QVERIFY(c.chance);
    const auto row = [&](double count) { return 355 - int(std::trunc((count - c.low) * c.scale.pixelsPerCount)); };
    const auto [lower, upper] = limitsBySum(1538, 0.25);
    std::vector<ChanceOverlay::Rule> rules;
    for (const ChanceOverlay::Rule rule :
         {ChanceOverlay::Rule{row(lower), true}, {row(384.5), false}, {row(upper), true}})
        if (rule.y >= 5 && rule.y <= 355)
            rules.push_back(rule);
    QCOMPARE(c.chance->rules, rules);
    QVERIFY(c.chance->text.starts_with(std::to_string(countOutside(c.count, {lower, upper})) + " outside"));
}

void TestChance::rulesOutsideTheChartAreLeftOut()
{
    ByNumber<int> count{};
    count.fill(25);
    const CountsAgainstChance counts = countsAgainstChance(count, 100, 0.25);
    // 100 pixels a count above row 355 - 2500: only the expected 25 lands in 5..355.
    const ChanceOverlay overlay = chanceOverlay(
        count, 100, 0.25, 0, [](double c) { return int(std::lround(2855 - 100 * c)); }, 5, 355);
    QCOMPARE(overlay.rules, (std::vector<ChanceOverlay::Rule>{{355, false}}));
    QCOMPARE(overlay.outside, counts.outside);
    QCOMPARE(overlay.text, QStringLiteral("0 outside the chance band; chance alone: %1")
                               .arg(counts.expectedOutside, 0, 'f', 1)
                               .toStdString());
}

void TestChance::bandAndPValuesAgreeOnEveryCount_data()
{
    QTest::addColumn<int>("trials");
    QTest::addColumn<double>("probability");
    for (const int n : {0, 1, 7, 21, 42, 91, 182, 1000, 1538, 32767})
        QTest::addRow("%d draws", n) << n << kNumberChance;
    for (const int m : {3, 44, 60})
        QTest::addRow("partners of %d draws", m) << m << kPartnerChance;
}

// Every count: inside the band exactly where the p-value is above 0.05, and the counts the
// band leaves out exactly as likely together as it says.
void TestChance::bandAndPValuesAgreeOnEveryCount()
{
    QFETCH(int, trials);
    QFETCH(double, probability);
    // Every count of the shorter ones; of the longest the counts around the limits.
    const ChanceBand band = chanceBand(trials, probability);
    std::vector<int> counts;
    for (int k = 0; k <= trials; ++k)
        if (trials <= 2000 || std::abs(k - band.lower) <= 5 || std::abs(k - band.upper) <= 5 || k % 1000 == 0)
            counts.push_back(k);
    for (const int k : counts) {
        ByNumber<int> count{};
        count.fill(k);
        const CountsAgainstChance c = countsAgainstChance(count, trials, probability);
        const bool inside = k >= c.band.lower && k <= c.band.upper;
        QVERIFY2(inside == (c.pValue[1] > 0.05), qPrintable(QStringLiteral("count %1, p %2").arg(k).arg(c.pValue[1])));
        QCOMPARE(c.outside, inside ? 0 : 80);
    }
}

// "chance alone: 1.25" is "1.3" in the window as in the report: half away from zero. Three
// draws (the Frequency Chart at draw 2) leave only a count of 3 outside, with chance 1/64.
void TestChance::oneRoundingForTheWindowAndTheReport()
{
    const FrequencyChart c = analyseFrequencyChart(builtinHistory(), 2, "", true);
    QCOMPARE(c.chance->expectedOutside, 1.25);
    QVERIFY2(c.chance->text.ends_with("chance alone: 1.3"), c.chance->text.c_str());
}

void TestChance::longestGapAmongEighty()
{
    ByNumber<int> gaps{};
    for (int n = 1; n <= 80; ++n)
        gaps[std::size_t(n)] = n % 10;
    gaps[37] = 28;
    const LongestGap longest = longestGap(gaps);
    QCOMPARE(longest.number, 37);
    QCOMPARE(longest.gap, 28);
    QVERIFY(std::fabs(longest.chance - std::pow(0.75, 28)) < 1e-15);
    QVERIFY(std::fabs(longest.chance - 0.00032) < 0.00001);
    QVERIFY(std::fabs(longest.correctedChance - 80 * std::pow(0.75, 28)) < 1e-12);
    QVERIFY(longest.correctedChance > 0.025 && longest.correctedChance < 0.026);
    gaps[37] = 1;
    QCOMPARE(longestGap(gaps).correctedChance, 1.0); // never above 1
}

QTEST_GUILESS_MAIN(TestChance)
#include "tst_chance.moc"
