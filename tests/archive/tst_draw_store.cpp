/*
 * Drives DrawStore through real files in a fresh temporary folder: archives are saved, loaded back
 * and compared, as objects and byte by byte. Images are also built by hand, damaged and written
 * straight to the store's path, so that load has to tell a missing file, a damaged one and an
 * unreadable one apart. Other tests make single file steps fail, hold or delete the lock, or
 * change the file behind the store's back, and then check what is left on disk. What a store
 * object remembers from load decides what its later save may do, so the order of those calls
 * matters.
 */
#include "../fixtures.h"
#include "../lock_fixture.h"

#include "archive/builtin_history.h"
#include "archive/calendar.h"
#include "archive/crc32c.h"
#include "archive/draw_store.h"
#include "archive/file_safety.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <csignal>
#include <numeric>
#include <random>
#include <sys/resource.h>

using namespace vl;
using namespace vl::test;

// Lets a FileStep be a column of test data; the macro has to stand outside every namespace.
Q_DECLARE_METATYPE(FileStep)

namespace {

// A store file of the first layout: the records alone, no trailer.
QByteArray recordsOf(const DrawArchive &archive)
{
    // The result of image() is kept in a local because only its address and size are passed on;
    // QByteArray copies the bytes before it goes.
    const auto image = archive.image();
    return QByteArray(reinterpret_cast<const char *>(image.data()), qsizetype(image.size()));
}

// What a save writes.
QByteArray imageOf(const DrawArchive &archive)
{
    return storeImage(archive);
}

// What a store's folder holds: the store and its lock.
const QStringList kStoreFiles{"draws.vla", "draws.vla.lock"};

// Record r of an image, byte k (0..19).
char &at(QByteArray &image, int record, int k)
{
    // Writing through the reference detaches the array first, so an image assigned from another
    // one is changed without touching its source. The table of damaged files relies on this when
    // it starts again from one good image.
    return image[20 * record + k];
}

} // namespace

class TestDrawStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void roundTrip();
    void firstLayoutLoadsUnchanged();
    void longStoreIsReadInPieces();
    void datesOfAnyCalendarRoundTrip();
    void severalDrawsADayRoundTrip();
    void severalDrawsADayOutOfOrderAreDamaged_data();
    void severalDrawsADayOutOfOrderAreDamaged();
    void everyBitFlipIsFound_data();
    void everyBitFlipIsFound();
    void checksumIsCrc32c();
    void noFileYet();
    void damagedFilesAreKeptAside_data();
    void damagedFilesAreKeptAside();
    void failedStepLeavesTheFile_data();
    void failedStepLeavesTheFile();
    void directoryFlushFailureStillSaves();
    void folderTakenByAPlainFile();
    void fileSizeLimit();
    void lockHeldElsewhereMeansNoWrite();
    void deletedLockFileIsTakenAgain();
    void changedFileIsNotOverwritten_data();
    void changedFileIsNotOverwritten();
    void staleTemporariesAreRemoved();
    void unreadableFileIsLeftAlone();
    void saveThroughALinkWritesItsTarget();

private:
    // init() does not make the data folder, so a save has to; tests that put a store file there
    // themselves call mkpath first.
    QString storePath() const { return m_folder->filePath("data/draws.vla"); }
    // Replaced before each test function and each data row, which deletes the folder of the one
    // before.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Made once for the whole test object, so a test copies it before adding a draw.
    DrawArchive m_builtin = builtinHistory();
};

void TestDrawStore::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestDrawStore::roundTrip()
{
    DrawStore store(storePath());
    DrawArchive archive = m_builtin;
    QVERIFY(archive.addDraw(run20(3)));
    QCOMPARE(failureText(store.save(archive)), QString());
    QCOMPARE(readFile(storePath()), imageOf(archive));
    // 183 records stand ahead of the draws, 1538 draws are built in and one is added. The default
    // calendar needs no stored dates, so only the 16 bytes of the trailer follow: 34456 bytes.
    QCOMPARE(readFile(storePath()).size(), 20 * (183 + 1539) + 16);
    // A second store object reads the file, so nothing the first one remembers can help.
    const Result<DrawStore::Stored> loaded = DrawStore(storePath()).load();
    QCOMPARE(storeOutcome(loaded), "draws");
    QVERIFY(*loaded->archive == archive);
    QCOMPARE(QDir(m_folder->filePath("data")).entryList(QDir::Files), kStoreFiles);
}

