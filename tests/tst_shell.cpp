#include "shell_fixture.h"

#include "archive/builtin_history.h"
#include "shell/application.h"
#include "shell/random_pick.h"
#include "views/window_catalog.h"

#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <set>

using namespace vl;
using vl::test::ShellFixture;

namespace {

const QList<int> kMainMenuItems{12, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118};

QList<int> enabledOf(AnalyzerWindow &window, const QList<int> &commands)
{
    QList<int> enabled;
    for (int c : commands)
        if (window.isMenuItemEnabled(c))
            enabled << c;
    return enabled;
}

// Two bare windows of the platform layer that record which commands they handled.
class RoutingProbe final : public platform::Window
{
public:
    RoutingProbe(RoutingProbe *owner, std::set<int> handles)
        : platform::Window(owner, QStringLiteral("probe"), {}), m_handles(std::move(handles)) {}
    std::vector<int> handled;

protected:
    bool handleCommand(int command) override
    {
        if (!m_handles.count(command))
            return false;
        handled.push_back(command);
        return true;
    }

private:
    std::set<int> m_handles;
};

} // namespace

class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void startUpState();
    void randomPickKeepsTheRest();
    void regressionGreysAndExitRestoresMainMenu();
    void everyFeatureWindowOpensFromItsButton_data();
    void everyFeatureWindowOpensFromItsButton();
    void viewExitReturnsToItsSelector_data();
    void viewExitReturnsToItsSelector();
    void featureExitIgnoredWhileViewOpen();
    void twoQuickClicksOpenOneWindow();
    void exitProgramOnlyFromMainWindowAlone();
    void commandsRouteFromTheFocusUpward();
    void commandSentToMainIsHandledByFeatureWindow();
    void greyedItemSendsNothing();
    void closingTheMainWindowEndsTheProgram_data();
    void closingTheMainWindowEndsTheProgram();
};

void TestShell::startUpState()
{
    ShellFixture run;
    const SharedState &s = run.state();
    QCOMPARE(s.AppMode, 0);
    QCOMPARE(s.TestedNumber, 1);
    QCOMPARE(s.entryBuffer.record(182), s.archive.draw(1537));
    QCOMPARE(s.entryBuffer.record(183), DrawRecord{});
    const std::set<int> pick(s.RandomPick.begin(), s.RandomPick.end());
    QCOMPARE(pick.size(), std::size_t(10));
    QVERIFY(*pick.begin() >= 1 && *pick.rbegin() <= 80);
    // The caption says the draws are the built-in stand-in.
    QCOMPARE(run.mainWindow().windowTitle(),
             QStringLiteral("Velmora State 'KENO' Analyzer - built-in sample draws, not real results"));
    QCOMPARE(enabledOf(run.mainWindow(), kMainMenuItems), kMainMenuItems);
    QCOMPARE(run.mainWindow().button(1010)->geometry(), QRect(259, 260, 120, 70));
    QCOMPARE(run.mainWindow().button(1006)->text(), QStringLiteral("Enter New or Change Old Data"));
}

void TestShell::randomPickKeepsTheRest()
{
    RandomPick pick{71, 72, 73, 74, 75, 76, 77, 78, 79, 80};
    std::mt19937 generator(12345);
    for (int round = 0; round < 200; ++round) {
        generateRandomPick(pick, 3, generator);
        QVERIFY(pick[0] != pick[1] && pick[1] != pick[2] && pick[0] != pick[2]);
        QCOMPARE(pick[3], std::uint8_t(74));
        QCOMPARE(pick[9], std::uint8_t(80));
    }
    // Seeded from a high-resolution clock: two generations in a row differ (10 of 80 numbers
    // repeating exactly by chance has a probability of about 1e-12).
    RandomPick a{}, b{};
    GenerateRandomPick(a, 10);
    GenerateRandomPick(b, 10);
    QVERIFY(a != b);
}

void TestShell::regressionGreysAndExitRestoresMainMenu()
{
    ShellFixture run;
    run.click(1001);
    QCOMPARE(run.state().AppMode, 2);
    QCOMPARE(run.top().windowTitle(), QStringLiteral("Regression Analyzer"));
    QCOMPARE(enabledOf(run.mainWindow(), kMainMenuItems), QList<int>{});
    run.click(1013);
    QCOMPARE(run.state().AppMode, 0);
    QCOMPARE(&run.top(), &run.mainWindow());
    QCOMPARE(enabledOf(run.mainWindow(), kMainMenuItems), kMainMenuItems);
}

