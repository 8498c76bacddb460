#include "archive/draw_store.h"

#include "archive/calendar.h"
#include "archive/crc32c.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vl {
namespace {

constexpr int kRecord = DrawArchive::kRecordBytes;

// A name beside the store that no file has yet, saying why the file was set aside and when:
// "draws.vla.damaged-20261225-093000".
QString asideName(const QString &path, const QString &why)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = QStringLiteral("%1.%2-%3").arg(path, why, stamp);
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = QStringLiteral("%1.%2-%3-%4").arg(path, why, stamp).arg(n);
    return candidate;
}

// The header's byte 2: flags. A file written with a trailer says so, so that the file cut
// back to its records never passes for the first layout (whose flags are 0).
constexpr int kTrailerFollows = 1;

// The trailer's last fields: its magic and its version.
constexpr char kTrailerMagic[6] = {'V', 'L', 'K', 'E', 'N', 'O'};
constexpr std::uint16_t kTrailerVersion = 1;
// The second version, for a game drawn several times a day: each draw's time and number too.
constexpr std::uint16_t kTimedTrailerVersion = 2;

std::uint32_t readU32(const char *p)
{
    return std::uint32_t(std::uint8_t(p[0])) | std::uint32_t(std::uint8_t(p[1])) << 8
           | std::uint32_t(std::uint8_t(p[2])) << 16 | std::uint32_t(std::uint8_t(p[3])) << 24;
}

// The first day from `from` (at least 1) on that is not after the one before it, or the
// count: sixteen at a time up to the sixteen that hold it, tens of thousands in a store file.
std::size_t firstNotRising(const std::vector<std::int32_t> &days, std::size_t from)
{
#if defined(__SSE2__)
    const auto four = [&](std::size_t at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i *>(days.data() + at));
    };
    for (; from + 16 <= days.size(); from += 16) {
        __m128i rising = _mm_set1_epi32(-1);
        for (std::size_t at = from; at < from + 16; at += 4)
            rising = _mm_and_si128(rising, _mm_cmpgt_epi32(four(at), four(at - 1)));
        if (_mm_movemask_epi8(rising) != 0xFFFF)
            break;
    }
#endif
    for (; from < days.size(); ++from)
        if (days[from] <= days[from - 1])
            return from;
    return days.size();
}

// A file's bytes as they are read, gathered as whole records where the archive keeps them: the
// trailer after the records too, its last record filled up with zeros.
class RecordGatherer
{
public:
    // The next bytes of a file of `fileSize` bytes, which the first of them makes room for (a
    // file that grew since it was measured grows the room), and for a full store's draws: an
    // import then adds its draws without copying those held, and pages reserved but never
    // written cost nothing.
    void take(std::string_view bytes, std::size_t fileSize)
    {
        if (m_records.capacity() == 0)
            m_records.reserve(
                std::max(fileSize / kRecord + 1, std::size_t(DrawArchive::kFirstArchiveRecord + kMaxDrawCount)));
        while (!bytes.empty()) {
            const std::size_t begun = m_size % kRecord;
            if (begun == 0 && bytes.size() >= kRecord) {
                const auto *whole = reinterpret_cast<const DrawRecord *>(bytes.data());
                const std::size_t count = bytes.size() / kRecord;
                m_records.insert(m_records.end(), whole, whole + count);
                bytes.remove_prefix(count * kRecord);
                m_size += count * kRecord;
                continue;
            }
            if (begun == 0)
                m_records.emplace_back(); // begun here: zeros until its bytes come
            const std::size_t n = std::min(bytes.size(), kRecord - begun);
            std::memcpy(m_records.back().data() + begun, bytes.data(), n);
            bytes.remove_prefix(n);
            m_size += n;
        }
    }

    std::vector<DrawRecord> records() && { return std::move(m_records); }

private:
    std::vector<DrawRecord> m_records;
    std::size_t m_size = 0;
};

void appendU32(QByteArray &out, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((v >> shift) & 0xFF));
}

} // namespace