// A store of the most draws is read in pieces whose ends fall inside records: it loads as it was
// saved, dated and in the first layout, and a byte changed on either side of a piece's end is
// found.
void TestDrawStore::longStoreIsReadInPieces()
{
    // A fixed seed repeats the same draws from run to run.
    std::mt19937 random(32767);
    std::vector<DrawRecord> draws(kMaxDrawCount);
    std::array<int, kHighestNumber> numbers{};
    std::iota(numbers.begin(), numbers.end(), 1);
    for (DrawRecord &draw : draws) {
        // The first numbers of a shuffled 1 to kHighestNumber hold no repeats, and sorting them
        // meets the rule that a record ascends.
        std::shuffle(numbers.begin(), numbers.end(), random);
        std::copy_n(numbers.begin(), kNumbersPerDraw, draw.begin());
        std::sort(draw.begin(), draw.end());
    }
    std::vector<std::int32_t> days(draws.size());
    std::iota(days.begin(), days.end(), std::int32_t(civilDay(1935, 1, 1)));
    // The same draws twice: with days of their own, and without, which means the default calendar
    // that the first layout is read with.
    const DrawArchive dated = *DrawArchive::fromDraws(draws, days), plain = *DrawArchive::fromDraws(draws);
    QVERIFY(QDir().mkpath(m_folder->filePath("data")));
    for (const QByteArray &image : {imageOf(dated), recordsOf(plain)}) {
        QVERIFY(writeFile(storePath(), image));
        const Result<DrawStore::Stored> loaded = DrawStore(storePath()).read();
        QCOMPARE(storeOutcome(loaded), "draws");
        // The bare records are the shorter image, so the size tells which archive to expect.
        QVERIFY(*loaded->archive == (image.size() == recordsOf(plain).size() ? plain : dated));
    }
    constexpr auto piece = qsizetype(kFilePiece);
    // The offsets are the last byte of the first piece, the first two of the second, and one just
    // inside the fourth. Within this loop at is an offset and hides the helper of that name.
    for (const qsizetype at : {piece - 1, piece, piece + 1, 3 * piece + 7}) {
        QByteArray changed = imageOf(dated);
        changed[at] = char(changed[at] ^ 0x10);
        QVERIFY(writeFile(storePath(), changed));
        QVERIFY2(storeOutcome(DrawStore(storePath()).read()).startsWith("unusable: "), qPrintable(QString::number(at)));
    }
}

// Stores written before the trailer existed: the records alone, read with the default calendar.
void TestDrawStore::firstLayoutLoadsUnchanged()
{
    QVERIFY(QDir().mkpath(m_folder->filePath("data")));
    DrawArchive archive = m_builtin;
    QVERIFY(archive.addDraw(run20(3)));
    QVERIFY(writeFile(storePath(), recordsOf(archive)));
    const Result<DrawStore::Stored> loaded = DrawStore(storePath()).load();
    QCOMPARE(storeOutcome(loaded), "draws");
    QVERIFY(*loaded->archive == archive);
    QVERIFY(loaded->archive->hasDefaultCalendar());
    // The added draw has index 1538, and with no dates in the file its day comes from the calendar
    // count.
    QCOMPARE(isoDate(loaded->archive->dateOf(1538)), std::string("1997-01-29"));
}

// A history with gaps and a draw on December 25 keeps its dates through a save.
void TestDrawStore::datesOfAnyCalendarRoundTrip()
{
    std::vector<DrawRecord> draws(200, run20(9));
    std::vector<std::int32_t> days;
    for (int d = 0; d < 200; ++d)
        days.push_back(std::int32_t(civilDay(1998, 12, 1) + 3 * d)); // every third day, 1998-12-25 among them
    const DrawArchive archive = *DrawArchive::fromDraws(draws, days);
    QVERIFY(!archive.hasDefaultCalendar());
    DrawStore store(storePath());
    QCOMPARE(failureText(store.save(archive)), QString());
    // These dates are not the default ones and have to be stored, at four bytes a draw: 7660 + 800
    // + 16 = 8476 bytes.
    QCOMPARE(readFile(storePath()).size(), 20 * (183 + 200) + 4 * 200 + 16);
    const Result<DrawStore::Stored> loaded = DrawStore(storePath()).read();
    QCOMPARE(storeOutcome(loaded), "draws");
    QVERIFY(*loaded->archive == archive);
    // Draw 8 is 3 * 8 = 24 days after December 1. The next one is on the 28th, so the 27th has no
    // draw of its own and looks back to draw 8.
    QCOMPARE(isoDate(loaded->archive->dateOf(8)), std::string("1998-12-25"));
    QCOMPARE(loaded->archive->drawOnOrBefore(civilDay(1998, 12, 27)), std::optional<int>(8));
    QCOMPARE(loaded->archive->drawOn(civilDay(1998, 12, 27)), std::nullopt);
    // The next draw is dated the day after the newest.
    DrawArchive next = *loaded->archive;
    QVERIFY(next.addDraw(run20(1)));
    QCOMPARE(next.dayOf(200), long(days.back()) + 1);
}

