/*
 * Shared steps of the command-line commands: reading arguments, finding and loading the draws,
 * turning view options into a state to paint from, and writing the result. A command registers its
 * options first, then parses, then loads the draws and hands them with the parser to the state
 * builder. Faults travel back either as an exit code, already explained on stderr, or as a failure
 * whose text the caller still has to report. Output goes partly through stdio and partly straight
 * to the descriptor, so the writing functions flush stdio to keep the order and to notice lost
 * writes.
 */
#include "cli/cli_support.h"

#include "program_texts.h"

#include "archive/builtin_history.h"
#include "archive/calendar.h"
#include "archive/draw_store.h"
#include "archive/entry_buffer.h"
#include "archive/file_safety.h"

#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace vl::cli {

int fail(int code, const QString &message)
{
    std::fprintf(stderr, "vl-cli: %s\n", qPrintable(message));
    return code;
}

// An empty result means that the command should go on; a value is the exit code to end with, which
// is kDone once help has been printed. Options of the command itself must be in the parser before
// this call, or they are rejected as unknown.
std::optional<int> parseArguments(QCommandLineParser &parser, const QStringList &arguments, const QString &description,
                                  int positionalMin, int positionalMax)
{
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    if (!parser.parse(arguments))
        return fail(kBadUsage,
                    usageError(parser, arguments) + QStringLiteral(" (see %1 --help)").arg(arguments.first()));
    // Help is looked for before the positional arguments are counted, so that --help works without
    // the arguments a command otherwise demands.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        // The usage line names the command, as the user typed it, not the binary's path.
        QString help = parser.helpText();
        // Only the first line is rebuilt: with `report` as the first argument, "Usage: /usr/bin/x
        // [options] file" becomes "Usage: report [options] file", and the rest of the text follows
        // from its line break on.
        const qsizetype end = help.indexOf('\n');
        const QString usage = help.left(end);
        const qsizetype options = usage.indexOf(QLatin1String(" [options]"));
        help = QStringLiteral("Usage: ") + arguments.first() + usage.mid(options) + help.mid(end);
        return writeStandardOutput(help.toStdString()) ? kDone : kBadInput;
    }
    const qsizetype n = parser.positionalArguments().size();
    if (n < positionalMin || n > positionalMax)
        return fail(kBadUsage, QStringLiteral("wrong number of arguments (see %1 --help)").arg(arguments.first()));
    return std::nullopt;
}

QString storePath()
{
    // The initialiser runs at the first call, so later calls give the same path even if the
    // environment has changed since.
    static const QString path = [] {
        const DrawStore::DefaultPath p = DrawStore::defaultPath();
        if (!p.warning.isEmpty())
            std::fprintf(stderr, "vl-cli: warning: %s\n", qPrintable(p.warning));
        return p.path;
    }();
    return path;
}

bool writeStandardOutput(std::string_view text)
{
    // What stdio holds was printed earlier and must leave first; otherwise the direct write below
    // would overtake it. A failed flush skips that write.
    int error = std::fflush(stdout) == 0 ? 0 : errno;
    if (!error)
        error = writeAll(STDOUT_FILENO, QByteArrayView(text.data(), qsizetype(text.size())));
    if (error)
        fail(kBadInput, QStringLiteral("standard output: %1").arg(systemReason(error)));
    return !error;
}

int finishStandardOutput(int code)
{
    // Cleared so that an older, unrelated error is not given as the reason. The stream's error
    // flag outlasts the write that set it, so an earlier loss is caught even when this flush
    // succeeds; errno may then still be 0, and the general wording is used. The failure replaces
    // whatever `code` was passed.
    errno = 0;
    const bool failedBefore = std::ferror(stdout) != 0;
    if (std::fflush(stdout) == 0 && !failedBefore)
        return code;
    const int error = errno;
    return fail(kBadInput, QStringLiteral("standard output: %1")
                               .arg(error ? systemReason(error) : QStringLiteral("a write failed")));
}

Result<DrawArchive> storedDraws()
{
    // Only read: the windowed program decides about a damaged file, where the user sees it.
    Result<DrawStore::Stored> loaded = DrawStore(storePath()).read();
    // A store that reads well but holds no archive gives way to the built-in history; a failed
    // read does not, so that trouble with the user's own draws is not hidden behind other ones.
    if (loaded)
        return loaded->archive ? std::move(*loaded->archive) : builtinHistory();
    if (loaded.failure().kind == Failure::Kind::Unusable)
        return Failure{QStringLiteral("the store %1 is damaged: %2; start the program to have it kept aside")
                           .arg(storePath(), loaded.failure().reason)};
    return Failure{QStringLiteral("the store %1 cannot be read: %2").arg(storePath(), loaded.failure().reason)};
}

