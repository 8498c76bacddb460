// Every step of a save made to fail in turn, through the program's store transaction: the
// file keeps its bytes, memory keeps its draws, and the reason comes back for the user.

#include "../fixtures.h"

#include "archive/builtin_history.h"
#include "archive/file_safety.h"
#include "shell/program.h"
#include "views/window_catalog.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace vl;
using vl::test::readFile;
using vl::test::writeFile;

// The data table stores its cells by meta-type, so FileStep is declared as one before
// addColumn<FileStep> and QFETCH use it. The macro specialises a Qt template and has to stand
// outside any namespace.
Q_DECLARE_METATYPE(FileStep)

namespace {

// Kept outside the test function because Qt Test calls that function anew for each row. Only
// failedStepChangesNothing adds to them, and a row that fails in its setup isn't counted.
int g_tried = 0, g_lost = 0;

} // namespace

// Qt Test runs the private slots in the order declared, feeds the rows of a _data slot to its
// namesake, and calls cleanupTestCase last. Each test makes its own temporary folder, so none
// depends on files left by another.
class TestFaultInjection : public QObject
{
    Q_OBJECT

private slots:
    void failedStepChangesNothing_data();
    void failedStepChangesNothing();
    void unreadableStoreAtStart();
    void noLockAtStart();
    void importPastADeletedLockIsKept();
    void writeFailingMidwayChangesNothing();
    void cleanupTestCase() { qInfo("fault injection: %d cases tried, %d lost data", g_tried, g_lost); }
};

// Five steps by two positions give ten rows. FileStep::Read isn't among them, since a failing read
// is a matter for the start of the program and has its own test below.
void TestFaultInjection::failedStepChangesNothing_data()
{
    QTest::addColumn<FileStep>("step");
    QTest::addColumn<int>("entryPosition");
    const std::pair<const char *, FileStep> steps[] = {{"directory", FileStep::CreateFolder},
                                                       {"open", FileStep::OpenTemporary},
                                                       {"write", FileStep::Write},
                                                       {"flush", FileStep::Sync},
                                                       {"rename", FileStep::Rename}};
    for (const auto &[name, step] : steps) {
        // Position 183 is the slot after the last draw, so the save appends; position 90 falls on
        // a draw already held, so the save replaces it.
        QTest::addRow("%s, new draw", name) << step << 183;
        QTest::addRow("%s, changed draw", name) << step << 90;
    }
}

void TestFaultInjection::failedStepChangesNothing()
{
    QFETCH(FileStep, step);
    QFETCH(int, entryPosition);
    QTemporaryDir folder;
    Program program(builtinHistory(), DrawStore(folder.filePath("draws.vla")), windowRegistry());
    LoadEntryBuffer(program.state.archive, program.state.entryBuffer);
    QCOMPARE(test::failureText(program.storeDraw(183, test::run20(11))), QString()); // a file to keep
    // The three copies are taken after a save that worked, so there are real bytes for the failing
    // save to damage. They are values, not references, and don't follow later changes in the
    // program.
    const QByteArray file = readFile(program.store.path());
    const DrawArchive archive = program.state.archive;
    const EntryBuffer buffer = program.state.entryBuffer;

    // The injector answers each step with an errno value, where 0 lets the step go ahead. Every
    // row uses ENOSPC, whatever the step, so one check of the message serves them all.
    program.store.setFaultInjector([step](FileStep s) { return s == step ? ENOSPC : 0; });
    const QString error = test::failureText(program.storeDraw(entryPosition, test::run20(33)));
    ++g_tried;
    // Compared and counted before the first QVERIFY, because a failing QVERIFY returns at once and
    // would leave lost data out of the tally.
    const bool unchanged = readFile(program.store.path()) == file && program.state.archive == archive
                           && program.state.entryBuffer == buffer;
    g_lost += !unchanged;
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(QStringLiteral("(%1)").arg(systemReason(ENOSPC))), qPrintable(error));
    QVERIFY(unchanged);

    // With the injector gone the same draw must go in, which shows that the failed save left
    // nothing behind to block the next one.
    program.store.setFaultInjector({});
    QCOMPARE(test::failureText(program.storeDraw(entryPosition, test::run20(33))), QString());
    QVERIFY(readFile(program.store.path()) != file);
}

// A read error is no proof of damage: the file stays, saving is off, and the user is told.
void TestFaultInjection::unreadableStoreAtStart()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("draws.vla");
    // One draw more than the built-in history, so the count of 1538 checked below can only mean
    // that the program fell back and didn't use this file.
    DrawArchive saved = builtinHistory();
    QVERIFY(saved.addDraw(test::run20(2)));
    const QByteArray bytes = storeImage(saved);
    QVERIFY(writeFile(path, bytes));
    DrawStore store(path);
    // Set before the store is moved into readStartFiles, so that the very first read meets the
    // fault.
    store.setFaultInjector([](FileStep s) { return s == FileStep::Read ? EIO : 0; });
    const StartUp start = startProgram(readStartFiles(std::move(store)), windowRegistry());
    QVERIFY2(start.notice.contains("cannot be read: it cannot be read (Input/output error)"), qPrintable(start.notice));
    QVERIFY2(start.notice.contains("left where it is, and saving is off"), qPrintable(start.notice));
    QCOMPARE(start.noticeTitle, QStringLiteral("Saved draws not loaded"));
    QCOMPARE(start.program->state.archive.DrawCount(), 1538); // the built-in history
    // The fault is lifted first, so the refusal that follows comes from saving being off and not
    // from another injected error.
    start.program->store.setFaultInjector({});
    LoadEntryBuffer(start.program->state.archive, start.program->state.entryBuffer);
    QVERIFY(start.program->storeDraw(183, test::run20(30)).failed());
    QCOMPARE(readFile(path), bytes);
}

