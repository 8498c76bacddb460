// The program under a real X server (Xvfb) and a real window manager (openbox), as a desktop
// user meets it: the main window's caption on the screen, a feature window owned by the main
// window, and still on top after the main window is activated from outside (a taskbar click,
// Alt-Tab). The X server's own tools look at it: xdotool, xprop and xwininfo.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs an X client to its end; its standard output.
QByteArray x11(const QString &display, const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
    }
    return process.readAllStandardOutput();
}

QList<int> numbersIn(const QByteArray &text, const QString &pattern)
{
    QList<int> numbers;
    const QRegularExpressionMatch m = QRegularExpression(pattern).match(QString::fromLatin1(text));
    for (int i = 1; i <= m.lastCapturedIndex(); ++i)
        numbers << m.captured(i).toInt(nullptr, 0);
    return numbers;
}

} // namespace

class TestWindowManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void captionOnScreenAndFeatureWindowOnTop();
    void startsWithStandardErrorClosed();
    void windowMatchesItsLauncher();
    void secondStartBringsTheFirstToTheFront();

private:
    QByteArray run(const QString &program, const QStringList &arguments) { return x11(m_display, program, arguments); }
    // The X window of the visible top-level whose name holds `name`; 0 when none came.
    qulonglong windowNamed(const QString &name);

    QProcess m_server, m_manager, m_program;
    QString m_display;
    QTemporaryDir m_home;
};

