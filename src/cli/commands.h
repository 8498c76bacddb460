#pragma once

#include <QCoreApplication>
#include <QStringList>

#include <memory>

namespace vl::cli {

// Each command gets its own arguments (the command name first) and returns the exit code:
// 0 done, 1 bad input (the message is on stderr), 2 bad usage.
int runImport(const QStringList &arguments);
int runExport(const QStringList &arguments);
int runReport(const QStringList &arguments);
int runRender(const QStringList &arguments);
// The application object render needs: the GUI's, offscreen, with the window font, at the
// --scale asked for, which must be known before any window exists. Nothing after saying why
// on stderr when --scale is out of range.
std::unique_ptr<QCoreApplication> renderApplication(int &argc, char **argv);
int runStats(const QStringList &arguments);
int runOdds(const QStringList &arguments);
int runCheck(const QStringList &arguments);

} // namespace vl::cli
