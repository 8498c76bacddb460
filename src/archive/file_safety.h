#pragma once

#include "archive/failure.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include <sys/stat.h>

namespace vl {

// The steps of reading or replacing a file, in order; a test can make any of them fail.
enum class FileStep { Read, KeepAside, CreateFolder, OpenTemporary, Write, Sync, Rename, SyncFolder };
// The errno a step is to fail with, 0 to let it run.
using FaultInjector = std::function<int(FileStep)>;

// The system's text for an errno ("No space left on device").
QString systemReason(int error);

// First thing in a program: each of descriptors 0, 1 and 2 that is closed is opened on
// /dev/null, so that no file the program opens later (the X connection, the store's lock)
// takes its number and receives what is written to standard error or output. Standard output
// is opened for reading only: a write to it fails as on a closed descriptor ("Bad file
// descriptor"), never succeeds into nothing.
void openStandardDescriptors();

// Makes `folder` and the folders above it (0700, as the user's data folder wants); fails with the
// system's reason when it cannot.
Result<void> makeFolders(const QString &folder);

// Replaces the file at `path` (through a symbolic link, its target) with `bytes`, atomically
// and durably: a temporary file beside it, written, flushed to disk, renamed over it, then the
// folder flushed. A file without any write permission, or one that is no regular file (a
// device, a named pipe), is not replaced. Fails, with the reason, when
// a step up to the rename fails; the file is then as it was, and the temporary file gone. A
// failed flush of the folder after the rename is only a warning on stderr.
// The folders that hold it are made where missing (`Folders::Make`: the program's own, the
// store's and the settings'), or must exist (`Folders::MustExist`: a user's output file, as
// every program writes one).
enum class Folders { Make, MustExist };
Result<void> replaceFileAtomically(const QString &path, QByteArrayView bytes, const FaultInjector &inject = {},
                                   Folders folders = Folders::Make);
// The piece a long file is read or written in, and a long output sent: a few calls for a
// store, and never the whole text standing in memory first.
inline constexpr std::size_t kFilePiece = std::size_t{64} << 10;
// The bytes of a file, handed to `put` piece by piece as they are made, so that a long output
// never stands whole in memory: `put` returns 0 or the errno of the write that failed, and the
// writer returns the first such errno, having stopped at it.
using PieceWriter = std::function<int(const std::function<int(QByteArrayView)> &put)>;
Result<void> replaceFileAtomically(const QString &path, const PieceWriter &write, const FaultInjector &inject = {},
                                   Folders folders = Folders::Make);
// An output file of the user's (an export, a picture): a regular file at the path, or none, is
// replaced atomically; a device or a named pipe there (/dev/stdout, a pipe another program
// reads) is written into, as any program writes it.
Result<void> writeOutputFile(const QString &path, QByteArrayView bytes);
Result<void> writeOutputFile(const QString &path, const PieceWriter &write);

// The start of the name of the temporary file a replacement of `fileName` writes beside it:
// ".draws.vla.vl-save-", then six letters or digits.
QString temporaryPattern(const QString &fileName);

// Gives the file at `path` (through a symbolic link, its target) the second name `aside` as it
// is, durably: a hard link, the folder flushed before it returns, so that a replacement of the
// file that follows can never leave it without either name. Where the file system has no hard
// links the bytes are copied, through the same atomic replace. Fails, with the reason, when it was
// not kept; `aside` is then not made.
Result<void> keepAs(const QString &path, const QString &aside, const FaultInjector &inject = {});

// What tells one version of a file from another: a save replaces the file by a rename, so a
// new version has a new inode; size and times catch writes in place.
struct FileIdentity
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;
    long long changedNs = 0;
    bool operator==(const FileIdentity &) const = default;
};
FileIdentity identityOf(const struct stat &status);
FileIdentity identityOfPath(const QString &path);

// The file opened for reading without ever blocking, so that a named pipe at the path cannot
// hang the program; -1 with errno as open(2) leaves it.
int openWithoutBlocking(const QString &path);
// read(2) past interruptions by a signal: the bytes read, 0 at the end, -1 with errno.
long readRetrying(int fd, char *into, std::size_t size);
// Writes all of `bytes`, across short writes and interruptions; 0, or the errno of the write
// that failed.
int writeAll(int fd, QByteArrayView bytes);

// A file's bytes, and the version of the file they were read from.
struct FileContents
{
    QByteArray bytes;
    FileIdentity identity;
};
// A whole file read without ever blocking or reading more than `maxBytes`: only a regular
// file is read. The failure's kind tells a missing file, one that cannot be what was asked for
// (`Unusable`: not a regular file, or too large) and a read error of a file that may be sound
// (`Unreadable`: EIO, EACCES).
Result<FileContents> readBoundedFile(const QString &path, qint64 maxBytes, const FaultInjector &inject = {});

// The same handed to `take` in pieces of at most kFilePiece as they are read, with the file's size
// as it was measured before (no more than `maxBytes`), for a caller that puts the bytes where
// they are to stay: no copy of the whole file between, whose pages a fresh process takes a
// while to fault in. The size read, and the file's version.
struct FileRead
{
    std::size_t size = 0;
    FileIdentity identity;
};
Result<FileRead> readBoundedFileInPieces(const QString &path, qint64 maxBytes,
                                         const std::function<void(std::string_view, std::size_t)> &take,
                                         const FaultInjector &inject = {});

} // namespace vl
