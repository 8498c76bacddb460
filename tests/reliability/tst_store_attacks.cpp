// What a hostile user, or an unlucky one, does to the store and the companion program, run as
// processes: an import while the windowed program runs from another session, locks held or
// broken, special and huge files at the store's path, input without end, output to a full
// device or a full disk. Nothing acknowledged may be lost, nothing may hang or crash, and every
// refusal carries its true reason.

#include "../cli_fixture.h"
#include "../fixtures.h"
#include "../lock_fixture.h"

#include "archive/calendar.h"
#include "archive/draw_store.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace vl;
using vl::test::CliHome;
using vl::test::CliRun;
using vl::test::readFile;
using vl::test::writeFile;

namespace {

const QByteArray kNextDraw = "1997-01-29,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n";

// Reading a whole huge file would need far more than this; the programs need far less. The
// sanitizers reserve terabytes of address space, so there the limit cannot be set.
CliHome::Options withMemoryLimit()
{
    CliHome::Options options;
#if !defined(__SANITIZE_ADDRESS__)
    options.childSetUp = [] {
        const rlimit limit{1024u << 20, 1024u << 20};
        setrlimit(RLIMIT_AS, &limit);
    };
#endif
    return options;
}

} // namespace

class TestStoreAttacks : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_home = std::make_unique<CliHome>(); }
    void importRefusedWhileTheProgramRuns_data();
    void importRefusedWhileTheProgramRuns();
    void concurrentImportsNameTheirHolder();
    void silentInputHoldsNoLock();
    void usersCopiesBesideTheStoreAreLeftAlone();
    void closedStandardOutputIsAFailure();
    void lockProblemsMeanNoWrite_data();
    void lockProblemsMeanNoWrite();
    void replaceKeepsADamagedStoreAside();
    void specialFilesAtTheStorePath_data();
    void specialFilesAtTheStorePath();
    void importInputIsBounded_data();
    void importInputIsBounded();
    void manyBadLinesAreCounted();
    void payTableIsReadWithoutBlocking();
    void historyLimitsNameTheirLine_data();
    void historyLimitsNameTheirLine();
    void failedOutputIsReported_data();
    void failedOutputIsReported();
    void fullDisk();
    void picturesAndExportsAreWrittenWholeOrNotAtAll();
    void readOnlyStoreIsRefusedInTheSystemsWords();
    void fileSizeLimitIsReportedNotFatal();
    void relativeDataHomeIsIgnored();

private:
    std::unique_ptr<CliHome> m_home;
};

void TestStoreAttacks::importRefusedWhileTheProgramRuns_data()
{
    // cron, sudo, ssh or a systemd timer give the import another runtime folder, or none.
    QTest::addColumn<QString>("runtime");
    QTest::newRow("another runtime folder") << "other-runtime";
    QTest::newRow("no runtime folder") << "";
}

void TestStoreAttacks::importRefusedWhileTheProgramRuns()
{
    QFETCH(QString, runtime);
    QVERIFY(test::writeStore(m_home->storePath(), test::ownHistory()));
    QProcess program;
    QProcessEnvironment env = m_home->environment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VL_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    QVERIFY(test::waitForLockHolder(m_home->storePath() + ".lock", "program\n", 10000));

    if (runtime.isEmpty()) {
        m_home->environment().remove("XDG_RUNTIME_DIR");
    } else {
        QVERIFY(QDir().mkpath(m_home->filePath(runtime)));
        m_home->environment().insert("XDG_RUNTIME_DIR", m_home->filePath(runtime));
    }
    QVERIFY(writeFile(m_home->filePath("one.csv"), kNextDraw));
    const QByteArray stored = readFile(m_home->storePath());
    const CliRun refused = m_home->run({"import", "one.csv"});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains("the program is running; close it first"), refused.err.constData());
    QCOMPARE(readFile(m_home->storePath()), stored);

    program.kill();
    program.waitForFinished();
    const CliRun done = m_home->run({"import", "one.csv"});
    QCOMPARE(done.exitCode, 0);
    QVERIFY2(done.err.contains("added: 1 draw; the history holds 1539 draws"), done.err.constData());
}