void TestFaultInjection::noLockAtStart()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("draws.vla");
    QVERIFY(QDir().mkpath(path + ".lock")); // a folder where the lock file belongs
    DrawStore store(path);
    // A lock that can't be made doesn't stop the start: the answer is still Go, and the trouble is
    // told in the notice and again at each attempt to save.
    QCOMPARE(lockStoreAtStart(store), StartLock::Go);
    const StartUp start = startProgram(readStartFiles(std::move(store)), windowRegistry());
    QVERIFY2(start.notice.contains(
                 QStringLiteral("The draws you enter cannot be saved: the lock file %1.lock cannot be "
                                "made (Is a directory)")
                     .arg(path)),
             qPrintable(start.notice));
    QCOMPARE(start.noticeTitle, QStringLiteral("Draws cannot be saved")); // the draws did load
    LoadEntryBuffer(start.program->state.archive, start.program->state.entryBuffer);
    const QString error = test::failureText(start.program->storeDraw(183, test::run20(30)));
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains("not saved without their lock"), qPrintable(error));
    // No store existed beforehand, so a save that went on without the lock would show as a new
    // file.
    QVERIFY(!QFile::exists(path));
}

// The loss this guards against: the program runs, its lock file is deleted, an import takes
// a new one and adds a draw; the program's next save must not write its older history over it.
void TestFaultInjection::importPastADeletedLockIsKept()
{
    QTemporaryDir home;
    // The VL folder under home is where the import looks once XDG_DATA_HOME points to home, so
    // both processes work on one file.
    const QString path = home.filePath("VL/draws.vla");
    QVERIFY(test::writeStore(path, test::ownHistory()));
    DrawStore store(path);
    QCOMPARE(lockStoreAtStart(store), StartLock::Go);
    const StartUp start = startProgram(readStartFiles(std::move(store)), windowRegistry());
    Program &program = *start.program;
    LoadEntryBuffer(program.state.archive, program.state.entryBuffer);
    // A save that works comes first, so the later refusal can't be put down to a store that was
    // never able to save.
    QCOMPARE(test::failureText(program.storeDraw(183, test::run20(1))), QString());
    // On Unix, removing the name leaves an open file as it is; a lock file made later under that
    // name is a different file, so holding the old one no longer keeps others out.
    QVERIFY(QFile::remove(path + ".lock"));

    QVERIFY(writeFile(home.filePath("next.csv"),
                      "1997-01-30,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40\n"));
    // The import runs as a process of its own, with a copy of this environment in which just the
    // data folder differs.
    QProcess import;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home.path());
    import.setProcessEnvironment(env);
    import.start(QStringLiteral(VL_CLI), {"import", home.filePath("next.csv")});
    QVERIFY(import.waitForFinished(60000));
    QCOMPARE(import.exitCode(), 0);
    const QByteArray imported = readFile(path);
    // 20 * 1723 + 16 = 34,476 bytes. Checked here so that a wrong import shows as such, and not as
    // a puzzling result of the save below.
    QCOMPARE(imported.size(), 20 * (183 + 1540) + 16);

    // The program still holds the history from before the import. The save has to notice the
    // changed file and refuse, leaving the imported bytes exactly as they were.
    const QString error = test::failureText(program.storeDraw(183, test::run20(50)));
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains("another program changed"), qPrintable(error));
    QCOMPARE(readFile(path), imported);
}

// A file written in pieces as they are made (an export) whose write fails after the first:
// the old file stands, and nothing of the new one is left beside it.
void TestFaultInjection::writeFailingMidwayChangesNothing()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("export.csv");
    QVERIFY(writeFile(path, "the old export\n"));
    // Passes on an error from the first put; otherwise it returns ENOSPC without putting a second
    // piece, so one piece has already gone out when the failure comes.
    const PieceWriter failsAtTheSecond = [](const std::function<int(QByteArrayView)> &put) {
        const int error = put("date,n1\n");
        return error ? error : ENOSPC;
    };
    // Both writes finish before the loop body first runs, as the braced list is built whole. The
    // results are checked one by one, the folder as the two writes together left it.
    for (const Result<void> &written :
         {replaceFileAtomically(path, failsAtTheSecond), writeOutputFile(path, failsAtTheSecond)}) {
        QVERIFY(written.failed());
        QVERIFY2(written.failure().text().contains(QStringLiteral("(%1)").arg(systemReason(ENOSPC))),
                 qPrintable(written.failure().text()));
        QCOMPARE(readFile(path), QByteArray("the old export\n"));
        // QDir::Hidden is needed to see a leftover whose name starts with a dot, which a plain
        // file listing passes over.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"export.csv"});
    }
}

// A QCoreApplication is enough here, so the test runs without a display.
QTEST_GUILESS_MAIN(TestFaultInjection)
#include "tst_fault_injection.moc"
