#include "archive/file_safety.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace vl {
namespace {

bool syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(mode))
        return QStringLiteral("a character device");
    if (S_ISBLK(mode))
        return QStringLiteral("a block device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

} // namespace

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

int openWithoutBlocking(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

long readRetrying(int fd, char *into, std::size_t size)
{
    for (;;) {
        const ssize_t n = ::read(fd, into, size);
        if (n >= 0 || errno != EINTR)
            return long(n);
    }
}

int writeAll(int fd, QByteArrayView bytes)
{
    const char *at = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, std::size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : EIO;
        at += written;
        left -= written;
    }
    return 0;
}

std::optional<QString> makeFolders(const QString &folder)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QString path;
    for (const QString &part : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        const QByteArray name = QFile::encodeName(path);
        struct stat status{};
        int error = ::mkdir(name.constData(), 0700) == 0 || errno == EEXIST ? 0 : errno;
        if (!error && ::stat(name.constData(), &status) != 0)
            error = errno;
        if (!error && !S_ISDIR(status.st_mode))
            error = ENOTDIR;
        if (error)
            return QStringLiteral("the folder %1 cannot be made (%2)").arg(path, systemReason(error));
    }
    return std::nullopt;
}

std::optional<QString> replaceFileAtomically(const QString &path, QByteArrayView bytes, const FaultInjector &inject)
{
    const auto injected = [&](FileStep step) { return inject ? inject(step) : 0; };
    const QString folder = QFileInfo(path).absolutePath();
    if (const int error = injected(FileStep::CreateFolder))
        return QStringLiteral("the folder %1 cannot be made (%2)").arg(folder, systemReason(error));
    if (auto problem = makeFolders(folder))
        return problem;

    // Never the direct-write fallback: a save either replaces the whole file or leaves it.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (const int error = injected(FileStep::OpenTemporary))
        return QStringLiteral("a file cannot be made in %1 (%2)").arg(folder, systemReason(error));
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("a file cannot be made in %1 (%2)").arg(folder, file.errorString());
    // Written past Qt's buffer, so that the system's reason of a failure is the one reported.
    int error = injected(FileStep::Write);
    if (!error)
        error = writeAll(file.handle(), bytes);
    if (error) {
        file.cancelWriting();
        return QStringLiteral("%1 cannot be written (%2)").arg(path, systemReason(error));
    }
    // QSaveFile does not look at the result of its own sync; make the data durable first.
    error = injected(FileStep::Sync);
    if (!error && ::fdatasync(file.handle()) != 0)
        error = errno;
    if (error) {
        file.cancelWriting();
        return QStringLiteral("%1 cannot be flushed to disk (%2)").arg(path, systemReason(error));
    }
    if (const int error = injected(FileStep::Rename)) {
        file.cancelWriting();
        return QStringLiteral("the new file cannot replace %1 (%2)").arg(path, systemReason(error));
    }
    if (!file.commit())
        return QStringLiteral("the new file cannot replace %1 (%2)").arg(path, file.errorString());
    // The rename is only durable once the folder is, and through a link that is the target's
    // folder. If that flush fails the new file is in place all the same, so the save stands
    // (memory must follow the file); only a power cut could still undo it, which is worth a
    // warning, not a failure.
    const QString renamedIn = QFileInfo(QFileInfo(path).canonicalFilePath()).absolutePath();
    error = injected(FileStep::SyncFolder);
    if (!error && !syncFolder(renamedIn))
        error = errno;
    if (error)
        std::fprintf(stderr, "warning: the folder %s could not be flushed to disk (%s)\n", qPrintable(renamedIn),
                     qPrintable(systemReason(error)));
    return std::nullopt;
}

std::optional<QString> keepAs(const QString &path, const QString &aside, const FaultInjector &inject)
{
    const auto failed = [&](const QString &reason) {
        return QStringLiteral("%1 cannot be kept as %2 (%3)").arg(path, aside, reason);
    };
    int error = inject ? inject(FileStep::KeepAside) : 0;
    if (!error && ::linkat(AT_FDCWD, QFile::encodeName(path).constData(), AT_FDCWD, QFile::encodeName(aside).constData(),
                           AT_SYMLINK_FOLLOW) != 0)
        error = errno;
    if (error == EPERM || error == EOPNOTSUPP || error == EXDEV || error == EMLINK) { // no hard link to be had
        const BoundedRead file = readBoundedFile(path, std::numeric_limits<qint64>::max());
        if (file.status != BoundedRead::Status::Read)
            return failed(file.problem);
        return replaceFileAtomically(aside, file.bytes);
    }
    if (error)
        return failed(systemReason(error));
    if (!syncFolder(QFileInfo(aside).absolutePath())) {
        error = errno;
        ::unlink(QFile::encodeName(aside).constData());
        return failed(systemReason(error));
    }
    return std::nullopt;
}

FileIdentity identityOf(const struct stat &status)
{
    return {true,
            status.st_dev,
            status.st_ino,
            status.st_size,
            status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec,
            status.st_ctim.tv_sec * 1000000000LL + status.st_ctim.tv_nsec};
}

FileIdentity identityOfPath(const QString &path)
{
    struct stat status{};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return identityOf(status);
}

BoundedRead readBoundedFile(const QString &path, qint64 maxBytes, const FaultInjector &inject)
{
    BoundedRead result;
    const int fd = openWithoutBlocking(path);
    if (fd < 0) {
        if (errno != ENOENT) {
            result.status = BoundedRead::Status::Unreadable;
            result.problem = QStringLiteral("it cannot be opened (%1)").arg(systemReason(errno));
        }
        return result;
    }
    struct stat status{};
    if (::fstat(fd, &status) != 0) {
        result.status = BoundedRead::Status::Unreadable;
        result.problem = QStringLiteral("it cannot be read (%1)").arg(systemReason(errno));
    } else if (!S_ISREG(status.st_mode)) {
        result.status = BoundedRead::Status::NotAcceptable;
        result.problem = QStringLiteral("it is %1, not a regular file").arg(kindOf(status.st_mode));
    } else if (status.st_size > maxBytes) {
        result.status = BoundedRead::Status::NotAcceptable;
        result.problem = QStringLiteral("it has %1 bytes, more than the %2 it may have").arg(status.st_size).arg(maxBytes);
    } else {
        result.identity = identityOf(status);
        // One byte more than the limit, in case the file grew since fstat.
        result.bytes.resize(qsizetype(status.st_size) + 1);
        qsizetype got = 0;
        int error = inject ? inject(FileStep::Read) : 0;
        while (!error && got < result.bytes.size()) {
            const long n = readRetrying(fd, result.bytes.data() + got, std::size_t(result.bytes.size() - got));
            if (n < 0)
                error = errno;
            if (n <= 0)
                break;
            got += n;
        }
        result.bytes.truncate(got);
        if (error) {
            result.status = BoundedRead::Status::Unreadable;
            result.problem = QStringLiteral("it cannot be read (%1)").arg(systemReason(error));
            result.bytes.clear();
        } else if (got > maxBytes) {
            result.status = BoundedRead::Status::NotAcceptable;
            result.problem = QStringLiteral("it has more than the %1 bytes it may have").arg(maxBytes);
            result.bytes.clear();
        } else {
            result.status = BoundedRead::Status::Read;
        }
    }
    ::close(fd);
    return result;
}

} // namespace vl