// This just declares the options and must run before the parse; the ranges named in the help texts
// are enforced in viewState.
void addViewOptions(QCommandLineParser &parser)
{
    parser.addOption(
        {QStringLiteral("number"), QStringLiteral("The tested number, 1..80 (default 1)."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("period"),
                      QStringLiteral("The time period: 1 six months, 2 three months, 3 six weeks, 4 three weeks, "
                                     "5 one week, 6 every draw (skipping only); default 1."),
                      QStringLiteral("P")});
    parser.addOption({QStringLiteral("date"),
                      QStringLiteral("The selected draw by its date, YYYY-MM-DD; of a game drawn several times a "
                                     "day the date's last draw, or the one at YYYY-MM-DDTHH:MM."),
                      QStringLiteral("YYYY-MM-DD")});
    parser.addOption({QStringLiteral("draw"),
                      QStringLiteral("The selected draw by its index, 0 = November 8, 1992; for the entry windows also "
                                     "\"new\", the slot of the next draw."),
                      QStringLiteral("D")});
}

Result<Moment> momentOfText(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2}))?$"));
    const QRegularExpressionMatch m = form.match(text);
    const auto part = [&](int i) { return m.captured(i).toInt(); };
    // The calendar check comes before civilDay, so February 30 is refused though it fits the
    // pattern. "2024-03-05T13:45" gives minute 60 * 13 + 45 = 825, and without a time the minute
    // keeps its default of -1. A time such as 24:00 falls through to the failure.
    if (m.hasMatch() && isDate(part(1), part(2), part(3))) {
        Moment moment{civilDay(part(1), part(2), part(3))};
        if (!m.hasCaptured(4))
            return moment;
        if (part(4) < 24 && part(5) < 60) {
            moment.minute = 60 * part(4) + part(5);
            return moment;
        }
    }
    return Failure{QStringLiteral("%1 is not a date (YYYY-MM-DD) or a date and time (YYYY-MM-DDTHH:MM)").arg(text)};
}

Result<int> drawOfDate(const QString &text, const DrawArchive &archive)
{
    const Result<Moment> moment = momentOfText(text);
    if (!moment)
        return moment.failure();
    std::optional<int> draw = archive.drawAtOrBefore(moment->day, moment->minute);
    // The search may settle on an earlier draw when nothing matches. Asked for a December 25
    // without a draw, it can return one from a day before; the comparison of day, and of minute if
    // one was given, turns that into a failure.
    if (draw
        && (archive.dayOf(*draw) != moment->day
            || (moment->minute != DrawTiming::kNoTime && archive.minuteOf(*draw) != moment->minute)))
        draw.reset();
    if (!draw)
        return Failure{moment->minute == DrawTiming::kNoTime
                           ? QStringLiteral("%1 is not the date of a stored draw").arg(text)
                           : QStringLiteral("%1 is not the date and time of a stored draw").arg(text)};
    return *draw;
}

// The archive is moved into the state first, and everything after reads it there. It must hold a
// draw unless --draw is "new", because the index range ends at count - 1.
Result<SharedState> viewState(const QCommandLineParser &parser, DrawArchive archive, Mode appMode)
{
    SharedState s(std::move(archive));
    LoadEntryBuffer(s.archive, s.entryBuffer);
    s.AppMode = appMode;
    const int count = s.archive.DrawCount();
    const auto integer = [&](const char *name, int low, int high, int fallback) -> Result<int> {
        if (!parser.isSet(QString::fromLatin1(name)))
            return fallback;
        bool ok = false;
        const int v = parser.value(QString::fromLatin1(name)).toInt(&ok);
        if (!ok || v < low || v > high)
            return Failure{QStringLiteral("--%1 takes a whole number from %2 to %3").arg(name).arg(low).arg(high)};
        return v;
    };
    const auto number = integer("number", 1, 80, 1);
    const auto period = integer("period", 1, appMode == Mode::SkippingHabitTable ? 6 : 5, 1);
    // The entry windows also show the slot of the next draw, as "--draw new".
    const bool entry = isEntryWindow(appMode);
    // The next draw's slot has index `count`, one past the newest stored draw. Where "new" is not
    // allowed, the word goes on to the integer check and is refused as not being a whole number.
    const bool newDraw =
        entry && parser.value(QStringLiteral("draw")) == QLatin1String("new") && !s.archive.whyNoNextDraw();
    const auto draw = newDraw
                          ? Result<int>(count)
                          : integer("draw", 0, count - 1,
                                    appMode == Mode::TrendGraph || appMode == Mode::TrendGraphSelector ? 0 : count - 1);
    for (const Result<int> *option : {&draw, &period, &number}) // of several wrong options, the last is named
        if (!*option)
            return option->failure();
    s.TestedNumber = *number;
    s.TimePeriod = *period;
    s.SelectedDraw = *draw;
    // A date overrides --draw, yet a --draw out of range has already failed above, even with a
    // valid date beside it.
    if (parser.isSet(QStringLiteral("date"))) {
        const Result<int> d = drawOfDate(parser.value(QStringLiteral("date")), s.archive);
        if (!d)
            return d.failure();
        s.SelectedDraw = *d;
    }
    // Views read the entry selector's record only within the newest 182 draws.
    s.EntryPosition = std::clamp(s.SelectedDraw - count + kEntrySlot, 1, kEntrySlot);
    // The entry position was clamped just before: index `count` gives kEntrySlot, the newest
    // stored draw kEntrySlot - 1, and a draw too old for the buffer 1. Entry windows select by
    // that position, so for them an old draw is replaced by the one at position 1, while other
    // views keep the draw asked for.
    selectDraw(s, entry ? drawIndexOfEntry(s.archive, s.EntryPosition) : s.SelectedDraw);
    return s;
}

} // namespace vl::cli
