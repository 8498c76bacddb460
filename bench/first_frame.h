#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// The start of a windowed program as its user sees it, watched on the X server: from the start
// of the process to the first frame of its first window on the screen, and its peak resident
// memory by then.
struct FirstFrame
{
    double ms = 0;
    double peakKb = 0;
};

// Starts `program` with `arguments` on the X server `display` and ends it, by its pid, once
// the first top-level window of the process is mapped and something is drawn into it that
// shows at its top left corner (the server was started with a black root, so a window not yet
// drawn shows black).
// Nothing when the server cannot be reached or no frame comes within ten seconds.
std::optional<FirstFrame> timeFirstFrame(const QString &program, const QStringList &arguments, QProcessEnvironment env,
                                         const QString &display);
