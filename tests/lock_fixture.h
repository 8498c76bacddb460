#pragma once

// The store's lock as another process would hold it: flock on the file beside the store, with
// the holder's name written into it.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vl::test {

class HeldLock
{
public:
    HeldLock(const QString &path, const QByteArray &holder)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0 && ::ftruncate(m_fd, 0) == 0
            && ::pwrite(m_fd, holder.constData(), std::size_t(holder.size()), 0) == holder.size())
            m_held = true;
    }
    ~HeldLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;
    bool held() const { return m_held; }

private:
    int m_fd = -1;
    bool m_held = false;
};

// True while some process holds the lock on the file at `path`.
inline bool lockHeld(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// Waits until the lock at `path` is held by a holder that wrote `holder` into it.
inline bool waitForLockHolder(const QString &path, const QByteArray &holder, int ms)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        QFile file(path);
        if (lockHeld(path) && file.open(QIODevice::ReadOnly) && file.readAll() == holder)
            return true;
        if (timer.elapsed() > ms)
            return false;
        QTest::qWait(20);
    }
}

} // namespace vl::test
