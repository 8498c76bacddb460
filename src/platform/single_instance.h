#pragma once

#include <QString>

namespace vl::platform {

// A lock held by the kernel for as long as this process lives (flock on a file in the user's
// runtime directory): it cannot go stale, since a crashed holder releases it by dying.
class SingleInstanceLock
{
public:
    explicit SingleInstanceLock(const QString &name);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock &) = delete;
    SingleInstanceLock &operator=(const SingleInstanceLock &) = delete;

    // True only when another process holds the lock; a lock file that cannot be made at all
    // does not stop the program.
    bool heldElsewhere() const { return m_heldElsewhere; }
    const QString &path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
    bool m_heldElsewhere = false;
};

} // namespace vl::platform
