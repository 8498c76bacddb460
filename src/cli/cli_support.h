#pragma once

#include "archive/draw_archive.h"
#include "archive/failure.h"
#include "archive/file_safety.h"
#include "session/modes.h"
#include "session/shared_state.h"

#include <QCommandLineParser>
#include <QString>

#include <optional>
#include <string_view>

namespace vl::cli {

inline constexpr int kDone = 0, kBadInput = 1, kBadUsage = 2;

// Writes "vl-cli: <message>" to stderr and returns `code`.
int fail(int code, const QString &message);

// Parses a command's arguments; on a usage error says so and gives the exit code to return.
std::optional<int> parseArguments(QCommandLineParser &parser, const QStringList &arguments, const QString &description,
                                  int positionalMin, int positionalMax);

// The store's path; a warning about the environment is said once, on stderr.
QString storePath();

// Writes all of `text` to standard output, past stdio's buffer; says why on stderr and
// returns false when a write fails.
bool writeStandardOutput(std::string_view text);
// At the end of a command: what stdio still holds goes out, and a write that failed on the
// way turns a success into exit code 1, with the reason.
int finishStandardOutput(int code);

// The draws as the windowed program would start with them: the store, or the built-in
// history. A damaged store is reported and left where it is.
Result<DrawArchive> storedDraws();

// The view options shared by report and render: --number, --period, --date or --draw.
void addViewOptions(QCommandLineParser &parser);
// The state a view of `appMode` would paint from, with the options applied; a failure when an
// option is out of range.
Result<SharedState> viewState(const QCommandLineParser &parser, DrawArchive archive, Mode appMode);

// A date, and for a game drawn several times a day perhaps a time of day: "YYYY-MM-DD",
// "YYYY-MM-DD HH:MM" or "YYYY-MM-DDTHH:MM".
struct Moment
{
    long day;        // civil day
    int minute = -1; // minutes since midnight, DrawTiming::kNoTime for the whole day
};
// The text as a moment, or a failure when it is none.
Result<Moment> momentOfText(const QString &text);
// The stored draw of that date (its last, for a game drawn several times a day), or at that
// date and time.
Result<int> drawOfDate(const QString &text, const DrawArchive &archive);

} // namespace vl::cli