// A history of several draws a day keeps each draw's time and number: in version 2 of the
// trailer, read back as it was; a daily history keeps version 1.
void TestDrawStore::severalDrawsADayRoundTrip()
{
    const DrawArchive archive = twiceADay();
    QVERIFY(archive.severalDrawsADay());
    const QByteArray image = storeImage(archive);
    // Ten bytes a draw instead of four: beside the day, the time and the draw number share the
    // other six.
    QCOMPARE(image.size(), 20 * (183 + 200) + 10 * 200 + 16);
    // The version is the last byte but one of the file.
    QCOMPARE(int(image[image.size() - 2]), 2);
    const Result<DrawArchive> loaded = archiveFromImage(image);
    QVERIFY2(loaded, qPrintable(failureText(loaded)));
    QVERIFY(*loaded == archive);
    // Times are minutes after midnight, so 22 * 60 is ten in the evening. A draw without a time
    // has to come back without one.
    QCOMPARE(loaded->minuteOf(7), 22 * 60);
    QCOMPARE(loaded->minuteOf(2), DrawTiming::kNoTime);
    QCOMPARE(loaded->drawNumberOf(199), 5029u);
    QCOMPARE(loaded->placeInDay(7), (std::pair{2, 2}));
    QCOMPARE(loaded->drawOn(civilDay(2010, 1, 8)), std::optional<int>(7));                   // a day's last draw
    QCOMPARE(loaded->whyNoNextDraw(), std::optional(DrawArchive::NoNextDraw::ByImportOnly)); // new draws by import
    const QByteArray daily = storeImage(test::ownHistory());
    QCOMPARE(int(daily[daily.size() - 2]), 1);
}

void TestDrawStore::severalDrawsADayOutOfOrderAreDamaged_data()
{
    QTest::addColumn<int>("draw"); // of twiceADay(), whose time is changed
    QTest::addColumn<int>("minute");
    // Draw 7 is the second of its day. The first is at 14:00, so the same minute ties with it and
    // 13 * 60 goes before it.
    QTest::newRow("two draws at one time") << 7 << 14 * 60;
    QTest::newRow("the later draw earlier") << 7 << 13 * 60;
    // The minutes of a day end at 1439, so 1440 is refused even though it is later than the draw
    // before.
    QTest::newRow("no time of day") << 7 << 24 * 60;
}

// Checked as strictly as a daily store: a day's draws in time order, never two at one time,
// every time a time of day; under a checksum that matches.
void TestDrawStore::severalDrawsADayOutOfOrderAreDamaged()
{
    QFETCH(int, draw);
    QFETCH(int, minute);
    const DrawArchive archive = twiceADay();
    DrawTiming timing = archive.timing();
    timing.minutes[std::size_t(draw)] = std::int16_t(minute);
    // The checked way of making an archive refuses this timing, so the unchecked one is needed to
    // get it into an image. The checksum is then computed over the wrong times, and only the check
    // of their order can find them.
    QVERIFY(!DrawArchive::fromDraws(std::vector<DrawRecord>(200, run20(1)), archive.days(), timing));
    const QByteArray image = storeImage(DrawArchive::fromImageUnchecked(archive.records(), archive.days(), timing));
    const Result<DrawArchive> refused = archiveFromImage(image);
    QVERIFY(!refused);
    // Reasons count draws from 1, so index 7 is named as draw 8.
    QVERIFY2(refused.failure().reason.contains("draw 8"), qPrintable(refused.failure().reason));
}

