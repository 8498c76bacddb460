// Crashes of the program while it saves: a driver saves in a loop and is killed with SIGKILL
// at random moments. After every kill the store must load cleanly and hold every save that
// had returned success, and nothing but possibly the one save under way.
//
// The companion program's import is killed the same way, end to end as a process: every import
// that exited 0 must be in the store, and no temporary file of a killed save may outlive the
// next start.
//
// VL_CRASH_KILLS sets the number of kills (200 by default, 1000 in the long mode; a quarter of
// it for the imports, which take longer); VL_CRASH_SEED replays a run.

#include "../fixtures.h"
#include "archive/builtin_history.h"
#include "archive/calendar.h"
#include "archive/draw_store.h"
#include "store_changes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <random>

using namespace vl;

class TestCrashSafety : public QObject
{
    Q_OBJECT

private slots:
    void killedWhileSaving();
    void killedImportsLoseNothing();
};

namespace {

int killCount()
{
    return qEnvironmentVariableIsSet("VL_CRASH_KILLS") ? qEnvironmentVariableIntValue("VL_CRASH_KILLS") : 200;
}

unsigned crashSeed()
{
    return qEnvironmentVariableIsSet("VL_CRASH_SEED") ? unsigned(qEnvironmentVariableIntValue("VL_CRASH_SEED"))
                                                      : 19921108u;
}

// The temporary files of saves that never reached their rename.
QStringList temporariesIn(const QString &folder)
{
    return QDir(folder).entryList({".draws.vla.vl-save-??????"}, QDir::Files | QDir::Hidden);
}

} // namespace

void TestCrashSafety::killedWhileSaving()
{
    const int kills = killCount();
    const unsigned seed = crashSeed();
    qInfo("crash test: %d kills, seed %u (VL_CRASH_SEED=%u replays it)", kills, seed, seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(0, 25);

    QTemporaryDir folder;
    const QString path = folder.filePath("draws.vla");
    int survived = 0, lost = 0, savesSeen = 0;
    for (int round = 0; round < kills; ++round) {
        const Result<DrawStore::Stored> before = DrawStore(path).load();
        QVERIFY2(before.ok(), qPrintable(test::storeOutcome(before)));
        const DrawArchive start = before->archive ? *before->archive : test::firstArchive();

        QProcess driver;
        driver.start(QStringLiteral(VL_CRASH_DRIVER), {path});
        QVERIFY(driver.waitForStarted());
        QTest::qWait(delayMs(random));
        driver.kill();
        QVERIFY(driver.waitForFinished());
        const QList<QByteArray> acknowledged = driver.readAllStandardOutput().split('\n');
        int lastAcknowledged = -1;
        for (const QByteArray &line : acknowledged)
            if (!line.isEmpty())
                lastAcknowledged = line.toInt();
        savesSeen += lastAcknowledged + 1;

        // The driver's saves from this round's start, replayed: the store must be the last
        // acknowledged one or the one after it (saved, but killed before it could say so).
        DrawArchive acknowledgedState = start;
        for (int n = 0; n <= lastAcknowledged; ++n)
            acknowledgedState = test::nextArchive(acknowledgedState, n);
        const DrawArchive underWay = test::nextArchive(acknowledgedState, lastAcknowledged + 1);

        const Result<DrawStore::Stored> after = DrawStore(path).load();
        if (!after) {
            ++lost;
            QFAIL(qPrintable(QStringLiteral("round %1: the store is %2").arg(round).arg(test::storeOutcome(after))));
        }
        const std::optional<DrawArchive> &stored = after->archive;
        const bool holdsAcknowledged =
            stored ? *stored == acknowledgedState || *stored == underWay : lastAcknowledged < 0;
        if (!holdsAcknowledged)
            ++lost;
        QVERIFY2(holdsAcknowledged,
                 qPrintable(QStringLiteral("round %1: acknowledged save %2 missing").arg(round).arg(lastAcknowledged)));
        ++survived;
    }
    qInfo("crash test: %d kills survived, %d acknowledged saves, %d lost", survived, savesSeen, lost);
    QVERIFY(savesSeen > 0);
}

void TestCrashSafety::killedImportsLoseNothing()
{
    const int kills = std::max(killCount() / 4, 1);
    std::mt19937 random(crashSeed());
    QTemporaryDir home;
    const QString path = home.filePath("VL/draws.vla");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");

    // Kills spread over the time an import takes on this build (a sanitizer build is slower).
    QElapsedTimer timer;
    timer.start();
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(VL_CLI), {"export", home.filePath("probe.csv")});
    QVERIFY(probe.waitForFinished(60000));
    std::uniform_int_distribution<int> delayMs(0, int(timer.elapsed() * 3 / 2) + 1);

    const DrawArchive own = test::ownHistory();
    QVERIFY(test::writeStore(path, own));
    DrawArchive acknowledged = own;
    int completed = 0, killed = 0, staleSeen = 0;
    for (int round = 0; round < kills; ++round) {
        // The next draw, as a results file would give it.
        const DrawRecord draw = test::run20(1 + round % 61);
        QByteArray csv = QByteArray::fromStdString(isoDate(DrawDate(acknowledged.DrawCount())));
        for (int n : draw)
            csv += ',' + QByteArray::number(n);
        const QString file = home.filePath("next.csv");
        QVERIFY(test::writeFile(file, csv + '\n'));

        QProcess import;
        import.setProcessEnvironment(env);
        import.start(QStringLiteral(VL_CLI), {"import", file});
        QVERIFY(import.waitForStarted());
        if (!import.waitForFinished(delayMs(random))) {
            import.kill();
            QVERIFY(import.waitForFinished());
        }
        killed += import.exitStatus() == QProcess::CrashExit;
        const bool exitedDone = import.exitStatus() == QProcess::NormalExit && import.exitCode() == 0;
        completed += exitedDone;

        DrawArchive withDraw = acknowledged;
        QVERIFY(withDraw.addDraw(draw));
        const Result<DrawStore::Stored> after = DrawStore(path).read();
        QVERIFY2(after.ok(), qPrintable(test::storeOutcome(after)));
        QVERIFY(after->archive); // the store is there from the start, and a kill never takes it
        const DrawArchive onDisk = *after->archive;
        if (exitedDone)
            QVERIFY2(onDisk == withDraw,
                     qPrintable(QStringLiteral("round %1: an acknowledged import is missing").arg(round)));
        else
            QVERIFY2(onDisk == acknowledged || onDisk == withDraw, qPrintable(QStringLiteral("round %1").arg(round)));
        acknowledged = onDisk;
        staleSeen += int(temporariesIn(home.filePath("VL")).size());
    }
    // The next start clears what killed saves left.
    QProcess last;
    last.setProcessEnvironment(env);
    QVERIFY(test::writeFile(home.filePath("empty.csv"), ""));
    last.start(QStringLiteral(VL_CLI), {"import", home.filePath("empty.csv")});
    QVERIFY(last.waitForFinished(60000));
    QCOMPARE(temporariesIn(home.filePath("VL")), QStringList());
    qInfo("crash test of imports: %d runs, %d killed mid-import, %d acknowledged, 0 lost; %d temporary files left by "
          "kills, all removed at the next start",
          kills, killed, completed, staleSeen);
    QVERIFY(completed > 0 && killed > 0);
}

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crash_safety.moc"
