#include "session/qt_messages.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace vl {
namespace {

const char *g_program = "vl";
QtMessageHandler g_qtHandler = nullptr;

// Qt's notes that say nothing a user could act on; every other message of Qt's goes through,
// so that QT_LOGGING_RULES and QT_DEBUG_PLUGINS work as in any Qt program.
bool isKnownHarmless(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtWarningMsg && type != QtInfoMsg)
        return false;
    const QLatin1String category(context.category ? context.category : "");
    static const char *const kTexts[] = {
        // The session has no runtime folder (cron, sudo, ssh); the program does not need one.
        "QStandardPaths: XDG_RUNTIME_DIR not set",
        "QStandardPaths: runtime directory",
        "QStandardPaths: wrong permissions on runtime directory",
        // The offscreen platform, which vl-cli render draws on, cannot raise or place a window.
        "This plugin does not support",
    };
    for (const char *text : kTexts)
        if (message.startsWith(QLatin1String(text)))
            return true;
    return category == QLatin1String("qt.qpa.offscreen");
}

void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (isKnownHarmless(type, context, message))
        return;
    // No platform plugin could start: most often a display that is set but does not answer.
    // Qt's own warnings above say the details; this says it in a line, and ends as a failure.
    if (type == QtFatalMsg && message.contains(QLatin1String("no Qt platform plugin could be initialized"))) {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM"), display = qgetenv("DISPLAY");
        if (!platform.isEmpty() && platform != "xcb")
            std::fprintf(stderr, "%s: the window system QT_QPA_PLATFORM=%s could not be started\n", g_program,
                         platform.constData());
        else
            std::fprintf(stderr, "%s: the display %s does not answer, so no window can be shown\n", g_program,
                         display.isEmpty() ? "(none named)" : display.constData());
        std::_Exit(1);
    }
    g_qtHandler(type, context, message);
}

} // namespace

void installQtMessageFilter(const char *program)
{
    g_program = program;
    g_qtHandler = qInstallMessageHandler(filter);
}

} // namespace vl
