#include "cli/cli_support.h"
#include "cli/commands.h"

#include "analysis/gaps.h"
#include "analysis/patterns.h"
#include "archive/periods.h"
#include "session/state_analyses.h"
#include "statistics/chance.h"
#include "texts/number_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <functional>
#include <map>

namespace vl::cli {
namespace {

template <typename Numbers>
QJsonArray byNumber(const Numbers &values) // entries 1..80
{
    QJsonArray array;
    for (int n = 1; n <= 80; ++n)
        array.append(values[n]);
    return array;
}

QString countsTable(const ByNumber<int> &count)
{
    QString text;
    for (int n = 1; n <= 80; ++n)
        text += QStringLiteral("%1:%2%3").arg(n, 2).arg(count[n], 5).arg(n % 8 == 0 ? "\n" : "   ");
    return text;
}

// What chance alone gives the counts of a chart (see analysis/chance.h), and a line for people.
QJsonObject chanceJson(const CountsAgainstChance &c)
{
    return {{"trials", c.band.trials},
            {"probability", c.band.probability},
            {"expected", c.band.expected},
            {"sd", c.band.sd},
            {"band", QJsonArray{c.band.lower, c.band.upper}},
            {"outside", c.outside},
            {"expectedOutside", c.expectedOutside},
            {"z", byNumber(c.z)},
            {"pValues", byNumber(c.pValue)},
            {"mostUnusual", c.mostUnusual},
            {"correctedPValue", c.correctedPValue}};
}

QString chanceText(const CountsAgainstChance &c)
{
    return QStringLiteral("chance alone: %1 +- %2 a number, 95 % band %3..%4; %5 outside the band, chance alone "
                          "puts %6 there\n")
        .arg(QString::fromStdString(fixedPoint(c.band.expected, 1)), QString::fromStdString(fixedPoint(c.band.sd, 2)))
        .arg(c.band.lower)
        .arg(c.band.upper)
        .arg(c.outside)
        .arg(QString::fromStdString(fixedPoint(c.expectedOutside, 1)));
}

// The JSON of report, as docs/cli.md describes it; a field taken away or changed in meaning
// gives a new schema, new fields do not.
constexpr int kReportSchema = 1;

// One view's figures: as JSON, and as text for people.
struct Report
{
    QJsonObject json;
    QString text;
};

using Builder = std::function<Report(const SharedState &)>;

Report frequency(const SharedState &s)
{
    const FrequencyAnalysis a = analyseFrequency(s);
    const CountsAgainstChance chance = countsAgainstChance(a.count, a.countedDraws(), kNumberChance);
    return {{{"view", "frequency"},
             {"period", a.timePeriod},
             {"counts", byNumber(a.count)},
             {"high", a.high},
             {"low", a.low},
             {"step", int(a.scale.pixelsPerCount)},
             {"labelEvery", a.scale.labelEvery},
             {"chance", chanceJson(chance)}},
            QStringLiteral("Frequency, period %1: high %2, low %3, %4 pixels per count\n%5%6")
                .arg(a.timePeriod)
                .arg(a.high)
                .arg(a.low)
                .arg(int(a.scale.pixelsPerCount))
                .arg(countsTable(a.count), chanceText(chance))};
}

Report regression(const SharedState &s)
{
    const RegressionAnalysis a = analyseRegression(s);
    QJsonArray rows;
    QString text = QStringLiteral("Regression of number %1\n").arg(a.testedNumber);
    for (const RegressionRow &r : a.rows) {
        rows.append(QJsonObject{{"period", r.period},
                                {"draws", r.draws},
                                {"slope", r.slope},
                                {"intercept", r.intercept},
                                {"end", r.end},
                                {"frequency", r.meanY},
                                {"correlation", r.correlation ? QJsonValue(*r.correlation) : QJsonValue()},
                                {"factorText", QString::fromStdString(r.factorText)},
                                {"correlationText", QString::fromStdString(r.correlationText)},
                                {"percentText", QString::fromStdString(r.percentText)},
                                {"frequencyText", QString::fromStdString(r.frequencyText)},
                                {"y0", r.y0},
                                {"y1", r.y1},
                                {"line", QJsonArray{r.lineFrom.x, r.lineFrom.y, r.lineTo.x, r.lineTo.y}}});
        text += QStringLiteral("%1  Reg.Factor=%2  Cor=%3 %4  Freq=%5 {25.00%}\n")
                    .arg(QString::fromStdString(periodName(r.period, a.periodNames)), -13)
                    .arg(QString::fromStdString(r.factorText), QString::fromStdString(r.correlationText),
                         QString::fromStdString(r.percentText), QString::fromStdString(r.frequencyText));
    }
    return {{{"view", "regression"}, {"number", a.testedNumber}, {"rows", rows}}, text};
}

Report conjunction(const SharedState &s)
{
    const ConjunctionAnalysis a = analyseConjunction(s);
    const CountsAgainstChance chance = countsAgainstChance(a.count, a.drawn, kPartnerChance, a.testedNumber);
    return {{{"view", "conjunction"},
             {"number", a.testedNumber},
             {"period", a.timePeriod},
             {"drawn", a.drawn},
             {"counts", byNumber(a.count)},
             {"high", a.high},
             {"low", a.low},
             {"scale", int(a.scale.pixelsPerCount)},
             {"step", a.scale.labelEvery},
             {"chance", chanceJson(chance)}},
            QStringLiteral("Drawn with %1 in period %2 (drawn %3 times): high %4, low %5\n%6%7")
                .arg(a.testedNumber)
                .arg(a.timePeriod)
                .arg(a.drawn)
                .arg(a.high)
                .arg(a.low)
                .arg(countsTable(a.count), chanceText(chance))};
}

Report overdue(const SharedState &s)
{
    const OverdueAnalysis a = analyseOverdue(s);
    ByNumber<int> heights{};
    QString text = QStringLiteral("'OVERDUE' ratings (0 hot .. 10 cold)\n");
    for (int n = 1; n <= 80; ++n) {
        heights[n] = a.barHeight(n);
        const double outOfTen = a.high > a.low ? 10 * (a.rating[n] - a.low) / (a.high - a.low) : 0;
        text += QStringLiteral("%1:%2%3").arg(n, 2).arg(outOfTen, 6, 'f', 2).arg(n % 8 == 0 ? "\n" : "   ");
    }
    // The chance of a gap at least as long as each number's current one; the longest, picked
    // out of 80, with its chance corrected for that.
    const ByNumber<int> gaps = currentGaps(s.archive);
    ByNumber<double> gapChance{};
    for (int n = 1; n <= 80; ++n)
        gapChance[n] = chanceOfGapAtLeast(gaps[n]);
    const LongestGap longest = longestGap(gaps);
    text += QStringLiteral("longest current gap: number %1, %2 draws; chance alone: %3 for one number chosen in "
                           "advance, %4 for the longest of 80\n")
                .arg(longest.number)
                .arg(longest.gap)
                .arg(QString::fromStdString(fixedPoint(longest.chance, 5)),
                     QString::fromStdString(fixedPoint(longest.correctedChance, 5)));
    return {{{"view", "overdue"},
             {"raw", byNumber(a.raw)},
             {"ratings", byNumber(a.rating)},
             {"low", a.low},
             {"high", a.high},
             {"scale", a.scale},
             {"barHeights", byNumber(heights)},
             {"currentGaps", byNumber(gaps)},
             {"chanceOfGap", byNumber(gapChance)},
             {"longestGap", QJsonObject{{"number", longest.number},
                                        {"gap", longest.gap},
                                        {"chance", longest.chance},
                                        {"correctedChance", longest.correctedChance}}}},
            text};
}

Report skipping(const SharedState &s)
{
    const GapHistogram h = analyseGaps(s.archive, s.TestedNumber, s.TimePeriod);
    QJsonArray histogram;
    QString text = QStringLiteral("Gaps of number %1, period %2 (gap: times; 99 = 99 or more)\n")
                       .arg(h.testedNumber)
                       .arg(h.timePeriod);
    int gaps = 0;
    for (int g = 0; g < 100; ++g)
        gaps += h.count[g];
    const std::array<double, 100> expected = expectedGapHistogram(gaps);
    QJsonArray expectedJson;
    for (int g = 0; g < 100; ++g) {
        histogram.append(h.count[g]);
        expectedJson.append(expected[std::size_t(g)]);
        if (h.count[g])
            text += QStringLiteral("%1: %2 (chance alone: %3)\n")
                        .arg(g, 2)
                        .arg(h.count[g])
                        .arg(expected[std::size_t(g)], 0, 'f', 1);
    }
    return {{{"view", "skipping"},
             {"number", h.testedNumber},
             {"period", h.timePeriod},
             {"histogram", histogram},
             {"expectedHistogram", expectedJson}},
            text};
}

// "YYYY-MM-DD" of draw d, for programs, beside the texts the window shows.
QString isoDateOf(const DrawArchive &archive, int d)
{
    return QString::fromStdString(isoDate(archive.dateOf(d)));
}

Report chart(const SharedState &s)
{
    const FrequencyChart c = analyseFrequencyChart(s);
    const CountsAgainstChance chance = countsAgainstChance(c.count, c.countedDraws(), kNumberChance);
    return {{{"view", "chart"},
             {"draw", c.lastDraw},
             {"caption", QString::fromStdString(c.caption)},
             {"fromDate", isoDateOf(s.archive, 0)},
             {"date", isoDateOf(s.archive, c.lastDraw)},
             {"counts", byNumber(c.count)},
             {"high", c.high},
             {"low", c.low},
             {"scale", c.scale.pixelsPerCount},
             {"step", c.scale.labelEvery},
             {"chance", chanceJson(chance)}},
            QStringLiteral("Counts from %1 to %2: high %3, low %4\n%5%6")
                .arg(QString::fromStdString(c.fromText), QString::fromStdString(c.caption))
                .arg(c.high)
                .arg(c.low)
                .arg(countsTable(c.count), chanceText(chance))};
}

Report trend(const SharedState &s)
{
    const TrendGraph g = analyseTrend(s);
    QJsonArray levels;
    for (std::size_t i = 1; i < g.line.size(); ++i)
        levels.append(g.line[i].y);
    const int last = g.line.back().y;
    return {{{"view", "trend"},
             {"number", g.testedNumber},
             {"from", QString::fromStdString(g.fromText)},
             {"to", QString::fromStdString(g.toText)},
             {"fromDate", isoDateOf(s.archive, s.SelectedDraw)},
             {"toDate", isoDateOf(s.archive, g.lastDraw)},
             {"draws", g.draws},
             {"lastDraw", g.lastDraw},
             {"countText", QString::fromStdString(g.countText)},
             {"levels", levels}},
            QStringLiteral("Trend of number %1 from %2 to %3 (%4): ends %5 pixels %6 the zero line\n")
                .arg(g.testedNumber)
                .arg(QString::fromStdString(g.fromText), QString::fromStdString(g.toText),
                     QString::fromStdString(g.countText))
                .arg(std::abs(last - kTrendZeroLine))
                .arg(last <= kTrendZeroLine ? "above" : "below")};
}

Report patterns(const SharedState &s)
{
    const PatternPicture p = analysePatterns(s.entryBuffer, s.TestedNumber);
    QJsonArray drawnIn;
    QString columns;
    for (int i = 1; i <= kRingSize; ++i) {
        const bool drawn = containsNumber(s.entryBuffer.record(i), s.TestedNumber);
        if (drawn)
            drawnIn.append(i);
        columns += drawn ? '|' : '.';
    }
    return {{{"view", "patterns"},
             {"number", s.TestedNumber},
             {"testedText", QString::fromStdString(p.testedText)},
             {"drawnIn", drawnIn},
             {"marks", int(p.marks.size())},
             {"lastEmptyRecord", p.lastEmptyRecord}},
            QStringLiteral("Number %1 over the last 182 draws (oldest left):\n%2\n").arg(s.TestedNumber).arg(columns)};
}

Report calendar(const SharedState &s)
{
    const CalendarPanel c = analyseCalendarPanel(s);
    const auto listed = [](const auto &draw, QJsonArray &numbers, QString &list) {
        for (int v : draw) {
            numbers.append(v);
            list += QStringLiteral(" %1").arg(v);
        }
    };
    QJsonArray numbers;
    QString list;
    listed(c.numbers, numbers, list);
    Report report{{{"view", "calendar"},
                   {"draw", s.SelectedDraw},
                   {"date", isoDateOf(s.archive, s.SelectedDraw)},
                   {"dateText", QString::fromStdString(c.dateText)},
                   {"caption", QString::fromStdString(s.SelectedDrawCaption)},
                   {"numbers", numbers}},
                  QStringLiteral("%1:%2\n").arg(QString::fromStdString(s.SelectedDrawCaption), list)};
    if (!s.archive.severalDrawsADay())
        return report;
    // A game drawn several times a day: every draw of the selected draw's day, in order.
    const long day = s.archive.dayOf(s.SelectedDraw);
    int first = s.SelectedDraw, last = s.SelectedDraw;
    while (first > 0 && s.archive.dayOf(first - 1) == day)
        --first;
    while (last + 1 < s.archive.DrawCount() && s.archive.dayOf(last + 1) == day)
        ++last;
    QJsonArray dayDraws;
    report.text.clear();
    for (int d = first; d <= last; ++d) {
        QJsonArray drawn;
        QString line;
        listed(s.archive.draw(d), drawn, line);
        const int minute = s.archive.minuteOf(d);
        dayDraws.append(QJsonObject{
            {"draw", d},
            {"time", minute == DrawTiming::kNoTime ? QJsonValue() : QString::fromStdString(timeText(minute))},
            {"drawNumber", s.archive.drawNumberOf(d) ? QJsonValue(qint64(s.archive.drawNumberOf(d))) : QJsonValue()},
            {"numbers", drawn}});
        const std::string caption = selectedDrawCaption(selectedDateText(s.archive, d), d);
        report.text +=
            QStringLiteral("%1%2:%3\n").arg(d == s.SelectedDraw ? "* " : "  ", QString::fromStdString(caption), line);
    }
    report.json.insert(QStringLiteral("dayDraws"), dayDraws);
    return report;
}

struct ViewReport
{
    Mode appMode;
    Builder build;
};

const std::map<QString, ViewReport> &views()
{
    static const std::map<QString, ViewReport> table{
        {"frequency", {Mode::FrequencyAnalyzer, frequency}},
        {"regression", {Mode::RegressionAnalyzer, regression}},
        {"conjunction", {Mode::ConjunctionAnalyzer, conjunction}},
        {"overdue", {Mode::OverdueChart, overdue}},
        {"skipping", {Mode::SkippingHabitTable, skipping}},
        {"chart", {Mode::FrequencyChart, chart}},
        {"trend", {Mode::TrendGraph, trend}},
        {"patterns", {Mode::Patterns, patterns}},
        {"calendar", {Mode::FrequencyChartSelector, calendar}},
    };
    return table;
}

} // namespace

int runReport(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("VIEW"),
                                 QStringLiteral("frequency, regression, conjunction, overdue, "
                                                "skipping, chart, trend, patterns or calendar."));
    addViewOptions(parser);
    parser.addOption({QStringLiteral("json"), QStringLiteral("Write JSON (the schema is in docs/cli.md).")});
    if (auto done =
            parseArguments(parser, arguments,
                           QStringLiteral("Prints the figures a view shows, computed as the window computes them."), 1,
                           1))
        return *done;
    const auto view = views().find(parser.positionalArguments().at(0));
    if (view == views().end())
        return fail(kBadUsage, QStringLiteral("no view %1 (see --help)").arg(parser.positionalArguments().at(0)));
    Result<DrawArchive> archive = storedDraws();
    if (!archive)
        return fail(kBadInput, archive.failure().text());
    const Result<SharedState> state = viewState(parser, std::move(*archive), view->second.appMode);
    if (!state)
        return fail(kBadUsage, state.failure().text());
    Report report = view->second.build(*state);
    report.json.insert(QStringLiteral("schema"), kReportSchema);
    const QByteArray out = parser.isSet(QStringLiteral("json"))
                               ? QJsonDocument(report.json).toJson(QJsonDocument::Indented)
                               : report.text.toUtf8();
    return writeStandardOutput(std::string_view(out.constData(), std::size_t(out.size()))) ? kDone : kBadInput;
}

} // namespace vl::cli
