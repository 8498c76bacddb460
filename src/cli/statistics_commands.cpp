#include "cli/cli_support.h"
#include "cli/commands.h"

#include "archive/calendar.h"
#include "archive/file_safety.h"
#include "statistics/chance.h"
#include "statistics/pay_table.h"
#include "statistics/probability.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <cerrno>
#include <cstdio>
#include <set>

namespace vl::cli {
namespace {

struct Range
{
    int first, last; // draw indexes, inclusive
};

void addRangeOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("from"),
                      QStringLiteral("The first draw counted, the first on or after a date or a date and time "
                                     "(YYYY-MM-DDTHH:MM); default the first."),
                      QStringLiteral("YYYY-MM-DD")});
    parser.addOption({QStringLiteral("to"),
                      QStringLiteral("The last draw counted, the last on or before a date or a date and time; "
                                     "default the newest."),
                      QStringLiteral("YYYY-MM-DD")});
}

// The draws from the first on or after --from to the last on or before --to.
Result<Range> rangeOf(const QCommandLineParser &parser, const DrawArchive &archive)
{
    Range r{0, archive.DrawCount() - 1};
    if (parser.isSet(QStringLiteral("from"))) {
        const Result<Moment> from = momentOfText(parser.value(QStringLiteral("from")));
        if (!from)
            return from.failure();
        // The first draw after the last one before the moment: of the days before it, or of
        // its day before its time.
        const std::optional<int> before = from->minute > 0 ? archive.drawAtOrBefore(from->day, from->minute - 1)
                                                           : archive.drawOnOrBefore(from->day - 1);
        r.first = before ? *before + 1 : 0;
    }
    if (parser.isSet(QStringLiteral("to"))) {
        const Result<Moment> to = momentOfText(parser.value(QStringLiteral("to")));
        if (!to)
            return to.failure();
        const std::optional<int> last = archive.drawAtOrBefore(to->day, to->minute);
        if (!last)
            return Failure{
                QStringLiteral("there is no stored draw on or before %1").arg(parser.value(QStringLiteral("to")))};
        r.last = *last;
    }
    if (r.first > r.last)
        return Failure{QStringLiteral("--from is after --to")};
    return r;
}

// The stored draws and the range the options choose, or the exit code of what went wrong.
struct Draws
{
    std::optional<DrawArchive> archive;
    Range range{};
    std::optional<int> failed;
};

Draws drawsInRange(const QCommandLineParser &parser)
{
    Draws d;
    Result<DrawArchive> stored = storedDraws();
    if (!stored) {
        d.failed = fail(kBadInput, stored.failure().text());
        return d;
    }
    d.archive = std::move(*stored);
    const Result<Range> range = rangeOf(parser, *d.archive);
    if (!range)
        d.failed = fail(kBadUsage, range.failure().text());
    else
        d.range = *range;
    return d;
}

QString dateOf(const DrawArchive &archive, int draw)
{
    return QString::fromStdString(isoDate(archive.dateOf(draw)));
}

void addJsonOption(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("json"), QStringLiteral("The figures as JSON (see docs/cli.md).")});
}

// The figures as text, or as JSON with --json.
int print(const QCommandLineParser &parser, const QJsonObject &json, const std::string &text)
{
    if (parser.isSet(QStringLiteral("json")))
        return writeStandardOutput(QJsonDocument(json).toJson(QJsonDocument::Indented).toStdString()) ? kDone
                                                                                                      : kBadInput;
    return writeStandardOutput(text) ? kDone : kBadInput;
}

std::string formatted(const char *format, auto... values)
{
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

} // namespace