// A single flipped bit anywhere, records, dates, times, numbers or trailer, makes the file
// damaged.
void TestDrawStore::everyBitFlipIsFound_data()
{
    QTest::addColumn<bool>("timed");
    QTest::newRow("a daily history with dates") << false;
    QTest::newRow("several draws a day") << true;
}

void TestDrawStore::everyBitFlipIsFound()
{
    QFETCH(bool, timed);
    std::vector<DrawRecord> draws(182, run20(30));
    // Every other day, so the dates are not the default ones and the image has to hold them.
    std::vector<std::int32_t> days;
    for (int d = 0; d < 182; ++d)
        days.push_back(std::int32_t(civilDay(2004, 1, 1) + d * 2));
    const QByteArray image = storeImage(timed ? twiceADay() : *DrawArchive::fromDraws(draws, days));
    // The image must load as it is, or every flip would seem to be found.
    QVERIFY(archiveFromImage(image));
    int missed = 0;
    for (qsizetype i = 0; i < image.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            QByteArray flipped = image;
            flipped[i] = char(flipped[i] ^ (1 << bit));
            // Flips that still load are counted and compared once at the end. The daily image has
            // 20 * (183 + 182) + 4 * 182 + 16 = 8044 bytes, which makes 64352 flips.
            missed += archiveFromImage(flipped).ok();
        }
    QCOMPARE(missed, 0);
}

// The standard check value of CRC-32C, and the same over pieces.
void TestDrawStore::checksumIsCrc32c()
{
    QCOMPARE(crc32c("123456789", 9), 0xE3069283u);
    // The third argument is the checksum so far; passing it on must give the same as one call over
    // the joined bytes.
    QCOMPARE(crc32c("56789", 5, crc32c("1234", 4)), 0xE3069283u);
    QCOMPARE(crc32c("", 0), 0u);
    // Long buffers are done in parts side by side, or folded, and combined: the same as in
    // small pieces, by every method the processor runs, from any byte's address, around the
    // sizes where a method changes its step (16, 64 and 256 bytes folded at once, 4096 side by
    // side).
    std::mt19937 random(4096);
    // 34456 bytes is the built-in history with one more draw, and 790084 a store of 32767 dated
    // draws: 20 * (183 + 32767) + 4 * 32767 + 16.
    for (std::size_t size : {255, 256, 257, 271, 319, 320, 511, 512, 575, 4095, 4096, 4097, 10000, 34456, 790084})
        for (std::size_t offset : {0, 1, 7}) {
            std::vector<std::uint8_t> buffer(offset + size);
            for (auto &b : buffer)
                b = std::uint8_t(random());
            const std::uint8_t *bytes = buffer.data() + offset;
            // A random start shows whether a method brings in the earlier checksum correctly,
            // which a start of 0 could hide.
            const std::uint32_t start = random();
            std::uint32_t pieces = start;
            // The last piece is what remains: 255 bytes go in as 100, 100 and 55.
            for (std::size_t at = 0; at < size; at += 100)
                pieces = crc32c(bytes + at, std::min<std::size_t>(100, size - at), pieces);
            for (const std::uint32_t crc : crc32cByEachMethod(bytes, size, start))
                QCOMPARE(crc, pieces);
            QCOMPARE(crc32c(bytes, size, start), pieces);
        }
}

void TestDrawStore::noFileYet()
{
    // A missing file is an outcome of its own and not a failure, since a first start has no store
    // yet.
    QCOMPARE(storeOutcome(DrawStore(storePath()).load()), "no file");
}

