#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QSocketNotifier;

namespace vl::platform {

// How a second start of the windowed program meets the running copy, the way desktop programs
// do: it asks the copy to come to the front, and ends. The store's lock alone decides which
// copy runs; this only carries the request, over a Unix socket beside the lock that only the
// user may use. Plain sockets under the event loop, so that no network library is loaded.
class FrontDoor : public QObject
{
    Q_OBJECT

public:
    // Listens at `path` for later starts, calling `comeToTheFront` for each; a socket left
    // there by a copy that was killed is taken over (the caller holds the lock). Without a
    // socket (a path too long for one, a read-only folder) later starts just end.
    FrontDoor(const QString &path, std::function<void()> comeToTheFront);
    ~FrontDoor() override;
    FrontDoor(const FrontDoor &) = delete;
    FrontDoor &operator=(const FrontDoor &) = delete;

    // Whether later starts can knock: false without a socket.
    bool isOpen() const { return m_listener >= 0; }

private:
    void admitVisitors();

    QByteArray m_path; // as the file system names it
    int m_listener = -1;
    QSocketNotifier *m_knock = nullptr;
    std::function<void()> m_comeToTheFront;
};

// From the second start: asks the copy listening at `path` to come to the front, and tells
// the desktop that this start is over (its startup notification), so that the launcher's busy
// cursor does not wait for a window of its own. Waits a moment at most; true when the copy
// answered.
bool askToComeToTheFront(const QString &path);

} // namespace vl::platform