void TestWindowManager::initTestCase()
{
    for (const char *tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 is missing: the test command installs it").arg(tool)));
    // A free display, which the server picks and names on its standard output.
    m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    QVERIFY(m_server.waitForStarted());
    QVERIFY(m_server.waitForReadyRead(20000));
    m_display = ":" + QString::fromLatin1(m_server.readLine().trimmed());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", m_display);
    m_manager.setProcessEnvironment(env);
    m_manager.start("openbox", {});
    QVERIFY(m_manager.waitForStarted());
    // The window manager is up once it names itself on the root window.
    QElapsedTimer waited;
    waited.start();
    while (!run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id #")) {
        if (m_manager.state() != QProcess::Running || waited.elapsed() > 60000)
            QFAIL(qPrintable("openbox did not come up: " + m_manager.readAllStandardError()));
        QTest::qWait(100);
    }

    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("XDG_DATA_HOME", m_home.filePath("data"));
    env.insert("XDG_RUNTIME_DIR", m_home.path());
    m_program.setProcessEnvironment(env);
    m_program.start(QStringLiteral(VL_PROGRAM), {});
    QVERIFY(m_program.waitForStarted());
}

void TestWindowManager::cleanupTestCase()
{
    for (QProcess *p : {&m_program, &m_manager, &m_server}) {
        p->kill();
        p->waitForFinished();
    }
}

qulonglong TestWindowManager::windowNamed(const QString &name)
{
    const QByteArray ids = run("xdotool", {"search", "--sync", "--onlyvisible", "--name", name});
    return ids.split('\n').first().toULongLong();
}

void TestWindowManager::captionOnScreenAndFeatureWindowOnTop()
{
    const qulonglong main = windowNamed("KENO");
    QVERIFY(main);
    const QString mainId = QString::number(main);
    // The frame at (0,0), so the client sits its frame's extents inside the screen.
    QList<int> extents;
    QTRY_VERIFY_WITH_TIMEOUT((extents = numbersIn(run("xprop", {"-id", mainId, "_NET_FRAME_EXTENTS"}),
                                                  R"(= (\d+), (\d+), (\d+), (\d+))"))
                                     .size()
                                 == 4,
                             10000);
    const QByteArray info = run("xwininfo", {"-id", mainId});
    const QList<int> origin = numbersIn(info, R"(Absolute upper-left X:\s+(-?\d+)\s+Absolute upper-left Y:\s+(-?\d+))");
    QCOMPARE(origin.size(), 2);
    QVERIFY2(extents[2] > 0, "openbox gives the window a caption");
    QCOMPARE(origin[0], extents[0]);
    QCOMPARE(origin[1], extents[2]);

    // "Frequency Analyses", the first button, a little below the menu bar.
    run("xdotool", {"mousemove", "--window", mainId, "124", "296", "click", "1"});
    const qulonglong feature = windowNamed("Frequency Analyzer");
    QVERIFY(feature);
    const QString featureId = QString::number(feature);
    const QByteArray owner = run("xprop", {"-id", featureId, "WM_TRANSIENT_FOR"});
    QCOMPARE(numbersIn(owner, R"(window id # (0x[0-9a-f]+))").value(0), int(main));
    QVERIFY(run("xprop", {"-id", featureId, "_NET_WM_WINDOW_TYPE"}).contains("_NET_WM_WINDOW_TYPE_DIALOG"));

    // The main window activated from outside: the feature window stays above it.
    run("xdotool", {"windowactivate", mainId});
    QTest::qWait(300);
    const QByteArray stacking = run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    const QStringList order =
        QString::fromLatin1(stacking.mid(stacking.indexOf('#') + 1)).split(',', Qt::SkipEmptyParts);
    QCOMPARE(order.size(), 2);
    QCOMPARE(order.last().trimmed().toULongLong(nullptr, 16), feature);
}

// Started with standard error closed (2>&-), the X connection would become descriptor 2, and a
// warning (here: a settings file that is a folder) written into it would leave the program
// waiting for ever without a window. It shows its window.
void TestWindowManager::startsWithStandardErrorClosed()
{
    QTemporaryDir home;
    QVERIFY(QDir().mkpath(home.filePath("config/VL/vl.ini")));
    QProcess program;
    QProcessEnvironment env = m_program.processEnvironment();
    env.insert("XDG_DATA_HOME", home.filePath("data")); // a store, and a lock, of its own
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("VL", QStringLiteral(VL_PROGRAM));
    program.setProcessEnvironment(env);
    program.start("sh", {"-c", "exec \"$VL\" 2>&-"});
    QVERIFY(program.waitForStarted());
    const QByteArray ids =
        run("xdotool", {"search", "--sync", "--onlyvisible", "--pid", QString::number(program.processId())});
    program.kill();
    program.waitForFinished();
    QVERIFY2(ids.trimmed().toULongLong() != 0, "no window came");
}

// The desktop ties the window to its launcher and icon by the window's class, which the
// launcher names.
void TestWindowManager::windowMatchesItsLauncher()
{
    QFile desktop(QStringLiteral(VL_SOURCE_DIR "/resources/org.velmora.VLKeno.desktop"));
    QVERIFY(desktop.open(QIODevice::ReadOnly));
    const QString wmClass = QRegularExpression(QStringLiteral("StartupWMClass=(\\S+)"))
                                .match(QString::fromUtf8(desktop.readAll()))
                                .captured(1);
    QVERIFY(!wmClass.isEmpty());
    const QByteArray property = run("xprop", {"-id", QString::number(windowNamed("KENO")), "WM_CLASS"});
    QVERIFY2(property.contains("\"" + wmClass.toUtf8() + "\""), property.constData());
}

// A second start, as the launcher makes it, brings the running copy's window back from the
// taskbar and makes it the active one; the second copy ends at once.
void TestWindowManager::secondStartBringsTheFirstToTheFront()
{
    const qulonglong main = windowNamed("KENO");
    QVERIFY(main);
    run("xdotool", {"windowminimize", "--sync", QString::number(main)});
    QVERIFY(!run("xdotool", {"search", "--onlyvisible", "--name", "KENO"}).contains(QByteArray::number(main)));
    QProcess second;
    QProcessEnvironment env = m_program.processEnvironment();
    env.insert("DESKTOP_STARTUP_ID", "second-start_TIME0");
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(VL_PROGRAM), {});
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(
        run("xdotool", {"search", "--onlyvisible", "--name", "KENO"}).contains(QByteArray::number(main)), 10000);
    // The active window is the running copy's topmost: the main window, or a feature window
    // open over it.
    QTRY_COMPARE_WITH_TIMEOUT(run("xdotool", {"getactivewindow", "getwindowpid"}).trimmed().toLongLong(),
                              m_program.processId(), 10000);
}

QTEST_GUILESS_MAIN(TestWindowManager)
#include "tst_window_manager.moc"