void TestDrawStore::damagedFilesAreKeptAside_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("problem"); // a word of the reason
    // Built from the bare records, which carry no checksum, so the changes to its bytes below have
    // to be found by the checks on the content.
    const QByteArray good = recordsOf(m_builtin);
    const int first = 183; // archive record of draw 0
    QByteArray image;
    QTest::newRow("empty") << QByteArray() << "short";
    // Without a trailer the size has to be a whole number of 20-byte records, and 34420 - 7 is
    // not.
    QTest::newRow("truncated mid-record") << good.left(good.size() - 7) << "bytes";
    QTest::newRow("one extra byte") << good + QByteArray(1, '\0') << "bytes";
    image = good;
    at(image, 0, 0) = 0;
    QTest::newRow("ring position 0") << image << "ring position";
    image = good;
    // 0 and 183 are the values just outside the range of 1 to 182.
    at(image, 0, 0) = char(183);
    QTest::newRow("ring position 183") << image << "ring position";
    image = good;
    at(image, 0, 7) = 1;
    QTest::newRow("reserved byte set") << image << "reserved";
    image = good;
    at(image, first + 10, 1) = at(image, first + 10, 0);
    QTest::newRow("a duplicate number") << image << "distinct";
    image = good;
    // 0 in the first place, like 81 in the last below, keeps the record ascending, so only the
    // range of the numbers can give it away.
    at(image, first + 10, 0) = 0;
    QTest::newRow("a number 0") << image << "distinct";
    image = good;
    at(image, first + 10, 19) = 81;
    QTest::newRow("a number 81") << image << "distinct";
    image = good;
    // The numbers stay distinct and in range; only their order is wrong.
    std::swap(at(image, first + 10, 3), at(image, first + 10, 4));
    QTest::newRow("unsorted") << image << "ascending";
    image = good;
    // Either choice differs from what stands there, so the ring record no longer matches the draw
    // it repeats.
    at(image, 5, 19) = char(at(image, 5, 19) == 80 ? 79 : 80);
    QTest::newRow("ring slot differs from its draw") << image << "ring slot";
    image = good;
    at(image, 0, 0) = char(182);
    at(image, 0, 1) = char(180);
    QTest::newRow("more than 32767 draws") << image << "32767";
    // The length of 30 takes in the literal's closing zero byte. The first byte, P, is 80 and
    // would pass as a ring position, so the refusal comes from the flags.
    QTest::newRow("foreign file") << QByteArray("PK\x03\x04 a zip archive, not draws", 30) << "flags are 3";
    // A file written with a trailer, cut back to exactly its records (a copy cut short, a disk
    // that kept only the first part), never passes for the first layout.
    QTest::newRow("a trailer cut away") << imageOf(m_builtin).left(good.size()) << "cut short";
    // Dates outside the years a store holds, under a checksum that matches.
    const auto datedFrom = [&](std::int32_t firstDay, std::int32_t lastDay) {
        std::vector<std::int32_t> days;
        for (int d = 0; d < m_builtin.DrawCount(); ++d)
            days.push_back(firstDay + d);
        days.back() = lastDay;
        return imageOf(DrawArchive::fromImageUnchecked(m_builtin.records(), days));
    };
    QTest::newRow("dates from 1800") << datedFrom(std::int32_t(civilDay(1800, 1, 1)), 0)
                                     << "outside the years 1900 to 2199";
    QTest::newRow("dates to 2300") << datedFrom(0, std::int32_t(civilDay(2300, 1, 1))) << "outside the years";
    QTest::newRow("the first date INT32_MIN") << datedFrom(INT32_MIN, 0) << "outside the years";
    QTest::newRow("the last date INT32_MAX") << datedFrom(0, INT32_MAX) << "outside the years";
    // A date that does not follow the one before it, first, among the others and last.
    const int last = m_builtin.DrawCount() - 1;
    for (const int draw : {1, 10, last})
        for (const int back : {0, 1}) {
            std::vector<std::int32_t> days(std::size_t(m_builtin.DrawCount()));
            std::iota(days.begin(), days.end(), std::int32_t(civilDay(2000, 1, 1)));
            // For draw 10 the day becomes that of draw 9 when back is 0, and that of draw 8 when
            // it is 1. Any draws after it still follow in order, so exactly one place is wrong.
            days[std::size_t(draw)] = days[std::size_t(draw - 1)] - back;
            QTest::addRow("draw %d %s", draw, back ? "a day before the one ahead" : "on the day of the one ahead")
                << imageOf(DrawArchive::fromImageUnchecked(m_builtin.records(), days))
                << QStringLiteral("the date of draw %1 does not follow").arg(draw + 1);
        }
}

void TestDrawStore::damagedFilesAreKeptAside()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, problem);
    QVERIFY(QDir().mkpath(m_folder->filePath("data")));
    QVERIFY(writeFile(storePath(), image));
    DrawStore store(storePath());
    const QString found = storeOutcome(store.load());
    QVERIFY2(found.startsWith("unusable: ") && found.contains(problem), qPrintable(found));
    QVERIFY(!QFile::exists(storePath()));
    // The file is renamed, not copied, so the store's path is free again; that is what lets the
    // save below go ahead. Where the move is not possible, save refuses instead.
    const QString aside = store.keptAside();
    QVERIFY(aside.startsWith(storePath() + ".damaged-"));
    QCOMPARE(readFile(aside), image);
    // Saving afterwards writes a new file and leaves the kept one alone.
    QCOMPARE(failureText(store.save(m_builtin)), QString());
    QCOMPARE(readFile(aside), image);
    QCOMPARE(storeOutcome(DrawStore(storePath()).load()), "draws");
}