// Imports started together: one writes at a time, and every one refused says that another
// import holds the store, never that some unknown program does (its name is always there).
void TestStoreAttacks::concurrentImportsNameTheirHolder()
{
    QVERIFY(writeFile(m_home->filePath("one.csv"), kNextDraw));
    int refused = 0;
    for (int round = 0; round < 25; ++round) {
        QVERIFY(QFile::remove(m_home->storePath() + ".lock") || round == 0);
        QVERIFY(test::writeStore(m_home->storePath(), test::ownHistory()));
        std::vector<std::unique_ptr<QProcess>> imports;
        for (int i = 0; i < 6; ++i) {
            imports.push_back(std::make_unique<QProcess>());
            imports.back()->setProcessEnvironment(m_home->environment());
            imports.back()->setWorkingDirectory(m_home->filePath("."));
            imports.back()->start(QStringLiteral(VL_CLI), {"import", "one.csv"});
        }
        for (const auto &import : imports) {
            QVERIFY(import->waitForFinished(60000));
            const QByteArray err = import->readAllStandardError();
            if (import->exitCode() == 0)
                continue;
            ++refused;
            QVERIFY2(err.contains("another import is writing the draws; try again when it is done"), err.constData());
        }
        const Result<DrawStore::Stored> stored = DrawStore(m_home->storePath()).read();
        QCOMPARE(test::storeOutcome(stored), "draws");
        QCOMPARE(stored->archive->DrawCount(), 1539);
    }
    qInfo("concurrent imports: %d refused while another held the store, each naming it", refused);
}

// An import reading a standard input that says nothing keeps nobody out: its input is read
// whole before it takes the store's lock.
void TestStoreAttacks::silentInputHoldsNoLock()
{
    QVERIFY(test::writeStore(m_home->storePath(), test::ownHistory()));
    QProcess waiting;
    waiting.setProcessEnvironment(m_home->environment());
    waiting.start(QStringLiteral(VL_CLI), {"import", "-"}); // its standard input: a pipe left open
    QVERIFY(waiting.waitForStarted());
    QTest::qWait(300);
    QVERIFY(writeFile(m_home->filePath("one.csv"), kNextDraw));
    const CliRun other = m_home->run({"import", "one.csv"});
    QVERIFY2(other.exitCode == 0, other.err.constData());
    QCOMPARE(waiting.state(), QProcess::Running);
    waiting.closeWriteChannel();
    QVERIFY(waiting.waitForFinished(60000));
    QCOMPARE(waiting.exitCode(), 1);
    QVERIFY(waiting.readAllStandardError().contains("(standard input):1: the file holds no draws"));
}

// A user's own copies beside the store, by whatever name, outlive every start and import, also
// a dry run; only what this program's own saves leave is cleared.
void TestStoreAttacks::usersCopiesBesideTheStoreAreLeftAlone()
{
    QVERIFY(test::writeStore(m_home->storePath(), test::ownHistory()));
    const QString folder = QFileInfo(m_home->storePath()).absolutePath();
    const QStringList copies{"draws.vla.backup", "draws.vla.BACKUP", "draws.vla.before", "draws.vla.copy01",
                             "draws.vla.old123", "draws.vla.saved1", "draws.vla.200101"};
    for (const QString &copy : copies)
        QVERIFY(QFile::copy(m_home->storePath(), folder + '/' + copy));
    QVERIFY(writeFile(folder + "/.draws.vla.vl-save-Zx81aB", "what a killed save left"));
    QVERIFY(writeFile(m_home->filePath("one.csv"), kNextDraw));
    QCOMPARE(m_home->run({"import", "--dry-run", "one.csv"}).exitCode, 0);
    QVERIFY(QFile::exists(folder + "/.draws.vla.vl-save-Zx81aB")); // a dry run touches nothing
    QCOMPARE(m_home->run({"import", "one.csv"}).exitCode, 0);
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    QStringList expected = copies + QStringList{"draws.vla", "draws.vla.lock"};
    expected.sort();
    QCOMPARE(left, expected);
}

// Standard output closed at the start: every command that writes to it fails, in the system's
// words, and no file the program opens takes its place.
void TestStoreAttacks::closedStandardOutputIsAFailure()
{
    for (const QString &command : {QStringLiteral("export"), QStringLiteral("--version"), QStringLiteral("stats")}) {
        QProcess shell;
        QProcessEnvironment env = m_home->environment();
        env.insert("CLI", QStringLiteral(VL_CLI));
        shell.setProcessEnvironment(env);
        shell.start("sh", {"-c", "exec \"$CLI\" " + command + " >&-"});
        QVERIFY(shell.waitForFinished(60000));
        QCOMPARE(shell.exitCode(), 1);
        QVERIFY2(shell.readAllStandardError().contains("standard output: Bad file descriptor"), qPrintable(command));
    }
}

