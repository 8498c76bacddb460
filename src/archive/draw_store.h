#pragma once

#include "archive/draw_archive.h"
#include "archive/failure.h"
#include "archive/file_safety.h"
#include "archive/store_lock.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace vl {

// The archive a store image holds, checked whole; the failure says what is wrong when it is not
// a sound `DrawArchive`.
Result<DrawArchive> archiveFromImage(const QByteArray &image);
// The same of an image held in `records`, its first `size` bytes: the records become the
// archive's where they are.
Result<DrawArchive> archiveFromImage(std::vector<DrawRecord> records, std::size_t size);

// A store file: the `DrawArchive` in its record layout, then a trailer (see
// docs/store-format.md): the draws' dates unless the calendar is the default one (and for a
// game drawn several times a day each draw's time and number, version 2), their count, a
// CRC-32C of everything before it, a magic and a version. A file that ends with its records
// (the first layout) has the default calendar.
QByteArray storeImage(const DrawArchive &archive);

inline constexpr qint64 kTrailerBytes = 16; // without the dates
// The size of the largest store a `DrawIndex` can address, in bytes.
inline constexpr qint64 kLargestStoreBytes =
    qint64(DrawArchive::kRecordBytes) * (DrawArchive::kFirstArchiveRecord + kMaxDrawCount) + qint64{10} * kMaxDrawCount
    + kTrailerBytes;

// The one file that keeps the draws between runs: the `DrawArchive` as `storeImage` lays it out.
// Only the holder of the store's lock writes it. A save replaces the whole file atomically and
// durably, and only when the file is still the one this store last read or wrote; a damaged
// file is never overwritten or deleted, but moved aside under a time-stamped name, and a file
// that cannot be read is left alone.
class DrawStore
{
public:
    explicit DrawStore(QString path, StoreLock::Holder holder = StoreLock::Holder::Program);
    // The file in the user's data folder; `warning` says when the environment named a folder
    // that cannot be used, and which one is used instead.
    struct DefaultPath
    {
        QString path;
        QString warning;
    };
    static DefaultPath defaultPath();

    // What the file holds: an archive, or none when there is no file at the path.
    struct Stored
    {
        std::optional<DrawArchive> archive;
        FileIdentity identity; // the version of the file that was read
    };
    // Reads and checks the whole file, and changes nothing. Fails with the kind `Unusable` for
    // a damaged file (or one that is not a regular file), `Unreadable` for one that could not
    // be read.
    Result<Stored> read() const;
    // The same under the store's lock, which it then keeps: stale temporary files of earlier
    // saves are removed and a damaged file is moved aside (see keptAside). Without the lock, or
    // when the file could not be read or moved aside, saving stays off, so that the file is not
    // overwritten.
    Result<Stored> load();

    // Takes the store's lock, or checks that it is still held (see StoreLock::acquire).
    Result<void> lock() { return m_lock->acquire(); }
    const StoreLock &storeLock() const { return *m_lock; }

    // Writes the archive over the store (see replaceFileAtomically). Fails, with the reason, when
    // nothing was written: no lock, saving off, the file changed by another program since it
    // was read, or a failed step; the store file is then as it was. A history that takes the
    // place of the stored one (`KeepAside`) first keeps the file beside it, as
    // "draws.vla.replaced-YYYYMMDD-HHMMSS" (see keepAs), or is not saved.
    enum class OldFile { Overwrite, KeepAside };
    Result<void> save(const DrawArchive &archive, OldFile old = OldFile::Overwrite);
    // Where the last load kept a damaged file, or the last save the file it replaced; empty
    // when it kept none.
    const QString &keptAside() const { return m_keptAside; }

    const QString &path() const { return m_path; }
    void setFaultInjector(FaultInjector injector) { m_inject = std::move(injector); }

private:
    void removeStaleTemporaries() const;

    QString m_path;
    std::unique_ptr<StoreLock> m_lock;
    QString m_saveRefused;                  // why saving is off, empty while it is allowed
    std::optional<FileIdentity> m_expected; // the file as last read or written, once known
    QString m_keptAside;
    FaultInjector m_inject;
};

} // namespace vl