QByteArray storeImage(const DrawArchive &archive)
{
    const auto records = archive.image();
    const DrawTiming &timing = archive.timing();
    QByteArray out(reinterpret_cast<const char *>(records.data()), qsizetype(records.size()));
    out[2] = char(kTrailerFollows);
    out.reserve(out.size() + 10 * qsizetype(archive.days().size()) + kTrailerBytes);
    for (const std::int32_t day : archive.days())
        appendU32(out, std::uint32_t(day));
    // Several draws a day: each one's time and number too, in the trailer's second version.
    for (const std::int16_t minute : timing.minutes)
        out.append(char(std::uint16_t(minute) & 0xFF)).append(char(std::uint16_t(minute) >> 8));
    for (const std::uint32_t number : timing.numbers)
        appendU32(out, number);
    appendU32(out, std::uint32_t(archive.days().size()));
    appendU32(out, crc32c(out.constData(), std::size_t(out.size())));
    out.append(kTrailerMagic, sizeof kTrailerMagic);
    const std::uint16_t version = archive.severalDrawsADay() ? kTimedTrailerVersion : kTrailerVersion;
    out.append(char(version & 0xFF)).append(char(version >> 8));
    return out;
}

Result<DrawArchive> archiveFromImage(const QByteArray &image)
{
    RecordGatherer gathered;
    gathered.take(std::string_view(image.constData(), std::size_t(image.size())), std::size_t(image.size()));
    return archiveFromImage(std::move(gathered).records(), std::size_t(image.size()));
}

Result<DrawArchive> archiveFromImage(std::vector<DrawRecord> records, std::size_t size)
{
    const QByteArrayView image(reinterpret_cast<const char *>(records.data()), qsizetype(size));
    const auto fail = [](const std::string &why) { return Failure{QString::fromStdString(why)}; };
    const auto byte = [&](qsizetype i) { return std::uint8_t(image[i]); };
    if (image.size() < kRecord)
        return fail("the file is too short to hold a header");
    const int ringPosition = byte(0), ringCycles = byte(1);
    const int flags = byte(2);
    if (flags & ~kTrailerFollows)
        return fail("the header's flags are " + std::to_string(flags)
                    + " where this program knows only flag 1, a trailer");
    for (int i = 3; i < kRecord; ++i)
        if (byte(i) != 0)
            return fail("the reserved bytes of the header are not zero");
    if (ringPosition < 1 || ringPosition > kRingSize)
        return fail("the ring position " + std::to_string(ringPosition) + " is not 1..182");
    const long drawCount = long(ringCycles) * kRingSize + ringPosition;
    if (drawCount < kRingSize || drawCount > kMaxDrawCount)
        return fail("the header counts " + std::to_string(drawCount) + " draws, not 182..32767");
    const long recordBytes = long(kRecord) * (DrawArchive::kFirstArchiveRecord + drawCount);

    // A file of the first layout ends with its records; a later one with the trailer: the
    // dates (if any), their count, the checksum of all before it, the magic and the version.
    std::vector<std::int32_t> days;
    DrawTiming timing;
    const char *end = image.constData() + image.size();
    const bool trailer =
        image.size() >= recordBytes + kTrailerBytes && std::memcmp(end - 8, kTrailerMagic, sizeof kTrailerMagic) == 0;
    if (!trailer && image.size() != recordBytes)
        return fail("the file has " + std::to_string(image.size()) + " bytes where the header calls for "
                    + std::to_string(recordBytes) + " and a trailer");
    if (!trailer && (flags & kTrailerFollows))
        return fail("the file ends with its records, and its header says that a trailer follows: it was cut short");
    if (trailer) {
        const unsigned version = std::uint8_t(end[-2]) | unsigned(std::uint8_t(end[-1])) << 8;
        if (version != kTrailerVersion && version != kTimedTrailerVersion)
            return fail("its trailer is of version " + std::to_string(version) + ", which this program does not read");
        const bool timed = version == kTimedTrailerVersion;
        const std::uint32_t dateCount = readU32(end - 16);
        if ((dateCount != 0 || timed) && dateCount != std::uint32_t(drawCount))
            return fail("the trailer holds " + std::to_string(dateCount) + " dates for " + std::to_string(drawCount)
                        + " draws");
        const long expected = recordBytes + (timed ? 10 : 4) * long(dateCount) + kTrailerBytes;
        if (image.size() != expected)
            return fail("the file has " + std::to_string(image.size())
                        + " bytes where the header and the trailer "
                          "call for "
                        + std::to_string(expected));
        if (crc32c(image.constData(), std::size_t(image.size() - 12)) != readU32(end - 12))
            return fail("its checksum does not match: the file was changed or damaged");
        days.resize(dateCount);
        const char *table = image.constData() + recordBytes;
        // The processor reads the file's order: a plain copy, of nothing where there are no
        // dates (an empty vector may hold no address to copy to).
        if constexpr (std::endian::native == std::endian::little) {
            if (dateCount != 0)
                std::memcpy(days.data(), table, 4 * std::size_t(dateCount));
        } else {
            for (std::uint32_t d = 0; d < dateCount; ++d)
                days[d] = std::int32_t(readU32(table + 4 * long(d)));
        }
        if (timed) {
            timing.minutes.resize(dateCount);
            timing.numbers.resize(dateCount);
            for (std::uint32_t d = 0; d < dateCount; ++d) {
                const char *minute = table + 4 * long(dateCount) + 2 * long(d);
                timing.minutes[d] = std::int16_t(std::uint8_t(minute[0]) | std::uint16_t(std::uint8_t(minute[1]) << 8));
                timing.numbers[d] = readU32(table + 6 * long(dateCount) + 4 * long(d));
            }
            const auto noTime = std::find_if_not(timing.minutes.begin(), timing.minutes.end(), DrawTiming::holdsMinute);
            if (noTime != timing.minutes.end())
                return fail("the time of draw " + std::to_string(noTime - timing.minutes.begin() + 1)
                            + " is no time of day");
        }
        // A date follows the one before it; a draw on the same date follows it in time, or in
        // draw number where it has no time.
        for (std::size_t d = firstNotRising(days, 1); d < days.size(); d = firstNotRising(days, d + 1))
            if (days[d] < days[d - 1] || !(timed && DrawArchive::inDayOrder(timing, d - 1, d)))
                return fail("the date of draw " + std::to_string(d + 1) + " does not follow the one before it");
        if (!days.empty() && (days.front() < kEarliestDrawDay || days.back() > kLatestDrawDay))
            return fail("its dates run from " + isoDate(dateOfCivilDay(days.front())) + " to "
                        + isoDate(dateOfCivilDay(days.back())) + ", outside the years "
                        + std::to_string(kEarliestDrawYear) + " to " + std::to_string(kLatestDrawYear));
    }
    records.resize(std::size_t(recordBytes / kRecord)); // the trailer's room is left over
    records[0][2] = 0;                                  // the flags belong to the file, not to the archive
    if (const long d = firstIncompleteDraw(records.data() + DrawArchive::kFirstArchiveRecord, drawCount); d >= 0)
        return fail("draw " + std::to_string(d + 1) + " is not 20 distinct numbers 1..80 in ascending order");
    for (long d = drawCount - kRingSize; d < drawCount; ++d)
        if (records[DrawArchive::ringSlotOf(int(d))] != records[DrawArchive::kFirstArchiveRecord + d])
            return fail("ring slot " + std::to_string(DrawArchive::ringSlotOf(int(d))) + " differs from draw "
                        + std::to_string(d + 1));
    return DrawArchive::fromImageUnchecked(std::move(records), std::move(days), std::move(timing));
}

