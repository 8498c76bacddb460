#pragma once

#include "archive/failure.h"

#include <QString>

#include <optional>

namespace vl {

// The lock that lets one program at a time write the store: flock on a file beside the store,
// so every program that writes it meets the same lock, whatever its session or runtime folder.
// The kernel releases it when the holder ends, even by SIGKILL, so it never goes stale.
// A lock that cannot be taken never means "go on unlocked": the caller must not write.
class StoreLock
{
public:
    enum class Holder { Program, Import };

    StoreLock(const QString &storePath, Holder self);
    ~StoreLock();
    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;

    // Takes the lock, or checks that the one held still guards the file at the lock's path:
    // once that file was deleted or replaced, it is taken again on the new one. Fails with the
    // kind `Busy` while another program holds it.
    Result<void> acquire();
    // After a Busy failure: who holds it, as the holder wrote it into the file (nothing if it
    // has not yet).
    std::optional<Holder> otherHolder() const { return m_other; }
    const QString &path() const { return m_path; }

private:
    Result<void> take();

    QString m_path;
    Holder m_self;
    int m_fd = -1;
    std::optional<Holder> m_other;
};

} // namespace vl