void TestShell::everyFeatureWindowOpensFromItsButton_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("appMode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QRect>("exitButton");
    QTest::addColumn<bool>("resetsPeriod");
    QTest::addColumn<int>("helpItem");
    QTest::newRow("1000") << 1000 << 1 << "Frequency Analyzer" << QRect(527, 395, 105, 40) << true << 109;
    QTest::newRow("1001") << 1001 << 2 << "Regression Analyzer" << QRect(423, 395, 209, 40) << true << 110;
    QTest::newRow("1002") << 1002 << 3 << "Conjunction Analyzer" << QRect(527, 395, 105, 40) << true << 111;
    QTest::newRow("1003") << 1003 << 4 << "'OVERDUE' Chart" << QRect(7, 395, 625, 40) << true << 112;
    QTest::newRow("1004") << 1004 << 5 << "Frequency Chart - Select Date" << QRect(318, 370, 310, 60) << false << 1131;
    QTest::newRow("1005") << 1005 << 6 << "Patterns" << QRect(7, 395, 625, 40) << true << 114;
    QTest::newRow("1006") << 1006 << 7 << "Enter New or Change Old Data - Select Date" << QRect(318, 370, 310, 60) << false << 1151;
    QTest::newRow("1007") << 1007 << 8 << "Archives - Trend Graph Select Date" << QRect(318, 370, 310, 60) << false << 1161;
    QTest::newRow("1008") << 1008 << 9 << "Skipping Habit Table" << QRect(423, 395, 209, 40) << true << 117;
    QTest::newRow("1009") << 1009 << 10 << "Random Numbers Generator" << QRect(417, 386, 215, 50) << false << 118;
}

void TestShell::everyFeatureWindowOpensFromItsButton()
{
    QFETCH(int, id);
    QFETCH(int, appMode);
    QFETCH(QString, title);
    QFETCH(QRect, exitButton);
    QFETCH(bool, resetsPeriod);
    QFETCH(int, helpItem);
    ShellFixture run;
    run.state().TimePeriod = 4;
    run.click(id);
    AnalyzerWindow &window = run.top();
    QCOMPARE(run.state().AppMode, appMode);
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(window.parentWindow(), &run.mainWindow());
    QCOMPARE(window.pos(), QPoint(0, 0));
    QCOMPARE(window.clientArea()->size(), QSize(638, 440));
    QCOMPARE(window.button(1013)->geometry(), exitButton);
    QCOMPARE(window.button(1013)->text(), QStringLiteral("Exit"));
    QVERIFY(!window.button(1013)->isDefault() && !window.button(1013)->autoDefault());
    QCOMPARE(run.state().TimePeriod, resetsPeriod ? 1 : 4);
    const WindowSpec &spec = windowSpec(appMode);
    QCOMPARE(int(window.clientArea()->findChildren<QPushButton *>().size()), int(spec.buttons.size()));
    QVERIFY(window.isMenuItemEnabled(helpItem));
    run.click(1013);
    QCOMPARE(run.state().AppMode, 0);
    ShellFixture::settle();
    QCOMPARE(int(platform::Window::openWindows().size()), 1);
}

void TestShell::viewExitReturnsToItsSelector_data()
{
    QTest::addColumn<int>("selectorButton");
    QTest::addColumn<int>("selectorMode");
    QTest::addColumn<int>("viewMode");
    QTest::addColumn<QString>("viewTitle");
    QTest::addColumn<QList<int>>("greyedWhileOpen");
    const QList<int> goItems{301, 302, 303, 304, 401, 402, 403, 404};
    QTest::newRow("Frequency Chart") << 1004 << 5 << 11 << "Frequency Chart" << (QList<int>{1131} + goItems);
    QTest::newRow("Trend Graph") << 1007 << 8 << 12 << "Trend Graph" << (QList<int>{1161} + goItems);
    QTest::newRow("Enter New Data") << 1006 << 7 << 13 << "Enter New Data" << QList<int>{1151};
}