void TestDrawStore::failedStepLeavesTheFile_data()
{
    QTest::addColumn<FileStep>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason"); // the system's words must reach the user
    // The test puts the real paths in place of FOLDER and STORE, since this function runs before
    // init() has made the folder.
    QTest::newRow("directory") << FileStep::CreateFolder << EACCES
                               << "folder FOLDER cannot be made (Permission denied)";
    QTest::newRow("open") << FileStep::OpenTemporary << EMFILE << "cannot be made in FOLDER (Too many open files)";
    QTest::newRow("write, disk full") << FileStep::Write << ENOSPC << "cannot be written (No space left on device)";
    QTest::newRow("write, file too large") << FileStep::Write << EFBIG << "cannot be written (File too large)";
    QTest::newRow("sync") << FileStep::Sync << EIO << "cannot be flushed to disk (Input/output error)";
    QTest::newRow("rename") << FileStep::Rename << EXDEV << "cannot replace STORE (Invalid cross-device link)";
}

void TestDrawStore::failedStepLeavesTheFile()
{
    QFETCH(FileStep, step);
    QFETCH(int, error);
    QFETCH(QString, reason);
    DrawStore store(storePath());
    // A sound file has to be there first, so that there is something a failed save could spoil.
    QCOMPARE(failureText(store.save(m_builtin)), QString());
    const QByteArray before = readFile(storePath());
    DrawArchive changed = m_builtin;
    QVERIFY(changed.addDraw(run20(7)));
    // The injector is asked with a step and returns the error it shall fail with, 0 letting it go
    // ahead.
    store.setFaultInjector([=](FileStep s) { return s == step ? error : 0; });
    const QString problem = failureText(store.save(changed));
    QVERIFY(!problem.isEmpty());
    const QString expected =
        QString(reason).replace("FOLDER", m_folder->filePath("data")).replace("STORE", storePath());
    QVERIFY2(problem.contains(expected), qPrintable(problem));
    QCOMPARE(readFile(storePath()), before);
    QCOMPARE(QDir(m_folder->filePath("data")).entryList(QDir::Files), kStoreFiles); // no leftovers
    // The same store object has to save once the fault is gone, so a failed save must not leave it
    // in a state that blocks the next.
    store.setFaultInjector({});
    QCOMPARE(failureText(store.save(changed)), QString());
    QCOMPARE(readFile(storePath()), imageOf(changed));
}

void TestDrawStore::directoryFlushFailureStillSaves()
{
    DrawStore store(storePath());
    // By this step the new file already has its name, so the save counts as done although the
    // flush of the folder fails.
    store.setFaultInjector([](FileStep s) { return s == FileStep::SyncFolder ? EIO : 0; });
    QCOMPARE(failureText(store.save(m_builtin)), QString());
    QCOMPARE(readFile(storePath()), imageOf(m_builtin));
}

void TestDrawStore::folderTakenByAPlainFile()
{
    // No injector here: a plain file stands where the folder has to be, and the store must report
    // that and leave the file as it is.
    QVERIFY(writeFile(m_folder->filePath("data"), "not a folder"));
    DrawStore store(storePath());
    const QString error = failureText(store.save(m_builtin));
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(
                 QStringLiteral("the folder %1 cannot be made (Not a directory)").arg(m_folder->filePath("data"))),
             qPrintable(error));
    QCOMPARE(readFile(m_folder->filePath("data")), QByteArray("not a folder"));
}