void TestStoreAttacks::lockProblemsMeanNoWrite_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("reason");
    QTest::newRow("another import holds it") << "import"
                                             << "another import is writing the draws";
    QTest::newRow("a folder at the lock's path") << "folder"
                                                 << "cannot be made (Is a directory)";
    QTest::newRow("a link at the lock's path") << "link"
                                               << "cannot be made (Too many levels of symbolic links)";
}

void TestStoreAttacks::lockProblemsMeanNoWrite()
{
    QFETCH(QString, problem);
    QFETCH(QString, reason);
    const QString lock = m_home->storePath() + ".lock";
    QVERIFY(QDir().mkpath(QFileInfo(lock).absolutePath()));
    std::unique_ptr<test::HeldLock> held;
    if (problem == "import")
        held = std::make_unique<test::HeldLock>(lock, "import\n");
    else if (problem == "folder")
        QVERIFY(QDir().mkpath(lock));
    else
        QVERIFY(QFile::link(m_home->filePath("elsewhere"), lock));
    QVERIFY(writeFile(m_home->filePath("one.csv"), kNextDraw));
    const CliRun run = m_home->run({"import", "one.csv"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(reason.toUtf8()), run.err.constData());
    QVERIFY(!QFile::exists(m_home->storePath()));
    QVERIFY(!QFile::exists(m_home->filePath("elsewhere")));
}

void TestStoreAttacks::replaceKeepsADamagedStoreAside()
{
    const QByteArray damaged = "not a store, but somebody's file";
    QVERIFY(QDir().mkpath(m_home->filePath("data/VL")));
    QVERIFY(writeFile(m_home->storePath(), damaged));
    QVERIFY(writeFile(m_home->filePath("history.csv"), test::historyCsv(200)));
    const CliRun run = m_home->run({"import", "--replace", "history.csv"});
    QCOMPARE(run.exitCode, 0);
    const QStringList aside = QDir(m_home->filePath("data/VL")).entryList({"draws.vla.damaged-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(readFile(m_home->filePath("data/VL/" + aside.first())), damaged);
    QVERIFY2(run.err.contains("it is kept unchanged as "
                              + QFile::encodeName(m_home->filePath("data/VL/" + aside.first()))),
             run.err.constData());
    QCOMPARE(readFile(m_home->storePath()).size(), 20 * (183 + 200) + 16);
}

void TestStoreAttacks::specialFilesAtTheStorePath_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a named pipe") << "fifo"
                                  << "it is a named pipe, not a regular file";
    QTest::newRow("a link to /dev/zero") << "zero"
                                         << "it is a character device, not a regular file";
    QTest::newRow("a folder") << "folder"
                              << "it is a folder, not a regular file";
    QTest::newRow("a 5 GB file") << "huge"
                                 << "it has 5368709120 bytes, more than the 986686 it may have";
}

void TestStoreAttacks::specialFilesAtTheStorePath()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString path = m_home->storePath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == "zero")
        QVERIFY(QFile::link("/dev/zero", path));
    else if (kind == "folder")
        QVERIFY(QDir().mkpath(path));
    else {
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(5LL << 30)); // sparse
    }
    // Reading only: reported as damaged, and left where it is.
    const CliRun exported = m_home->run({"export"}, withMemoryLimit());
    QCOMPARE(exported.exitCode, 1);
    QVERIFY2(exported.err.contains(("is damaged: " + reason).toUtf8()), exported.err.constData());
    // Writing: kept aside first, as it is.
    QVERIFY(writeFile(m_home->filePath("history.csv"), test::historyCsv(182)));
    const CliRun replaced = m_home->run({"import", "--replace", "history.csv"}, withMemoryLimit());
    QCOMPARE(replaced.exitCode, 0);
    const QStringList aside =
        QDir(m_home->filePath("data/VL")).entryList({"draws.vla.damaged-*"}, QDir::AllEntries | QDir::System);
    QCOMPARE(aside.size(), 1);
    struct stat status
    {};
    QCOMPARE(::lstat(QFile::encodeName(m_home->filePath("data/VL/" + aside.first())).constData(), &status), 0);
    QVERIFY(kind != "fifo" || S_ISFIFO(status.st_mode));
    QVERIFY(kind != "zero" || S_ISLNK(status.st_mode));
    QVERIFY(kind != "huge" || status.st_size == 5LL << 30);
    QCOMPARE(m_home->run({"export"}).out, test::historyCsv(182));
}