DrawStore::DrawStore(QString path, StoreLock::Holder holder)
    : m_path(std::move(path)), m_lock(std::make_unique<StoreLock>(m_path, holder))
{}

DrawStore::DefaultPath DrawStore::defaultPath()
{
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QString warning;
    // The XDG rules call a relative path invalid, to be ignored; Qt would take it relative
    // to whatever folder the program happens to start in.
    if (!dataHome.isEmpty() && QDir::isRelativePath(dataHome)) {
        folder = QDir::home().filePath(QStringLiteral(".local/share/") + QCoreApplication::applicationName());
        warning = QStringLiteral("XDG_DATA_HOME (%1) is not an absolute path, so it is ignored, as the XDG "
                                 "rules say; the draws are kept in %2")
                      .arg(dataHome, folder);
    }
    return {QDir(folder).filePath(QStringLiteral("draws.vla")), warning};
}

Result<DrawStore::Stored> DrawStore::read() const
{
    // The file's bytes go straight to where the archive keeps its records.
    RecordGatherer gathered;
    Result<FileRead> file = readBoundedFileInPieces(
        m_path, kLargestStoreBytes,
        [&](std::string_view piece, std::size_t fileSize) { gathered.take(piece, fileSize); }, m_inject);
    if (!file) {
        if (file.failure().kind == Failure::Kind::Missing)
            return Stored{};
        return file.failure();
    }
    Result<DrawArchive> archive = archiveFromImage(std::move(gathered).records(), file->size);
    if (!archive)
        return Failure{Failure::Kind::Unusable, archive.failure().reason};
    return Stored{std::move(*archive), file->identity};
}