int runStats(const QStringList &arguments)
{
    QCommandLineParser parser;
    addRangeOptions(parser);
    addJsonOption(parser);
    if (auto done = parseArguments(parser, arguments,
                                   QStringLiteral("Tests whether the draws look uniform: a chi-square test of the 80 "
                                                  "counts that accounts for the 20 numbers of a draw being distinct."),
                                   0, 0))
        return *done;
    const Draws draws = drawsInRange(parser);
    if (draws.failed)
        return *draws.failed;
    const DrawArchive &archive = *draws.archive;
    const Range &range = draws.range;
    ByNumber<int> count{};
    for (int d = range.first; d <= range.last; ++d)
        for (std::uint8_t n : archive.draw(d))
            ++count[n];
    const UniformityTest t = testUniformity(count, range.last - range.first + 1);
    // The most unusual number, as chance alone would judge it among 80.
    const CountsAgainstChance chance = countsAgainstChance(count, t.draws, kNumberChance);
    QJsonArray numbers;
    for (int n = 1; n <= 80; ++n)
        numbers.append(QJsonObject{{"number", n}, {"count", count[n]}, {"z", t.z[n]}});
    const QJsonObject json{{"from", dateOf(archive, range.first)},
                           {"to", dateOf(archive, range.last)},
                           {"draws", t.draws},
                           {"expected", t.expected},
                           {"statistic", t.statistic},
                           {"degreesOfFreedom", t.degreesOfFreedom},
                           {"pValue", t.pValue},
                           {"pearson", t.pearson},
                           {"mostDrawn", t.mostDrawn},
                           {"leastDrawn", t.leastDrawn},
                           {"numbers", numbers},
                           {"mostUnusual", chance.mostUnusual},
                           {"mostUnusualPValue", chance.pValue[chance.mostUnusual]},
                           {"mostUnusualCorrectedPValue", chance.correctedPValue}};
    std::string text =
        formatted("draws %d (%s to %s), each number expected %.2f times\n", t.draws,
                  qPrintable(dateOf(archive, range.first)), qPrintable(dateOf(archive, range.last)), t.expected);
    text +=
        formatted("chi-square %.3f with %d degrees of freedom, p = %.4f\n", t.statistic, t.degreesOfFreedom, t.pValue);
    text += formatted("(plain Pearson statistic %.3f, which understates the spread of drawing without replacement)\n",
                      t.pearson);
    const auto times = [](int n) { return n == 1 ? "time" : "times"; };
    text += formatted("most drawn  %2d: %d %s, z = %+.2f\n", t.mostDrawn, count[t.mostDrawn], times(count[t.mostDrawn]),
                      t.z[t.mostDrawn]);
    text += formatted("least drawn %2d: %d %s, z = %+.2f\n", t.leastDrawn, count[t.leastDrawn],
                      times(count[t.leastDrawn]), t.z[t.leastDrawn]);
    text += formatted("most unusual %d: p = %.4f alone, %.4f corrected for testing 80 numbers (Holm)\n",
                      chance.mostUnusual, chance.pValue[chance.mostUnusual], chance.correctedPValue);
    return print(parser, json, text);
}

int runOdds(const QStringList &arguments)
{
    QCommandLineParser parser;
    addJsonOption(parser);
    if (auto done = parseArguments(
            parser, arguments,
            QStringLiteral("The exact probability of matching m of k picked numbers when 20 of 80 are drawn."), 0, 0))
        return *done;
    std::string text = "  k  m  probability       1 in\n";
    QJsonArray rows;
    for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20}) {
        for (int m = 0; m <= k; ++m) {
            const double p = matchProbability(k, m);
            text += formatted("%3d %2d  %.10f  %12.1f\n", k, m, p, p > 0 ? 1 / p : 0.0);
            rows.append(QJsonObject{{"picked", k}, {"hits", m}, {"probability", p}});
        }
    }
    return print(parser, QJsonObject{{"odds", rows}}, text);
}

