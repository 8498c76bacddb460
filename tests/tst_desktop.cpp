// The program as a desktop program: driven by the keyboard alone; every window owned by the one
// that opened it; the Help pop-up kept over its window.

#include "shell_fixture.h"

#include "views/window_catalog.h"

#include "shell/ids.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace vl;
using vl::test::ShellFixture;

namespace {

QMenu *openPopup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *menu = qobject_cast<QMenu *>(w); menu && menu->isVisible())
            return menu;
    return nullptr;
}

// Tab moves the focus through the window's buttons until `id` has it.
void tabTo(AnalyzerWindow &window, ButtonId id)
{
    for (int i = 0; i < 30 && window.focusWidget() != window.button(id); ++i)
        QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_Tab);
    QCOMPARE(window.focusWidget(), window.button(id));
}

} // namespace

class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void oneWindowByKeysAlone();
    void everyWindowIsOwnedByItsOpener();
    void helpOpensLeftwards();
    void oneVersionEverywhere();
};

void TestDesktop::oneWindowByKeysAlone()
{
    ShellFixture run;
    run.mainWindow().activateWindow();
    QApplication::setActiveWindow(&run.mainWindow());
    run.mainWindow().button(button::kFrequencyAnalyses)->setFocus();
    tabTo(run.mainWindow(), button::kRegressionAnalyses);
    QTest::keyClick(run.mainWindow().button(button::kRegressionAnalyses), Qt::Key_Space);
    QCOMPARE(run.state().AppMode, Mode::RegressionAnalyzer);

    AnalyzerWindow &regression = run.top();
    QApplication::setActiveWindow(&regression);
    regression.button(button::kNumberDown)->setFocus();
    tabTo(regression, button::kNumberUp);
    QTest::keyClick(regression.button(button::kNumberUp), Qt::Key_Space);
    QCOMPARE(run.state().TestedNumber, 2);

    // F10 opens "Number to Test"; Left goes round to "Help" at the right edge.
    QTest::keyClick(&regression, Qt::Key_F10);
    QMenu *menu = openPopup();
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("Number to Test"));
    QTest::keyClick(menu, Qt::Key_Left);
    menu = openPopup();
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("Help"));
    QTest::keyClick(menu, Qt::Key_Escape);                     // closes the menu
    QTest::keyClick(regression.focusWidget(), Qt::Key_Escape); // leaves the menu bar
    QVERIFY(!openPopup());

    tabTo(regression, button::kExitFeature);
    QTest::keyClick(regression.button(button::kExitFeature), Qt::Key_Space);
    QCOMPARE(run.state().AppMode, Mode::Main);
}

// A window of the dialog type with a parent is one Qt tells the window manager the owner of
// (WM_TRANSIENT_FOR), so that it stays above it and has no taskbar entry of its own.
void TestDesktop::everyWindowIsOwnedByItsOpener()
{
    for (const WindowPath &path : windowPaths()) {
        ShellFixture run;
        QWidget *opener = &run.mainWindow();
        QCOMPARE(run.mainWindow().windowType(), Qt::Window);
        for (const ButtonId id : path.buttons) {
            run.click(id);
            QWidget *window = &run.top();
            QVERIFY2(window != opener, path.name);
            QCOMPARE(window->windowType(), Qt::Dialog);
            QCOMPARE(window->parentWidget(), opener);
            opener = window;
        }
    }
}

void TestDesktop::helpOpensLeftwards()
{
    ShellFixture run;
    run.click(button::kFrequencyAnalyses);
    AnalyzerWindow &window = run.top();
    QMenuBar *help = window.menuBar()->findChild<QMenuBar *>();
    QVERIFY(help);
    const QList<QAction *> titles = help->actions();
    QVERIFY(!titles.isEmpty());
    help->setActiveAction(titles.last());
    QMenu *menu = openPopup();
    QVERIFY(menu);
    const QRect title(help->mapToGlobal(help->actionGeometry(titles.last()).topLeft()),
                      help->actionGeometry(titles.last()).size());
    QCOMPARE(menu->geometry().right(), title.right());
    QVERIFY(menu->geometry().left() >= window.geometry().left());
    QTest::keyClick(menu, Qt::Key_Escape);
}

// The one version of the build, in everything that names one: both programs' --version, the
// Debian changelog, the AppStream releases and CHANGELOG.md.
void TestDesktop::oneVersionEverywhere()
{
    const QString version = QStringLiteral(VL_VERSION);
    for (const auto &[program, name] :
         {std::pair{QStringLiteral(VL_PROGRAM), "vl"}, {QStringLiteral(VL_CLI), "vl-cli"}}) {
        QProcess run;
        run.start(program, {"--version"});
        QVERIFY(run.waitForFinished(20000));
        QCOMPARE(run.readAllStandardOutput().split('\n').first(), QStringLiteral("%1 %2").arg(name, version).toUtf8());
    }
    const auto firstMatch = [](const char *file, const char *pattern) {
        QFile f(QStringLiteral(VL_SOURCE_DIR "/") + file);
        return f.open(QIODevice::ReadOnly)
                   ? QRegularExpression(pattern).match(QString::fromUtf8(f.readAll())).captured(1)
                   : QString();
    };
    QCOMPARE(firstMatch("packaging/changelog", "^vl-keno \\(([^)]+)\\)"), version);
    QCOMPARE(firstMatch("resources/org.velmora.VLKeno.metainfo.xml", "<release version=\"([^\"]+)\""), version);
    QCOMPARE(firstMatch("CHANGELOG.md", "\\n## ([0-9.]+) \\("), version);
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
