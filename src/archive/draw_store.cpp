#include "archive/draw_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vl {
namespace {

constexpr int kRecord = DrawArchive::kRecordBytes;

QString systemError(const QString &what)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

// A name beside the store that no file has yet, with the time it was moved aside.
QString asideName(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = QStringLiteral("%1.damaged-%2").arg(path, stamp);
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = QStringLiteral("%1.damaged-%2-%3").arg(path, stamp).arg(n);
    return candidate;
}

bool syncDirectory(const QString &directory)
{
    const int fd = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

std::optional<DrawArchive> archiveFromImage(const QByteArray &image, std::string *problem)
{
    const auto fail = [problem](std::string why) {
        *problem = std::move(why);
        return std::nullopt;
    };
    const auto byte = [&](qsizetype i) { return std::uint8_t(image[i]); };
    if (image.size() < kRecord)
        return fail("the file is too short to hold a header");
    const int ringPosition = byte(0), ringCycles = byte(1);
    for (int i = 2; i < kRecord; ++i)
        if (byte(i) != 0)
            return fail("the reserved bytes of the header are not zero");
    if (ringPosition < 1 || ringPosition > kRingSize)
        return fail("the ring position " + std::to_string(ringPosition) + " is not 1..182");
    const long drawCount = long(ringCycles) * kRingSize + ringPosition;
    if (drawCount < kRingSize || drawCount > kMaxDrawCount)
        return fail("the header counts " + std::to_string(drawCount) + " draws, not 182..32767");
    const long expected = long(kRecord) * (DrawArchive::kFirstArchiveRecord + drawCount);
    if (image.size() != expected)
        return fail("the file has " + std::to_string(image.size()) + " bytes where the header calls for "
                    + std::to_string(expected));
    std::vector<DrawRecord> records(image.size() / kRecord);
    std::memcpy(records.data(), image.constData(), image.size());
    for (long d = 0; d < drawCount; ++d)
        if (!isCompleteDraw(records[DrawArchive::kFirstArchiveRecord + d]))
            return fail("draw " + std::to_string(d + 1) + " is not 20 distinct numbers 1..80 in ascending order");
    for (long d = drawCount - kRingSize; d < drawCount; ++d)
        if (records[DrawArchive::ringSlotOf(int(d))] != records[DrawArchive::kFirstArchiveRecord + d])
            return fail("ring slot " + std::to_string(DrawArchive::ringSlotOf(int(d))) + " differs from draw "
                        + std::to_string(d + 1));
    return DrawArchive::fromImageUnchecked(std::move(records));
}

DrawStore::DrawStore(QString path) : m_path(std::move(path)) {}

QString DrawStore::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("draws.vla"));
}

DrawStore::Loaded DrawStore::read() const
{
    Loaded result;
    QFile file(m_path);
    if (!file.exists())
        return result;
    std::string problem;
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray image = file.readAll();
        if (file.error() == QFileDevice::NoError)
            result.archive = archiveFromImage(image, &problem);
        else
            problem = "it cannot be read (" + file.errorString().toStdString() + ")";
    } else {
        problem = "it cannot be read (" + file.errorString().toStdString() + ")";
    }
    result.status = result.archive ? Loaded::Status::Loaded : Loaded::Status::Damaged;
    result.problem = QString::fromStdString(problem);
    return result;
}

DrawStore::Loaded DrawStore::load()
{
    Loaded result = read();
    if (result.status != Loaded::Status::Damaged)
        return result;
    const QString aside = asideName(m_path);
    if (QFile::rename(m_path, aside))
        result.keptAside = aside;
    else
        m_saveRefused = QStringLiteral("the damaged file %1 could not be moved aside, and saving would "
                                       "overwrite it").arg(m_path);
    return result;
}

std::optional<QString> DrawStore::save(const DrawArchive &archive)
{
    if (!m_saveRefused.isEmpty())
        return m_saveRefused;
    const QFileInfo info(m_path);
    const QString directory = info.absolutePath();
    if (fails(SaveStep::CreateDirectory) || !QDir().mkpath(directory))
        return QStringLiteral("the folder %1 cannot be made").arg(directory);

    // Never the direct-write fallback: a save either replaces the whole file or leaves it.
    QSaveFile file(m_path);
    file.setDirectWriteFallback(false);
    if (fails(SaveStep::OpenTemporary) || !file.open(QIODevice::WriteOnly))
        return QStringLiteral("a file cannot be made in %1 (%2)").arg(directory, file.errorString());
    const auto image = archive.image();
    const qint64 size = qint64(image.size());
    if (fails(SaveStep::Write) || file.write(reinterpret_cast<const char *>(image.data()), size) != size
        || !file.flush()) {
        file.cancelWriting();
        return QStringLiteral("the draws cannot be written (%1)").arg(file.errorString());
    }
    // QSaveFile does not look at the result of its own sync; make the data durable first.
    if (fails(SaveStep::Sync) || ::fdatasync(file.handle()) != 0) {
        const QString reason = systemError(QStringLiteral("the draws cannot be flushed to disk"));
        file.cancelWriting();
        return reason;
    }
    if (fails(SaveStep::Rename)) {
        file.cancelWriting();
        return QStringLiteral("the new file cannot replace %1").arg(m_path);
    }
    if (!file.commit())
        return QStringLiteral("the new file cannot replace %1 (%2)").arg(m_path, file.errorString());
    // The rename is only durable once the directory is. If that flush fails the new file is in
    // place all the same, so the save stands (memory must follow the file); only a power cut
    // could still undo it, which is worth a warning, not a failure.
    if (fails(SaveStep::SyncDirectory) || !syncDirectory(directory))
        std::fprintf(stderr, "vl: %s\n",
                     qPrintable(systemError(QStringLiteral("the folder %1 could not be flushed to disk").arg(directory))));
    return std::nullopt;
}

} // namespace vl
