// Crashes of the program while it saves: a driver saves in a loop and is killed with SIGKILL
// at random moments. After every kill the store must load cleanly and hold every save that
// had returned success, and nothing but possibly the one save under way.
//
// VL_CRASH_KILLS sets the number of kills (200 by default, 1000 in the long mode);
// VL_CRASH_SEED replays a run.

#include "archive/draw_store.h"
#include "store_changes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <random>

using namespace vl;

class TestCrashSafety : public QObject
{
    Q_OBJECT

private slots:
    void killedWhileSaving();
};

void TestCrashSafety::killedWhileSaving()
{
    const int kills = qEnvironmentVariableIsSet("VL_CRASH_KILLS") ? qEnvironmentVariableIntValue("VL_CRASH_KILLS") : 200;
    const unsigned seed = qEnvironmentVariableIsSet("VL_CRASH_SEED") ? unsigned(qEnvironmentVariableIntValue("VL_CRASH_SEED"))
                                                                     : 19921108u;
    qInfo("crash test: %d kills, seed %u (VL_CRASH_SEED=%u replays it)", kills, seed, seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(0, 25);

    QTemporaryDir folder;
    const QString path = folder.filePath("draws.vla");
    int survived = 0, lost = 0, savesSeen = 0;
    for (int round = 0; round < kills; ++round) {
        DrawStore::Loaded before = DrawStore(path).load();
        QVERIFY(before.status != DrawStore::Loaded::Status::Damaged);
        const DrawArchive start = before.archive ? *before.archive : test::firstArchive();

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

        DrawStore::Loaded after = DrawStore(path).load();
        if (after.status == DrawStore::Loaded::Status::Damaged) {
            ++lost;
            QFAIL(qPrintable(QStringLiteral("round %1: the store is damaged: %2").arg(round).arg(after.problem)));
        }
        const bool hadFile = after.status == DrawStore::Loaded::Status::Loaded;
        const bool holdsAcknowledged = hadFile ? *after.archive == acknowledgedState || *after.archive == underWay
                                               : lastAcknowledged < 0;
        if (!holdsAcknowledged)
            ++lost;
        QVERIFY2(holdsAcknowledged, qPrintable(QStringLiteral("round %1: acknowledged save %2 missing").arg(round).arg(lastAcknowledged)));
        ++survived;
    }
    qInfo("crash test: %d kills survived, %d acknowledged saves, %d lost", survived, savesSeen, lost);
    QVERIFY(savesSeen > 0);
}

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crash_safety.moc"
