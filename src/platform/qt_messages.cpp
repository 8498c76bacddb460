#include "platform/qt_messages.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace vl::platform {
namespace {

const char *g_program = "vl";

void filter(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support"))
        || message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    std::fprintf(stderr, "%s: %s%s\n", g_program, type == QtWarningMsg ? "warning: " : "", qPrintable(message));
}

} // namespace

void installQtMessageFilter(const char *program)
{
    g_program = program;
    qInstallMessageHandler(filter);
}

} // namespace vl::platform
