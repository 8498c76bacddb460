#include "platform/qt_messages.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace vl::platform {
namespace {

const char *g_program = "vl";

void filter(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Qt's own notes and warnings (the offscreen platform cannot raise a window, the session
    // has no runtime folder) say nothing a user could act on; the program's own messages do
    // not come this way.
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg)
        return;
    std::fprintf(stderr, "%s: %s\n", g_program, qPrintable(message));
}

} // namespace

void installQtMessageFilter(const char *program)
{
    g_program = program;
    qInstallMessageHandler(filter);
}

} // namespace vl::platform
