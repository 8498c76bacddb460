// The program as a user starts it: a second copy leaves at once, silently, whatever its
// runtime folder; a lock left behind by a killed first copy does not stop the next start; a
// start during an import waits for it, and says so when it lasts.

#include "lock_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void secondCopyExitsAtOnceAndSilently_data();
    void secondCopyExitsAtOnceAndSilently();
    void startWorksAfterTheFirstWasKilled();
    void startDuringAnImportWaitsForIt();
    void startDuringALongImportSaysSo();

private:
    void start(QProcess &process, const QString &runtime);
    QString lockPath() const { return m_home->filePath("data/VL/draws.vla.lock"); }

    std::unique_ptr<QTemporaryDir> m_home;
};

void TestSingleInstance::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    for (const char *runtime : {"runtime", "other-runtime"}) {
        QVERIFY(QDir(m_home->path()).mkpath(runtime));
        QFile::setPermissions(m_home->filePath(runtime), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// Starts the program with the data folder of the test; `runtime` empty: no runtime folder.
void TestSingleInstance::start(QProcess &process, const QString &runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_DATA_HOME", m_home->filePath("data"));
    if (runtime.isEmpty())
        env.remove("XDG_RUNTIME_DIR");
    else
        env.insert("XDG_RUNTIME_DIR", m_home->filePath(runtime));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VL_PROGRAM), {});
    QVERIFY(process.waitForStarted());
}

void TestSingleInstance::secondCopyExitsAtOnceAndSilently_data()
{
    // A copy started from cron, sudo or ssh has another runtime folder, or none.
    QTest::addColumn<QString>("secondRuntime");
    QTest::newRow("same runtime folder") << "runtime";
    QTest::newRow("another runtime folder") << "other-runtime";
    QTest::newRow("no runtime folder") << "";
}

void TestSingleInstance::secondCopyExitsAtOnceAndSilently()
{
    QFETCH(QString, secondRuntime);
    QProcess first;
    start(first, "runtime");
    QVERIFY(vl::test::waitForLockHolder(lockPath(), "program\n", 10000));

    QProcess second;
    QElapsedTimer timer;
    timer.start();
    start(second, secondRuntime);
    QVERIFY(second.waitForFinished(5000));
    qInfo("second copy ended after %lld ms", timer.elapsed());
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(second.readAllStandardOutput(), QByteArray());
    QCOMPARE(second.readAllStandardError(), QByteArray());

    QCOMPARE(first.state(), QProcess::Running); // untouched
    QVERIFY(vl::test::lockHeld(lockPath()));
    first.kill();
    first.waitForFinished();
}

void TestSingleInstance::startWorksAfterTheFirstWasKilled()
{
    QProcess first;
    start(first, "runtime");
    QVERIFY(vl::test::waitForLockHolder(lockPath(), "program\n", 10000));
    first.kill(); // SIGKILL: no chance to clean up
    QVERIFY(first.waitForFinished());
    QVERIFY(QFile::exists(lockPath()));

    QProcess next;
    start(next, "runtime");
    QVERIFY(vl::test::waitForLockHolder(lockPath(), "program\n", 10000));
    QTest::qWait(300);
    QCOMPARE(next.state(), QProcess::Running);
    next.kill();
    next.waitForFinished();
}

void TestSingleInstance::startDuringAnImportWaitsForIt()
{
    auto import = std::make_unique<vl::test::HeldLock>(lockPath(), "import\n");
    QVERIFY(import->held());
    QProcess program;
    start(program, "runtime");
    QTest::qWait(500);
    QCOMPARE(program.state(), QProcess::Running); // waiting, not gone
    import.reset();                               // the import is done
    QVERIFY(vl::test::waitForLockHolder(lockPath(), "program\n", 10000));
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished();
}

void TestSingleInstance::startDuringALongImportSaysSo()
{
    const vl::test::HeldLock import(lockPath(), "import\n");
    QVERIFY(import.held());
    QProcess program;
    start(program, "runtime");
    QElapsedTimer timer;
    timer.start();
    QByteArray said;
    while (!said.contains("An import of draws is writing") && timer.elapsed() < 10000) {
        program.waitForReadyRead(200);
        said += program.readAllStandardError();
    }
    QVERIFY2(said.contains("An import of draws is writing " + QFile::encodeName(m_home->filePath("data/VL/draws.vla"))),
             said.constData());
    program.kill();
    program.waitForFinished();
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