void TestStoreAttacks::importInputIsBounded_data()
{
    QTest::addColumn<QString>("input"); // a file's name, or "<name" for standard input
    QTest::addColumn<QString>("reason");
    QTest::newRow("a device") << "/dev/zero"
                              << "/dev/zero is not a regular file";
    QTest::newRow("a named pipe") << "pipe"
                                  << "pipe is not a regular file";
    QTest::newRow("zeros without end on standard input")
        << "</dev/zero"
        << "(standard input):1: the line is longer than 4096 characters";
    QTest::newRow("a 100 MB line") << "long.csv"
                                   << "long.csv:1: the line is longer than 4096 characters";
}

void TestStoreAttacks::importInputIsBounded()
{
    QFETCH(QString, input);
    QFETCH(QString, reason);
    if (input == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(m_home->filePath("pipe")).constData(), 0600), 0);
    if (input == "long.csv") {
        QFile file(m_home->filePath("long.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray block(1 << 20, '7');
        for (int i = 0; i < 100; ++i)
            QCOMPARE(file.write(block), qint64(block.size()));
    }
    CliHome::Options options = withMemoryLimit();
    if (input.startsWith('<'))
        options.standardInput = input.mid(1);
    const CliRun run = m_home->run({"import", input.startsWith('<') ? "-" : input}, options);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(reason.toUtf8()), run.err.constData());
    QVERIFY(!QFile::exists(m_home->storePath()));
}

void TestStoreAttacks::manyBadLinesAreCounted()
{
    QByteArray csv;
    for (int i = 0; i < 10000; ++i)
        csv += "1997-02-30,1,2,3\n";
    QVERIFY(writeFile(m_home->filePath("bad.csv"), csv));
    QVERIFY(test::writeStore(m_home->storePath(), test::ownHistory()));
    const CliRun run = m_home->run({"import", "bad.csv"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err.count("bad.csv:"), 21);
    QVERIFY(run.err.contains("bad.csv:20: 1997-02-30 is not a date"));
    QVERIFY2(run.err.contains("bad.csv: and 9980 more bad lines\n"), run.err.constData());
}

// A pay table is a file of the user's like any other: a named pipe or a device at its path is
// refused at once, not read for ever.
void TestStoreAttacks::payTableIsReadWithoutBlocking()
{
    QCOMPARE(::mkfifo(QFile::encodeName(m_home->filePath("pipe")).constData(), 0600), 0);
    for (const auto &[table, reason] :
         {std::pair{"pipe", "pipe: it is a named pipe, not a regular file"},
          std::pair{"/dev/zero", "/dev/zero: it is a character device, not a regular file"},
          std::pair{"missing", "missing: No such file or directory"}}) {
        const CliRun run = m_home->run({"check", "3,17,42,66", "--pay-table", table});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(reason), run.err.constData());
    }
}

void TestStoreAttacks::historyLimitsNameTheirLine_data()
{
    QTest::addColumn<int>("draws");
    QTest::addColumn<QString>("message");
    QTest::newRow("too few for the ring")
        << 100 << "history.csv: a history needs at least 182 draws, and this one would have 100";
    QTest::newRow("more than a store holds")
        << 32769
        << "history.csv: the file holds 32769 draws, more than the 32767 a store holds: --keep-newest keeps "
           "the newest 32767 and leaves out the 2 oldest\n";
}