void TestDrawStore::fileSizeLimit()
{
    DrawStore store(storePath());
    QCOMPARE(failureText(store.save(m_builtin)), QString());
    const QByteArray before = readFile(storePath());
    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process; ignored, it lets a write past the limit return EFBIG to
    // the store.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, since an ordinary process could not raise the hard one
    // again. 4096 bytes is far below the 34456 of the changed archive, so the write cannot finish.
    small.rlim_cur = 4096; // a real short write, then EFBIG
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    DrawArchive changed = m_builtin;
    QVERIFY(changed.addDraw(run20(9)));
    const QString error = failureText(store.save(changed));
    // Limit and handler are put back before the error is checked, because a failed QVERIFY leaves
    // the function at once and the limit holds for the whole process.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains("File too large"), qPrintable(error));
    QCOMPARE(readFile(storePath()), before);
    QCOMPARE(failureText(store.save(changed)), QString());
    QCOMPARE(readFile(storePath()), imageOf(changed));
}

void TestDrawStore::lockHeldElsewhereMeansNoWrite()
{
    QVERIFY(QDir().mkpath(m_folder->filePath("data")));
    QVERIFY(writeFile(storePath(), "damaged"));
    // The text in the lock file tells what kind of program holds it, which is how the store can
    // report Import below.
    const HeldLock other(storePath() + ".lock", "import\n");
    QVERIFY(other.held());
    DrawStore store(storePath());
    const Result<void> locked = store.lock();
    QVERIFY(locked.failed() && locked.failure().kind == Failure::Kind::Busy);
    QCOMPARE(store.storeLock().otherHolder(), StoreLock::Holder::Import);
    // Without the lock a damaged file stays where it is, and is never written over.
    QVERIFY(storeOutcome(store.load()).startsWith("unusable: "));
    QVERIFY(store.keptAside().isEmpty());
    const QString error = failureText(store.save(m_builtin));
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains("could not be moved aside"), qPrintable(error));
    QCOMPARE(readFile(storePath()), QByteArray("damaged"));
}

void TestDrawStore::deletedLockFileIsTakenAgain()
{
    DrawStore first(storePath());
    QCOMPARE(storeOutcome(first.load()), "no file");
    QCOMPARE(failureText(first.save(m_builtin)), QString());
    // Someone deletes the lock file, and another writer takes a new one at the same path.
    QVERIFY(QFile::remove(storePath() + ".lock"));
    // Held by pointer so that the lock can be let go midway, before the second try.
    auto other = std::make_unique<HeldLock>(storePath() + ".lock", "import\n");
    QVERIFY(other->held());
    DrawArchive changed = m_builtin;
    QVERIFY(changed.addDraw(run20(5)));
    const QString error = failureText(first.save(changed));
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains("an import of draws is writing"), qPrintable(error));
    QCOMPARE(readFile(storePath()), imageOf(m_builtin));
    other.reset();
    QCOMPARE(failureText(first.save(changed)), QString()); // the new lock file is its own once free
    QVERIFY(lockHeld(storePath() + ".lock"));
}

void TestDrawStore::changedFileIsNotOverwritten_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("replaced by another program's save") << "replaced";
    QTest::newRow("written in place") << "written";
    QTest::newRow("deleted") << "deleted";
    QTest::newRow("made after a start without one") << "made";
}

void TestDrawStore::changedFileIsNotOverwritten()
{
    QFETCH(QString, change);
    DrawArchive theirs = m_builtin;
    QVERIFY(theirs.addDraw(run20(40)));
    QVERIFY(QDir().mkpath(m_folder->filePath("data")));
    // The case "made" starts with no file; the others start with one that load gets to know.
    if (change != "made")
        QVERIFY(writeFile(storePath(), imageOf(m_builtin)));
    DrawStore store(storePath());
    // What stood at the path at this moment, even if nothing did, is what the later save is
    // measured against.
    QVERIFY(store.load().ok());
    // Another writer that got past the lock (a lock file deleted under the program).
    if (change == "replaced" || change == "made") {
        // A rename puts a different file at the path, while the case "written" changes the same
        // file in place; save has to notice both.
        QVERIFY(writeFile(storePath() + ".new", imageOf(theirs)));
        QVERIFY(std::rename(qPrintable(storePath() + ".new"), qPrintable(storePath())) == 0);
    } else if (change == "written") {
        QVERIFY(writeFile(storePath(), imageOf(theirs)));
    } else {
        QVERIFY(QFile::remove(storePath()));
    }
    // Read after the change, so the last check asks for the other writer's bytes and not for those
    // that were loaded.
    const QByteArray onDisk = readFile(storePath());
    DrawArchive mine = m_builtin;
    QVERIFY(mine.addDraw(run20(3)));
    const QString error = failureText(store.save(mine));
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains("another program changed " + storePath()), qPrintable(error));
    QCOMPARE(readFile(storePath()), onDisk);
}

