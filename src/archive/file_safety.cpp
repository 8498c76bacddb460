#include "archive/file_safety.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <limits>
#include <locale.h>
#include <unistd.h>
#include <utility>
#include <vector>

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
    // In the user's language, as the C library words it there, taken from the environment the
    // first time a reason is needed: the companion program makes no application object, which
    // would set the whole locale at start. In UTF-8, as Qt reads it, where the user's locale
    // has another encoding (an application object switches to C.UTF-8 then too).
    static const locale_t userLocale = [] {
        locale_t locale = ::newlocale(LC_CTYPE_MASK | LC_MESSAGES_MASK, "", locale_t{});
        if (locale && std::strcmp(::nl_langinfo_l(CODESET, locale), "UTF-8") != 0)
            if (const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale))
                locale = utf8;
        return locale;
    }();
    return QString::fromLocal8Bit(userLocale ? ::strerror_l(error, userLocale) : std::strerror(error));
}

void openStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int null = ::open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
        if (null >= 0 && null != fd) { // the lowest free number is fd's, unless /dev/null is missing
            ::dup2(null, fd);
            ::close(null);
        }
    }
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

Result<void> makeFolders(const QString &folder)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QString path;
    for (const QString &part : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString parent = path.isEmpty() ? QStringLiteral("/") : path;
        path += QLatin1Char('/') + part;
        const QByteArray name = QFile::encodeName(path);
        struct stat status
        {};
        const bool made = ::mkdir(name.constData(), 0700) == 0;
        int error = made || errno == EEXIST ? 0 : errno;
        if (!error && ::stat(name.constData(), &status) != 0)
            error = errno;
        if (!error && !S_ISDIR(status.st_mode))
            error = ENOTDIR;
        // A new folder is only there after a power cut once its parent is flushed, and a file
        // saved in it with it.
        if (!error && made && !syncFolder(parent))
            error = errno;
        if (error)
            return Failure{QStringLiteral("the folder %1 cannot be made (%2)").arg(path, systemReason(error))};
    }
    return {};
}

QString temporaryPattern(const QString &fileName)
{
    return QStringLiteral(".%1.vl-save-").arg(fileName);
}

Result<void> replaceFileAtomically(const QString &path, QByteArrayView bytes, const FaultInjector &inject,
                                   Folders folders)
{
    return replaceFileAtomically(
        path, [bytes](const auto &put) { return put(bytes); }, inject, folders);
}