Result<DrawStore::Stored> DrawStore::load()
{
    m_keptAside.clear();
    Result<Stored> result = read();
    const bool locked = lock().ok();
    if (locked)
        removeStaleTemporaries();
    if (result) {
        m_expected = result->identity;
    } else if (result.failure().kind == Failure::Kind::Unreadable) {
        m_saveRefused = QStringLiteral("the saved draws in %1 could not be read (%2), and saving would overwrite them")
                            .arg(m_path, result.failure().reason);
    } else {
        const QString aside = asideName(m_path, QStringLiteral("damaged"));
        // A plain rename of the entry itself: QFile::rename would fall back to copying, which
        // never ends on a link to /dev/zero and blocks on a named pipe.
        if (locked && std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(aside).constData()) == 0) {
            m_keptAside = aside;
            m_expected = FileIdentity{};
        } else {
            m_saveRefused = QStringLiteral("the damaged file %1 could not be moved aside, and saving would "
                                           "overwrite it")
                                .arg(m_path);
        }
    }
    return result;
}

void DrawStore::removeStaleTemporaries() const
{
    // A save killed between writing its temporary file and renaming it leaves
    // ".draws.vla.vl-save-XXXXXX" beside the store, or beside the link's target: a name of this
    // program's own. Nothing else is touched: not the lock, not a file kept aside, not a
    // user's own copy under any other name.
    const QFileInfo target(QFileInfo(m_path).isSymLink() ? QFileInfo(m_path).canonicalFilePath() : m_path);
    // The names are compared as they stand, and only a temporary file's entry is looked at: a
    // regular expression to compile, and every entry's details, cost more at each start than
    // reading the draws.
    const QString prefix = temporaryPattern(target.fileName());
    const auto isTemporary = [&](const QString &name) {
        const auto letterOrDigit = [](QChar c) {
            const char16_t u = c.unicode();
            return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        };
        return name.size() == prefix.size() + 6 && name.startsWith(prefix)
               && std::all_of(name.begin() + prefix.size(), name.end(), letterOrDigit);
    };
    const QDir folder = target.absoluteDir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!isTemporary(name))
            continue;
        if (const QFileInfo entry(folder.filePath(name)); !entry.isSymLink() && entry.isFile())
            QFile::remove(entry.absoluteFilePath());
    }
}

Result<void> DrawStore::save(const DrawArchive &archive, OldFile old)
{
    m_keptAside.clear();
    if (!m_saveRefused.isEmpty())
        return Failure{m_saveRefused};
    if (const Result<void> locked = lock(); locked.failed()) {
        if (locked.failure().kind == Failure::Kind::Busy)
            return Failure{m_lock->otherHolder() == StoreLock::Holder::Import
                               ? QStringLiteral("an import of draws is writing %1 at this moment").arg(m_path)
                               : QStringLiteral("another program is writing %1 at this moment").arg(m_path)};
        return Failure{QStringLiteral("the draws are not saved without their lock: %1").arg(locked.failure().reason)};
    }
    if (m_expected && identityOfPath(m_path) != *m_expected)
        return Failure{
            QStringLiteral("another program changed %1 after this one read it; nothing was saved, so that its "
                           "draws are kept (start the program again to see them)")
                .arg(m_path)};
    QString aside;
    if (old == OldFile::KeepAside && identityOfPath(m_path).exists) {
        aside = asideName(m_path, QStringLiteral("replaced"));
        if (const Result<void> kept = keepAs(m_path, aside, m_inject); kept.failed())
            return Failure{QStringLiteral("the stored history was not replaced: %1").arg(kept.failure().text())};
    }
    if (Result<void> written = replaceFileAtomically(m_path, storeImage(archive), m_inject); written.failed()) {
        if (!aside.isEmpty()) // the file is still the stored one: the second name is not needed
            QFile::remove(aside);
        return written;
    }
    m_expected = identityOfPath(m_path);
    m_keptAside = aside;
    return {};
}

} // namespace vl
