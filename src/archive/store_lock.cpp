#include "archive/store_lock.h"

#include "archive/file_safety.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vl {
namespace {

constexpr const char *kProgramText = "program\n";
constexpr const char *kImportText = "import\n";

bool sameFile(int fd, const QString &path)
{
    struct stat held
    {
    }, atPath{};
    return ::fstat(fd, &held) == 0 && ::stat(QFile::encodeName(path).constData(), &atPath) == 0
           && held.st_dev == atPath.st_dev && held.st_ino == atPath.st_ino;
}

std::optional<StoreLock::Holder> holderWritten(int fd)
{
    char text[16] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    const QByteArray written(text, n > 0 ? int(n) : 0);
    // The first line: while a holder writes its name over a longer one, more may follow it.
    const QByteArray name = written.left(written.indexOf('\n') + 1);
    if (name == kProgramText)
        return StoreLock::Holder::Program;
    if (name == kImportText)
        return StoreLock::Holder::Import;
    return std::nullopt;
}

} // namespace

StoreLock::StoreLock(const QString &storePath, Holder self) : m_path(storePath + QStringLiteral(".lock")), m_self(self)
{}

StoreLock::~StoreLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

Result<void> StoreLock::acquire()
{
    if (m_fd >= 0) {
        if (sameFile(m_fd, m_path))
            return {};
        ::close(m_fd); // what is held guards nothing any more
        m_fd = -1;
    }
    // A lock file deleted between its open and its flock is taken again on the new one.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Result<void> taken = take();
        if (taken.failed() || sameFile(m_fd, m_path))
            return taken;
        ::close(m_fd);
        m_fd = -1;
    }
    return Failure{QStringLiteral("the lock file %1 keeps being replaced").arg(m_path)};
}

Result<void> StoreLock::take()
{
    m_other.reset();
    if (Result<void> made = makeFolders(QFileInfo(m_path).absolutePath()); made.failed())
        return made;
    const int fd = ::open(QFile::encodeName(m_path).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    struct stat status
    {};
    const int error = fd < 0 ? errno : ::fstat(fd, &status) != 0 ? errno : S_ISREG(status.st_mode) ? 0 : EINVAL;
    if (error) {
        if (fd >= 0)
            ::close(fd);
        return Failure{
            QStringLiteral("the lock file %1 cannot be made (%2)")
                .arg(m_path, error == EINVAL ? QStringLiteral("it is not a regular file") : systemReason(error))};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int lockError = errno;
        // A holder that has just made the file writes its name at once: a moment's wait for it.
        for (int look = 0; lockError == EWOULDBLOCK && !m_other && look < 5; ++look) {
            if (look)
                ::usleep(2000);
            m_other = holderWritten(fd);
        }
        ::close(fd);
        if (lockError == EWOULDBLOCK)
            return Failure{Failure::Kind::Busy, QStringLiteral("another program is writing the draws")};
        return Failure{QStringLiteral("the lock file %1 cannot be locked (%2)").arg(m_path, systemReason(lockError))};
    }
    // Who holds it, for the messages of the others; only a hint, so a failed write is no fault.
    // The name goes over the one before, and only then is the rest cut away: a reader sees a
    // whole first line at every moment, never an empty file.
    const QByteArray text = m_self == Holder::Program ? kProgramText : kImportText;
    const bool hinted = ::pwrite(fd, text.constData(), std::size_t(text.size()), 0) == ssize_t(text.size())
                        && ::ftruncate(fd, text.size()) == 0;
    Q_UNUSED(hinted)
    m_fd = fd;
    return {};
}

} // namespace vl