Result<void> replaceFileAtomically(const QString &path, const PieceWriter &write, const FaultInjector &inject,
                                   Folders folders)
{
    const auto injected = [&](FileStep step) { return inject ? inject(step) : 0; };
    // Through a symbolic link it is the target that is replaced, in its own folder.
    const QFileInfo given(path);
    const QString target = !given.isSymLink() ? given.absoluteFilePath()
                           : given.exists()   ? given.canonicalFilePath()
                                              : given.symLinkTarget();
    const QString folder = QFileInfo(target).absolutePath();
    if (const int error = injected(FileStep::CreateFolder))
        return Failure{QStringLiteral("the folder %1 cannot be made (%2)").arg(folder, systemReason(error))};
    if (folders == Folders::MustExist && !QFileInfo(folder).isDir())
        return Failure{QStringLiteral("%1 cannot be written (%2)")
                           .arg(path, systemReason(QFileInfo::exists(folder) ? ENOTDIR : ENOENT))};
    if (folders == Folders::Make)
        if (Result<void> made = makeFolders(folder); made.failed())
            return made;
    // A file made read-only keeps its bytes, also for a user whom the system would let
    // replace it; a new file gets the permissions the umask leaves, an old one keeps its own.
    struct stat existing
    {};
    const bool exists = ::stat(QFile::encodeName(target).constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return Failure{
            QStringLiteral("%1 is %2, not a regular file, so it is not replaced").arg(path, kindOf(existing.st_mode))};
    if (exists && (existing.st_mode & 0222) == 0)
        return Failure{QStringLiteral("%1 is read-only, so it is not replaced (%2)").arg(path, systemReason(EACCES))};
    const mode_t umaskBits = ::umask(0);
    ::umask(umaskBits);
    const mode_t permissions = exists ? existing.st_mode & 07777 : 0666 & ~umaskBits;

    // The temporary file has a name of this program's own, which no user would give a file:
    // what a save killed before its rename leaves is known by it (see removeStaleTemporaries).
    QByteArray name =
        QFile::encodeName(folder + QLatin1Char('/') + temporaryPattern(QFileInfo(target).fileName())) + "XXXXXX";
    int error = injected(FileStep::OpenTemporary);
    const int fd = error ? -1 : ::mkostemp(name.data(), O_CLOEXEC);
    if (!error && fd < 0)
        error = errno;
    if (error)
        return Failure{QStringLiteral("a file cannot be made in %1 (%2)").arg(folder, systemReason(error))};
    const auto abandon = [&](const QString &failure, int why) {
        ::close(fd);
        ::unlink(name.constData());
        return Failure{failure.arg(systemReason(why))};
    };
    error = injected(FileStep::Write);
    if (!error)
        error = write([fd](QByteArrayView piece) { return writeAll(fd, piece); });
    if (!error && ::fchmod(fd, permissions) != 0)
        error = errno;
    if (error)
        return abandon(QStringLiteral("%1 cannot be written (%2)").arg(path, QStringLiteral("%1")), error);
    // The data is durable before the rename makes it the file, or a power cut could leave the
    // new name on bytes that never reached the disk.
    error = injected(FileStep::Sync);
    if (!error && ::fdatasync(fd) != 0)
        error = errno;
    if (error)
        return abandon(QStringLiteral("%1 cannot be flushed to disk (%2)").arg(path, QStringLiteral("%1")), error);
    if (::close(fd) != 0) {
        error = errno;
        ::unlink(name.constData());
        return Failure{QStringLiteral("%1 cannot be written (%2)").arg(path, systemReason(error))};
    }
    error = injected(FileStep::Rename);
    if (!error && ::rename(name.constData(), QFile::encodeName(target).constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(name.constData());
        return Failure{QStringLiteral("the new file cannot replace %1 (%2)").arg(path, systemReason(error))};
    }
    // The rename is only durable once the folder is. If that flush fails the new file is in
    // place all the same, so the save stands (memory must follow the file); only a power cut
    // could still undo it, which is worth a warning, not a failure.
    error = injected(FileStep::SyncFolder);
    if (!error && !syncFolder(folder))
        error = errno;
    if (error)
        std::fprintf(stderr, "warning: the folder %s could not be flushed to disk (%s)\n", qPrintable(folder),
                     qPrintable(systemReason(error)));
    return {};
}

Result<void> writeOutputFile(const QString &path, QByteArrayView bytes)
{
    return writeOutputFile(path, [bytes](const auto &put) { return put(bytes); });
}

Result<void> writeOutputFile(const QString &path, const PieceWriter &write)
{
    struct stat status
    {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))
        return replaceFileAtomically(path, write, {}, Folders::MustExist);
    // Not blocking on a named pipe that nobody reads; the writes themselves may wait.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    if (!error && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    if (!error)
        error = write([fd](QByteArrayView piece) { return writeAll(fd, piece); });
    if (fd >= 0 && ::close(fd) != 0 && !error)
        error = errno;
    if (error)
        return Failure{QStringLiteral("%1 cannot be written (%2)").arg(path, systemReason(error))};
    return {};
}

Result<void> keepAs(const QString &path, const QString &aside, const FaultInjector &inject)
{
    const auto failed = [&](const QString &reason) {
        return Failure{QStringLiteral("%1 cannot be kept as %2 (%3)").arg(path, aside, reason)};
    };
    int error = inject ? inject(FileStep::KeepAside) : 0;
    if (!error
        && ::linkat(AT_FDCWD, QFile::encodeName(path).constData(), AT_FDCWD, QFile::encodeName(aside).constData(),
                    AT_SYMLINK_FOLLOW)
               != 0)
        error = errno;
    if (error == EPERM || error == EOPNOTSUPP || error == EXDEV || error == EMLINK) { // no hard link to be had
        const Result<FileContents> file = readBoundedFile(path, std::numeric_limits<qint64>::max());
        if (!file)
            return failed(file.failure().reason);
        return replaceFileAtomically(aside, file->bytes);
    }
    if (error)
        return failed(systemReason(error));
    if (!syncFolder(QFileInfo(aside).absolutePath())) {
        error = errno;
        ::unlink(QFile::encodeName(aside).constData());
        return failed(systemReason(error));
    }
    return {};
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
    struct stat status
    {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return identityOf(status);
}

namespace {

// The reading both readers share: `room(got, wanted)` is where the next read goes and how much
// it may take (`wanted` is the file's size and one more byte, to see that it grew since it
// was measured), `took(bytes, n)` is told what each read brought.
Result<FileRead> readBounded(const QString &path, qint64 maxBytes,
                             const std::function<std::pair<char *, std::size_t>(std::size_t, std::size_t)> &room,
                             const std::function<void(const char *, std::size_t)> &took, const FaultInjector &inject)
{
    const int fd = openWithoutBlocking(path);
    if (fd < 0) {
        const int error = errno;
        return error == ENOENT ? Failure{Failure::Kind::Missing, QStringLiteral("it does not exist")}
                               : Failure{Failure::Kind::Unreadable,
                                         QStringLiteral("it cannot be opened (%1)").arg(systemReason(error))};
    }
    const auto read = [&]() -> Result<FileRead> {
        struct stat status
        {};
        if (::fstat(fd, &status) != 0)
            return Failure{Failure::Kind::Unreadable,
                           QStringLiteral("it cannot be read (%1)").arg(systemReason(errno))};
        if (!S_ISREG(status.st_mode))
            return Failure{Failure::Kind::Unusable,
                           QStringLiteral("it is %1, not a regular file").arg(kindOf(status.st_mode))};
        if (status.st_size > maxBytes)
            return Failure{
                Failure::Kind::Unusable,
                QStringLiteral("it has %1 bytes, more than the %2 it may have").arg(status.st_size).arg(maxBytes)};
        const auto wanted = std::size_t(status.st_size) + 1;
        std::size_t got = 0;
        int error = inject ? inject(FileStep::Read) : 0;
        while (!error && got < wanted) {
            const auto [into, most] = room(got, wanted);
            const long n = readRetrying(fd, into, most);
            if (n < 0)
                error = errno;
            if (n <= 0)
                break;
            took(into, std::size_t(n));
            got += std::size_t(n);
        }
        if (error)
            return Failure{Failure::Kind::Unreadable,
                           QStringLiteral("it cannot be read (%1)").arg(systemReason(error))};
        if (qint64(got) > maxBytes)
            return Failure{Failure::Kind::Unusable,
                           QStringLiteral("it has more than the %1 bytes it may have").arg(maxBytes)};
        return FileRead{got, identityOf(status)};
    };
    Result<FileRead> result = read();
    ::close(fd);
    return result;
}

} // namespace

Result<FileContents> readBoundedFile(const QString &path, qint64 maxBytes, const FaultInjector &inject)
{
    QByteArray bytes;
    const Result<FileRead> read = readBounded(
        path, maxBytes,
        [&](std::size_t got, std::size_t wanted) {
            if (got == 0)
                bytes.resize(qsizetype(wanted));
            return std::pair{bytes.data() + got, wanted - got};
        },
        [](const char *, std::size_t) {}, inject);
    if (!read)
        return read.failure();
    bytes.truncate(qsizetype(read->size));
    return FileContents{std::move(bytes), read->identity};
}

Result<FileRead> readBoundedFileInPieces(const QString &path, qint64 maxBytes,
                                         const std::function<void(std::string_view, std::size_t)> &take,
                                         const FaultInjector &inject)
{
    std::vector<char> piece(kFilePiece);
    std::size_t measured = 0;
    return readBounded(
        path, maxBytes,
        [&](std::size_t got, std::size_t wanted) {
            measured = wanted - 1;
            return std::pair{piece.data(), std::min(piece.size(), wanted - got)};
        },
        [&](const char *bytes, std::size_t n) { take(std::string_view(bytes, n), measured); }, inject);
}

} // namespace vl
