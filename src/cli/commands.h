#pragma once

#include <QStringList>

namespace vl::cli {

// Each command gets its own arguments (the command name first) and returns the exit code:
// 0 done, 1 bad input (the message is on stderr), 2 bad usage.
int runImport(const QStringList &arguments);
int runExport(const QStringList &arguments);
int runReport(const QStringList &arguments);
int runRender(const QStringList &arguments);
int runStats(const QStringList &arguments);
int runOdds(const QStringList &arguments);
int runCheck(const QStringList &arguments);

} // namespace vl::cli