int runCheck(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("TICKET"),
                                 QStringLiteral("1 to 20 distinct numbers 1..80, like 3,17,42,66."),
                                 QStringLiteral("TICKET..."));
    addRangeOptions(parser);
    addJsonOption(parser);
    parser.addOption({QStringLiteral("pay-table"),
                      QStringLiteral("What each number of hits pays (see docs/cli.md): what the tickets would have "
                                     "won, beside what they cost and the exact expected return."),
                      QStringLiteral("FILE")});
    if (auto done =
            parseArguments(parser, arguments,
                           QStringLiteral("How tickets did: the hits of each draw, and how often each number of "
                                          "hits came beside its exact expectation."),
                           1, 100))
        return *done;
    std::optional<PayTable> payTable;
    if (parser.isSet(QStringLiteral("pay-table"))) {
        // Read as every file of the user's is: a named pipe or a device at the path is refused
        // without blocking, and a file larger than any pay table is not read.
        const QString path = parser.value(QStringLiteral("pay-table"));
        const Result<FileContents> file = readBoundedFile(path, kLargestPayTableBytes);
        if (!file)
            return fail(kBadInput, file.failure().kind == Failure::Kind::Missing
                                       ? Failure{systemReason(ENOENT), path}.text()
                                       : file.failure().inFile(path).text());
        Result<PayTable> parsed = PayTable::parse(file->bytes.toStdString());
        if (!parsed)
            return fail(kBadInput, parsed.failure().inFile(path).text());
        payTable = *parsed;
    }
    const Draws draws = drawsInRange(parser);
    if (draws.failed)
        return *draws.failed;
    const DrawArchive &archive = *draws.archive;
    const Range &range = draws.range;
    std::vector<std::vector<int>> tickets;
    for (const QString &text : parser.positionalArguments()) {
        std::set<int> numbers;
        for (const QString &part : text.split(',')) {
            bool ok = false;
            const int n = part.trimmed().toInt(&ok);
            if (!ok || n < 1 || n > 80 || !numbers.insert(n).second)
                return fail(kBadUsage, QStringLiteral("ticket %1: numbers must be distinct, 1..80").arg(text));
        }
        if (numbers.size() > 20)
            return fail(kBadUsage, QStringLiteral("ticket %1 has more than 20 numbers").arg(text));
        tickets.emplace_back(numbers.begin(), numbers.end());
    }
    const bool json = parser.isSet(QStringLiteral("json"));
    const int drawsCounted = range.last - range.first + 1;
    std::string text;
    text.reserve(json ? 0 : kFilePiece + 64);
    bool written = true; // the text goes out in pieces as the draws are counted
    QJsonArray ticketsJson;
    for (std::size_t t = 0; t < tickets.size(); ++t) {
        const std::vector<int> &ticket = tickets[t];
        const int k = int(ticket.size());
        std::vector<int> times(k + 1, 0);
        std::array<bool, kHighestNumber + 1> chosen{};
        for (const int n : ticket)
            chosen[std::size_t(n)] = true;
        QJsonArray hitsJson;
        text += formatted("ticket %s (%d %s)\n", qPrintable(parser.positionalArguments()[int(t)]), k,
                          k == 1 ? "number" : "numbers");
        // One pass over the draws: a line of each, written as it is counted.
        archive.forEachDrawDate([&](int d, const CalendarDate &date) {
            if (d < range.first || d > range.last || !written)
                return;
            int hits = 0;
            for (const std::uint8_t n : archive.draw(d))
                hits += chosen[n];
            ++times[hits];
            if (json) {
                hitsJson.append(QJsonObject{{"date", QString::fromStdString(isoDate(date))}, {"hits", hits}});
                return;
            }
            text += "  ";
            appendIsoDate(text, date);
            text += "  ";
            if (hits >= 10)
                text += char('0' + hits / 10);
            text += char('0' + hits % 10);
            text += '\n';
            if (text.size() >= kFilePiece) {
                written = writeStandardOutput(text);
                text.clear();
            }
        });
        if (!written)
            return kBadInput;
        text += "  hits  draws  expected\n";
        QJsonArray distribution;
        for (int m = 0; m <= k; ++m) {
            const double expected = drawsCounted * matchProbability(k, m);
            text += formatted("  %4d  %5d  %8.2f\n", m, times[m], expected);
            distribution.append(QJsonObject{{"hits", m}, {"draws", times[m]}, {"expected", expected}});
        }
        QJsonObject ticketJson{{"numbers", QJsonArray::fromVariantList(QVariantList(ticket.begin(), ticket.end()))},
                               {"draws", hitsJson},
                               {"distribution", distribution}};
        if (payTable) {
            double paid = 0;
            for (int m = 0; m <= k; ++m)
                paid += times[m] * payTable->prize(k, m);
            const double staked = drawsCounted * payTable->stake();
            const double expectedReturn = drawsCounted * payTable->expectedPrize(k);
            text +=
                formatted("  paid %.2f for a stake of %.2f over %d draws; chance alone pays %.2f on average (%.1f%% "
                          "of the stake)\n",
                          paid, staked, drawsCounted, expectedReturn, staked > 0 ? 100 * expectedReturn / staked : 0.0);
            ticketJson.insert("payout",
                              QJsonObject{{"paid", paid}, {"staked", staked}, {"expectedReturn", expectedReturn}});
        }
        ticketsJson.append(ticketJson);
    }
    return print(parser,
                 QJsonObject{{"from", QString::fromStdString(isoDate(archive.dateOf(range.first)))},
                             {"to", QString::fromStdString(isoDate(archive.dateOf(range.last)))},
                             {"tickets", ticketsJson}},
                 text);
}

} // namespace vl::cli