void TestDrawStore::staleTemporariesAreRemoved()
{
    QVERIFY(QDir().mkpath(m_folder->filePath("data")));
    QVERIFY(writeFile(storePath(), imageOf(m_builtin)));
    // A user's own copies, by any name a user gives, stay; so do the lock and what was kept aside.
    const QStringList kept{"draws.vla",
                           "draws.vla.damaged-20261222-101500",
                           "draws.vla.replaced-20261222-101500",
                           "draws.vla.lock",
                           "draws.vla.toolong7",
                           "draws.vla.new",
                           "notes.txt",
                           "draws.vla.backup",
                           "draws.vla.BACKUP",
                           "draws.vla.before",
                           "draws.vla.copy01",
                           "draws.vla.old123",
                           "draws.vla.saved1",
                           "draws.vla.200101",
                           ".draws.vla.vl-save-toolong",
                           ".draws.vla.vl-save-AbC-12",
                           "draws.vla.vl-save-AbC123"};
    // draws.vla itself is passed over, as it has to stay a sound store for load.
    for (const QString &name : kept.mid(1))
        QVERIFY(writeFile(m_folder->filePath("data/" + name), "x"));
    // What saves killed before their rename leave.
    for (const char *name : {".draws.vla.vl-save-AbC123", ".draws.vla.vl-save-zzzzzz"})
        QVERIFY(writeFile(m_folder->filePath(QStringLiteral("data/") + name), imageOf(m_builtin)));
    DrawStore store(storePath());
    QCOMPARE(storeOutcome(store.load()), "draws");
    // Hidden files have to be listed too: the leftovers begin with a dot and would otherwise seem
    // gone whether removed or not.
    QStringList left = QDir(m_folder->filePath("data")).entryList(QDir::Files | QDir::Hidden);
    QStringList expected = kept;
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
}

void TestDrawStore::unreadableFileIsLeftAlone()
{
    QVERIFY(QDir().mkpath(m_folder->filePath("data")));
    QVERIFY(writeFile(storePath(), imageOf(m_builtin)));
    DrawStore store(storePath());
    store.setFaultInjector([](FileStep s) { return s == FileStep::Read ? EIO : 0; });
    QCOMPARE(storeOutcome(store.load()), "unreadable: it cannot be read (Input/output error)");
    QVERIFY(store.keptAside().isEmpty());
    QCOMPARE(readFile(storePath()), imageOf(m_builtin)); // left where it is
    // The fault is gone, yet save still refuses. It goes by the failed load, so a file whose
    // content was never seen is not replaced.
    store.setFaultInjector({});
    const QString error = failureText(store.save(m_builtin));
    QVERIFY(!error.isEmpty()); // saving is off: the file may well be sound
    QVERIFY2(error.contains("could not be read (it cannot be read (Input/output error))"), qPrintable(error));
}

void TestDrawStore::saveThroughALinkWritesItsTarget()
{
    QVERIFY(QDir().mkpath(m_folder->filePath("data")));
    QVERIFY(QDir().mkpath(m_folder->filePath("elsewhere")));
    const QString target = m_folder->filePath("elsewhere/real.vla");
    QVERIFY(writeFile(target, imageOf(m_builtin)));
    QVERIFY(QFile::link(target, storePath()));
    // A save through the link works beside the target and under the target's name, so a killed one
    // leaves its temporary there. load has to follow the link to find it.
    QVERIFY(writeFile(m_folder->filePath("elsewhere/.real.vla.vl-save-Qx81aB"), "stale"));
    DrawStore store(storePath());
    QCOMPARE(storeOutcome(store.load()), "draws");
    QVERIFY(!QFile::exists(m_folder->filePath("elsewhere/.real.vla.vl-save-Qx81aB")));
    DrawArchive changed = m_builtin;
    QVERIFY(changed.addDraw(run20(8)));
    QCOMPARE(failureText(store.save(changed)), QString());
    // A rename onto the link itself would put a plain file in its place and leave the target with
    // the old draws.
    QVERIFY(QFileInfo(storePath()).isSymLink());
    QCOMPARE(readFile(target), imageOf(changed));
}

QTEST_GUILESS_MAIN(TestDrawStore)
#include "tst_draw_store.moc"
