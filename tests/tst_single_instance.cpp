// The program as a user starts it: a second copy leaves at once, silently, and a lock left
// behind by a killed first copy does not stop the next start.

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void secondCopyExitsAtOnceAndSilently();
    void startWorksAfterTheFirstWasKilled();

private:
    void start(QProcess &process);
    bool lockHeld() const;
    bool waitUntilLocked(int ms) const;

    std::unique_ptr<QTemporaryDir> m_runtime;
};

void TestSingleInstance::init()
{
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_runtime->isValid());
    QFile::setPermissions(m_runtime->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestSingleInstance::start(QProcess &process)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", m_runtime->path());
    env.insert("XDG_DATA_HOME", m_runtime->filePath("data"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VL_PROGRAM), {});
    QVERIFY(process.waitForStarted());
}

bool TestSingleInstance::lockHeld() const
{
    const QByteArray path = QFile::encodeName(QDir(m_runtime->path()).filePath("vl-keno.lock"));
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

bool TestSingleInstance::waitUntilLocked(int ms) const
{
    QElapsedTimer timer;
    timer.start();
    while (!lockHeld()) {
        if (timer.elapsed() > ms)
            return false;
        QTest::qWait(20);
    }
    return true;
}

void TestSingleInstance::secondCopyExitsAtOnceAndSilently()
{
    QProcess first;
    start(first);
    QVERIFY(waitUntilLocked(10000));

    QProcess second;
    QElapsedTimer timer;
    timer.start();
    start(second);
    QVERIFY(second.waitForFinished(5000));
    qInfo("second copy ended after %lld ms", timer.elapsed());
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(second.readAllStandardOutput(), QByteArray());
    QCOMPARE(second.readAllStandardError(), QByteArray());

    QCOMPARE(first.state(), QProcess::Running); // untouched
    QVERIFY(lockHeld());
    first.kill();
    first.waitForFinished();
}

void TestSingleInstance::startWorksAfterTheFirstWasKilled()
{
    QProcess first;
    start(first);
    QVERIFY(waitUntilLocked(10000));
    first.kill(); // SIGKILL: no chance to clean up
    QVERIFY(first.waitForFinished());
    QVERIFY(QFile::exists(QDir(m_runtime->path()).filePath("vl-keno.lock")));

    QProcess next;
    start(next);
    QVERIFY(waitUntilLocked(10000));
    QTest::qWait(300);
    QCOMPARE(next.state(), QProcess::Running);
    next.kill();
    next.waitForFinished();
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
