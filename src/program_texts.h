#pragma once

// What both programs say of their command lines: usage errors, and, as the GNU coding
// standards have it, --version and the end of --help. VL_VERSION comes from the build: the one
// version of CMakeLists.txt.

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <string>

namespace vl {

// A parse error of the command line in the user's own spelling: Qt names an unknown option
// without its dashes ("unknown option 'bogus'"), where "'--bogus'" is clearer.
inline QString usageError(const QCommandLineParser &parser, const QStringList &arguments)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.isEmpty())
        return parser.errorText();
    const auto given = std::find_if(arguments.begin() + 1, arguments.end(), [&](const QString &a) {
        return a.startsWith('-')
               && a.section('=', 0, 0).remove(QRegularExpression(QStringLiteral("^-+"))) == unknown.first();
    });
    return QStringLiteral("unknown option '%1'")
        .arg(given != arguments.end() ? given->section('=', 0, 0) : unknown.first());
}

inline std::string versionText(const char *program)
{
    return std::string(program)
           + " " VL_VERSION "\n"
             "Copyright (C) 2026 VL keno analyser developers.\n"
             "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
             "This is free software: you are free to change and redistribute it.\n"
             "There is NO WARRANTY, to the extent permitted by law.\n";
}

inline constexpr const char *kBugReports = "\nReport bugs to: maintainers@vl-keno.invalid\n"
                                           "VL keno analyser home page: <https://vl-keno.invalid/>\n";

} // namespace vl