void TestStoreAttacks::historyLimitsNameTheirLine()
{
    QFETCH(int, draws);
    QFETCH(QString, message);
    QVERIFY(writeFile(m_home->filePath("history.csv"), test::historyCsv(draws)));
    const CliRun run = m_home->run({"import", "--replace", "history.csv"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
    QVERIFY(!QFile::exists(m_home->storePath()));
    if (draws <= kMaxDrawCount)
        return;
    // The newest draws, when the user asks for them.
    const CliRun newest = m_home->run({"import", "--replace", "--keep-newest", "history.csv"});
    QCOMPARE(newest.exitCode, 0);
    QVERIFY2(newest.err.contains("older draws left out: " + QByteArray::number(draws - kMaxDrawCount)
                                 + " (the history keeps the newest 32767)\n"),
             newest.err.constData());
    const QByteArrayList exported = m_home->run({"export"}).out.split('\n');
    QCOMPARE(exported.value(1), test::historyCsv(draws).split('\n').value(1 + draws - kMaxDrawCount));
    QCOMPARE(exported.size(), kMaxDrawCount + 2); // the header, and the empty piece after the last line
}

void TestStoreAttacks::failedOutputIsReported_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("export") << QStringList{"export"};
    QTest::newRow("export -") << QStringList{"export", "-"};
    QTest::newRow("report") << QStringList{"report", "frequency"};
    QTest::newRow("report --json") << QStringList{"report", "chart", "--json"};
    QTest::newRow("stats") << QStringList{"stats"};
    QTest::newRow("odds") << QStringList{"odds"};
    QTest::newRow("check") << QStringList{"check", "3,17,42,66"};
    // Four tickets' lines fill more than a piece: the first piece written is refused.
    QTest::newRow("check, written as it counts") << QStringList{"check", "3,17", "5,6", "7,8", "9"};
}

void TestStoreAttacks::failedOutputIsReported()
{
    QFETCH(QStringList, arguments);
    CliHome::Options options;
    options.standardOutput = "/dev/full";
    const CliRun run = m_home->run(arguments, options);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("standard output: No space left on device"), run.err.constData());
    QCOMPARE(run.err.count("standard output"), 1); // said once, and nothing more written after
}

// A real full disk: a 64 KiB tmpfs in a mount namespace of its own, which needs root.
void TestStoreAttacks::fullDisk()
{
    const QString disk = m_home->filePath("disk");
    QVERIFY(QDir().mkpath(disk));
    QVERIFY(writeFile(m_home->filePath("one.csv"), kNextDraw));
    QVERIFY(writeFile(m_home->filePath("two.csv"),
                      "1997-01-30,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40\n"));
    QVERIFY(test::writeStore(m_home->filePath("own.vla"), test::ownHistory()));
    // A save needs room for the old and the new store (34 KB each) side by side: the first
    // has it, and then a file takes every byte that is left.
    const QString script = QStringLiteral("mount -t tmpfs -o size=128k tmpfs \"$DISK\" || exit 99\n"
                                          "export XDG_DATA_HOME=\"$DISK\"\n"
                                          "mkdir \"$DISK/VL\" && cp own.vla \"$DISK/VL/draws.vla\"\n"
                                          "\"$CLI\" import one.csv; echo \"first $?\"\n"
                                          "cp \"$DISK/VL/draws.vla\" before.vla\n"
                                          "cat /dev/zero > \"$DISK/filler\" 2>/dev/null\n"
                                          "\"$CLI\" import two.csv; echo \"second $?\"\n"
                                          "cmp -s before.vla \"$DISK/VL/draws.vla\" && echo unchanged\n"
                                          "\"$CLI\" export \"$DISK/backup.csv\"; echo \"export $?\"\n"
                                          "ls -A \"$DISK\" \"$DISK/VL\"\n");
    QProcess shell;
    QProcessEnvironment env = m_home->environment();
    env.insert("DISK", disk);
    env.insert("CLI", QStringLiteral(VL_CLI));
    shell.setProcessEnvironment(env);
    shell.setWorkingDirectory(m_home->filePath("."));
    shell.start("unshare", {"-m", "sh", "-c", script});
    QVERIFY(shell.waitForFinished(60000));
    if (shell.exitCode() == 99 || (shell.exitStatus() == QProcess::NormalExit && shell.exitCode() != 0))
        QSKIP(qPrintable("no private tmpfs here (needs root): " + shell.readAllStandardError()));
    const QByteArray out = shell.readAllStandardOutput(), err = shell.readAllStandardError();
    const QByteArray said = out + err;
    QVERIFY2(out.contains("first 0\n"), said.constData());
    QVERIFY2(out.contains("second 1\n"), said.constData());
    QVERIFY2(err.contains("nothing was imported: " + QFile::encodeName(disk)
                          + "/VL/draws.vla cannot be written "
                            "(No space left on device)"),
             said.constData());
    QVERIFY2(out.contains("unchanged\n"), said.constData());
    QVERIFY2(out.contains("export 1\n"), said.constData());
    QVERIFY2(err.contains("backup.csv cannot be written (No space left on device)"), said.constData());
    QVERIFY2(!out.contains("backup.csv\n"), said.constData()); // no half backup under its name
    QVERIFY2(!out.contains("draws.vla.replaced-"), said.constData());
}

