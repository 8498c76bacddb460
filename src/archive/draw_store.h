#pragma once

#include "archive/draw_archive.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace vl {

// The archive a store image holds, checked whole; nothing, and `problem` says what is wrong,
// when it is not a sound `DrawArchive`.
std::optional<DrawArchive> archiveFromImage(const QByteArray &image, std::string *problem);

// The one file that keeps the draws between runs: the `DrawArchive` in its record layout.
// A save replaces the whole file atomically and durably; a damaged file is never overwritten
// or deleted, but moved aside under a time-stamped name.
class DrawStore
{
public:
    // The steps of a save, in order; a fault can be injected before any of them.
    enum class SaveStep { CreateDirectory, OpenTemporary, Write, Sync, Rename, SyncDirectory };
    using FaultInjector = std::function<bool(SaveStep)>; // true: this step fails

    explicit DrawStore(QString path);
    // The file in the user's data directory.
    static QString defaultPath();

    struct Loaded
    {
        enum class Status { Missing, Loaded, Damaged };
        Status status = Status::Missing;
        std::optional<DrawArchive> archive; // none unless Loaded
        QString problem;                    // what was wrong (Damaged)
        QString keptAside;                  // where the damaged file now is, empty if it stayed
    };
    // Reads and checks the whole file, and changes nothing.
    Loaded read() const;
    // The same, and a damaged file is moved aside; if that fails, the store refuses to save,
    // so that the file is not overwritten.
    Loaded load();

    // Writes the archive to a temporary file beside the store, flushes it to disk, renames it
    // over the store and flushes the directory. Returns the reason when a step up to the rename
    // fails; the store file is then as it was.
    std::optional<QString> save(const DrawArchive &archive);

    const QString &path() const { return m_path; }
    void setFaultInjector(FaultInjector injector) { m_inject = std::move(injector); }

private:
    bool fails(SaveStep step) const { return m_inject && m_inject(step); }

    QString m_path;
    QString m_saveRefused; // why saving is off, empty while it is allowed
    FaultInjector m_inject;
};

} // namespace vl