void TestShell::viewExitReturnsToItsSelector()
{
    QFETCH(int, selectorButton);
    QFETCH(int, selectorMode);
    QFETCH(int, viewMode);
    QFETCH(QString, viewTitle);
    QFETCH(QList<int>, greyedWhileOpen);
    ShellFixture run;
    run.click(selectorButton);
    AnalyzerWindow &selector = run.top();
    QCOMPARE(enabledOf(selector, greyedWhileOpen), greyedWhileOpen);
    run.click(1023);
    QCOMPARE(run.state().AppMode, viewMode);
    QCOMPARE(run.top().windowTitle(), viewTitle);
    QCOMPARE(run.top().parentWindow(), &selector);
    QCOMPARE(enabledOf(selector, greyedWhileOpen), QList<int>{});
    run.click(1012);
    QCOMPARE(run.state().AppMode, selectorMode);
    QCOMPARE(&run.top(), &selector);
    QCOMPARE(enabledOf(selector, greyedWhileOpen), greyedWhileOpen);
    QCOMPARE(enabledOf(run.mainWindow(), kMainMenuItems), QList<int>{});
}

void TestShell::featureExitIgnoredWhileViewOpen()
{
    ShellFixture run;
    run.click(1004);
    AnalyzerWindow &selector = run.top();
    run.click(1023);
    QTest::mouseClick(selector.button(1013), Qt::LeftButton); // the selector's Exit, beneath
    QCOMPARE(run.state().AppMode, 11);
    QVERIFY(!selector.isClosed());
}

void TestShell::twoQuickClicksOpenOneWindow()
{
    ShellFixture run;
    QPushButton *button = run.mainWindow().button(1000);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(int(platform::Window::openWindows().size()), 2);
    QCOMPARE(run.state().AppMode, 1);
}

void TestShell::exitProgramOnlyFromMainWindowAlone()
{
    ShellFixture run;
    QSignalSpy closed(&run.mainWindow(), &platform::Window::windowClosed);
    run.click(1009);
    QTest::mouseClick(run.mainWindow().button(1010), Qt::LeftButton);
    QCOMPARE(closed.count(), 0);
    run.click(1013);
    run.click(1010);
    QCOMPARE(closed.count(), 1);
    QVERIFY(platform::Window::openWindows().empty());
}

void TestShell::commandsRouteFromTheFocusUpward()
{
    auto *owner = new RoutingProbe(nullptr, {1, 2});
    auto *feature = new RoutingProbe(owner, {1, 3});
    owner->open();
    feature->open();
    platform::Window::sendCommand(*owner, 1); // the focus window has a handler: it runs there
    platform::Window::sendCommand(*owner, 2); // it has none: up to its owner
    platform::Window::sendCommand(*owner, 9); // nobody: dropped
    platform::Window::sendCommand(*feature, 3);
    QCOMPARE(feature->handled, (std::vector<int>{1, 3}));
    QCOMPARE(owner->handled, (std::vector<int>{2}));
    owner->closeWindow();
    QVERIFY(feature->isClosed());
    ShellFixture::settle();
}

void TestShell::commandSentToMainIsHandledByFeatureWindow()
{
    ShellFixture run;
    run.click(1001);
    AnalyzerWindow &regression = run.top();
    platform::Window::sendCommand(run.mainWindow(), 617);
    QCOMPARE(run.state().TestedNumber, 17);
    QCOMPARE(run.state().AppMode, 2);
    QVERIFY(&run.top() == &regression);
    run.click(1013);
    run.click(1008);
    QCOMPARE(run.state().TestedNumber, 17); // still 17 in the next window
    QCOMPARE(run.state().TimePeriod, 1);
}

void TestShell::greyedItemSendsNothing()
{
    ShellFixture run;
    run.click(1008);
    AnalyzerWindow &table = run.top();
    table.setMenuItemEnabled(605, false);
    QVERIFY(!run.choose(605));
    QCOMPARE(run.state().TestedNumber, 1);
    table.setMenuItemEnabled(605, true);
    QVERIFY(run.choose(605));
    QCOMPARE(run.state().TestedNumber, 5);
}

void TestShell::closingTheMainWindowEndsTheProgram_data()
{
    QTest::addColumn<bool>("bySystemMenu");
    QTest::newRow("Exit Program") << false;
    QTest::newRow("system menu, a feature window open") << true;
}

void TestShell::closingTheMainWindowEndsTheProgram()
{
    QFETCH(bool, bySystemMenu);
    QTemporaryDir folder;
    Program program(builtinHistory(), DrawStore(folder.filePath("draws.vla")));
    QTimer::singleShot(0, [bySystemMenu] {
        auto *main = platform::Window::focusWindow();
        if (!bySystemMenu) {
            main->button(1010)->click();
            return;
        }
        main->button(1005)->click();
        main->close(); // what the frame's close button asks
    });
    QCOMPARE(runMainWindow(program), 0); // and no crash on the way out
    QVERIFY(platform::Window::openWindows().empty());
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