// A picture or an export that cannot be written whole leaves the file that was there, and says
// why in the system's words; standard output and devices are written into as they are.
void TestStoreAttacks::picturesAndExportsAreWrittenWholeOrNotAtAll()
{
    const QByteArray before = "an older picture, to be kept";
    QVERIFY(writeFile(m_home->filePath("main.png"), before));
    CliHome::Options limited;
    limited.childSetUp = [] {
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    for (const QStringList &command :
         {QStringList{"render", "main", "--out", "main.png"}, QStringList{"export", "main.png"}}) {
        const CliRun run = m_home->run(command, limited);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("main.png cannot be written (File too large)"), run.err.constData());
        QCOMPARE(readFile(m_home->filePath("main.png")), before);
        QCOMPARE(QDir(m_home->filePath(".")).entryList({"*vl-save*"}, QDir::Files | QDir::Hidden), QStringList());
    }
    const CliRun toDevice = m_home->run({"render", "main", "--out", "/dev/full"});
    QCOMPARE(toDevice.exitCode, 1);
    QVERIFY2(toDevice.err.contains("/dev/full cannot be written (No space left on device)"), toDevice.err.constData());
    QVERIFY(QFileInfo("/dev/full").isFile() == false); // written into, never replaced
    const CliRun toOutput = m_home->run({"render", "main", "--out", "-"});
    QCOMPARE(toOutput.exitCode, 0);
    QVERIFY(toOutput.out.startsWith("\x89PNG\r\n"));
    QCOMPARE(QImage::fromData(toOutput.out).size(), QSize(638, 458)); // the client area below a one-line menu bar
}

// A store made read-only keeps its bytes, and the refusal names what failed.
void TestStoreAttacks::readOnlyStoreIsRefusedInTheSystemsWords()
{
    QVERIFY(writeFile(m_home->filePath("one.csv"), kNextDraw));
    QVERIFY(test::writeStore(m_home->storePath(), test::ownHistory()));
    const QByteArray stored = readFile(m_home->storePath());
    QVERIFY(QFile::setPermissions(m_home->storePath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    CliRun run = m_home->run({"import", "one.csv"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("draws.vla is read-only, so it is not replaced (Permission denied)"),
             run.err.constData());
    QCOMPARE(readFile(m_home->storePath()), stored);
    QVERIFY(QFile::setPermissions(m_home->storePath(), QFile::ReadOwner | QFile::WriteOwner));
    // Immutable, where the file system and the user can make it so.
    QProcess chattr;
    chattr.start("chattr", {"+i", m_home->storePath()});
    if (!chattr.waitForFinished() || chattr.exitCode() != 0)
        QSKIP("chattr +i is not possible here");
    run = m_home->run({"import", "one.csv"});
    QProcess::execute("chattr", {"-i", m_home->storePath()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("the new file cannot replace " + QFile::encodeName(m_home->storePath())
                              + " (Operation not permitted)"),
             run.err.constData());
    QCOMPARE(readFile(m_home->storePath()), stored);
}

// A file-size limit with the signal left at its default: the write fails with EFBIG and is
// reported, instead of SIGXFSZ ending the import without a word.
void TestStoreAttacks::fileSizeLimitIsReportedNotFatal()
{
    QVERIFY(writeFile(m_home->filePath("one.csv"), kNextDraw));
    CliHome::Options options;
    options.childSetUp = [] {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    QVERIFY(test::writeStore(m_home->storePath(), test::ownHistory()));
    const QByteArray stored = readFile(m_home->storePath());
    const CliRun run = m_home->run({"import", "one.csv"}, options);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("cannot be written (File too large)"), run.err.constData());
    QCOMPARE(readFile(m_home->storePath()), stored);
}

// The XDG rules call a relative XDG_DATA_HOME invalid: it is not taken relative to wherever the
// program starts, and the user is told.
void TestStoreAttacks::relativeDataHomeIsIgnored()
{
    m_home->environment().insert("XDG_DATA_HOME", "relative/data");
    m_home->environment().insert("HOME", m_home->filePath("home"));
    const CliRun run = m_home->run({"report", "calendar"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.contains("XDG_DATA_HOME (relative/data) is not an absolute path, so it is ignored"),
             run.err.constData());
    QVERIFY2(run.err.contains(QFile::encodeName(m_home->filePath("home/.local/share/VL"))), run.err.constData());
}

QTEST_GUILESS_MAIN(TestStoreAttacks)
#include "tst_store_attacks.moc"
