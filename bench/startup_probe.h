#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QCoreApplication>

#include <cstdio>
#include <fstream>
#include <string>

// Ends the program once `watched` has painted its first frame, after printing the peak
// resident memory (kB) so far. The start-up benchmark starts a program with it many times.
class FirstFrameProbe final : public QObject
{
public:
    explicit FirstFrameProbe(QObject *watched) { watched->installEventFilter(this); }

    static long peakResidentKb()
    {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0)
                return std::stol(line.substr(6));
        return 0;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, [] {
                std::printf("peak-rss-kb %ld\n", peakResidentKb());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_done = false;
};
