/*
 * Drives the program's windows by clicks, menu choices, commands and keys, and checks what the
 * user would then find: the current mode, the window on top, its title and which menu items are
 * greyed. Windows stack up in one order, the main window first, then a feature window or selector,
 * then a view over its selector, and AppMode follows the one on top. Most tests build their own
 * ShellFixture, act through run.click() or run.choose(), and read the result from run.state() and
 * run.top(). The routing test uses two bare probe windows instead, and the closing test runs the
 * real event loop. The list of open windows is shared by the whole process, so tests that count it
 * depend on earlier windows being gone.
 */
#include "shell_fixture.h"

#include "analysis/random_pick.h"
#include "archive/builtin_history.h"
#include "shell/application.h"
#include "shell/ids.h"
#include "views/window_catalog.h"

#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <set>

using namespace vl;

// Lets Mode be a column type in the data tables below. The macro has to stand at global scope and
// before the first addColumn<Mode>() or QFETCH of a Mode.
Q_DECLARE_METATYPE(Mode)
using vl::test::ShellFixture;

namespace {

// The eleven main menu items that are greyed together while a feature window is open. Tests
// compare this list with what enabledOf() returns for it.
const QList<CommandId> kMainMenuItems{command::kAbout,      command::mainHelp(1), command::mainHelp(2),
                                      command::mainHelp(3), command::mainHelp(4), command::mainHelp(5),
                                      command::mainHelp(6), command::mainHelp(7), command::mainHelp(8),
                                      command::mainHelp(9), command::mainHelp(10)};

// Keeps the order of the given list. A result equal to the input therefore means that nothing is
// greyed, and an empty result that everything is, so one comparison covers the whole group.
QList<CommandId> enabledOf(AnalyzerWindow &window, const QList<CommandId> &commands)
{
    QList<CommandId> enabled;
    for (const CommandId c : commands)
        if (window.isMenuItemEnabled(c))
            enabled << c;
    return enabled;
}

// Two bare windows of the platform layer that record which commands they handled.
class RoutingProbe final : public platform::Window
{
public:
    RoutingProbe(RoutingProbe *owner, std::set<int> handles)
        : platform::Window(owner, QStringLiteral("probe"), {}), m_handles(std::move(handles))
    {}
    // The commands in the order they arrived, repeats included, so a test can check the sequence
    // as well as the receiver.
    std::vector<int> handled;

protected:
    // Returning false tells the platform layer that this window has no handler, and the command
    // goes on to the owner. Only handled commands are recorded, so a command that merely passes
    // through leaves no trace here.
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
    void windowTableFollowsTheModes();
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
    void escapeIsTheExitButtonAndCtrlQQuits();
};

// Checks the state before any click: mode, tested number, entry buffer, random pick, caption, menu
// and two buttons of the main window.
void TestShell::startUpState()
{
    ShellFixture run;
    const SharedState &s = run.state();
    QCOMPARE(s.AppMode, Mode::Main);
    QCOMPARE(s.TestedNumber, 1);
    // With 1538 draws the newest has index 1537 and sits in record 182. Record 183, the place for
    // a draw still to be entered, must be empty.
    QCOMPARE(s.entryBuffer.record(182), s.archive.draw(1537));
    QCOMPARE(s.entryBuffer.record(183), DrawRecord{});
    // A set drops duplicates and sorts, so ten entries prove ten different numbers, and its first
    // and last entries are the smallest and the largest.
    const std::set<int> pick(s.RandomPick.begin(), s.RandomPick.end());
    QCOMPARE(pick.size(), std::size_t(10));
    QVERIFY(*pick.begin() >= 1 && *pick.rbegin() <= 80);
    // The caption says the draws are the built-in stand-in.
    QCOMPARE(run.mainWindow().windowTitle(),
             QStringLiteral("Velmora State 'KENO' Analyzer - built-in sample draws, not real results"));
    QCOMPARE(enabledOf(run.mainWindow(), kMainMenuItems), kMainMenuItems);
    QCOMPARE(run.mainWindow().button(button::kExitProgram)->geometry(), QRect(259, 260, 120, 70));
    QCOMPARE(run.mainWindow().button(button::kEnterData)->text(), QStringLiteral("Enter New or Change Old Data"));
}

void TestShell::randomPickKeepsTheRest()
{
    // The pick begins with 71 to 80, so each place has a known value. Asking for three new numbers
    // may change places 0 to 2 only: place 3 must keep 74 and place 9 must keep 80 through all the
    // rounds.
    RandomPick pick{71, 72, 73, 74, 75, 76, 77, 78, 79, 80};
    // A fixed seed makes the 200 rounds the same on every run, so a failure can be repeated.
    std::mt19937 generator(12345);
    for (int round = 0; round < 200; ++round) {
        pickRandomNumbers(pick, 3, generator);
        // Three comparisons cover every pair among the three new numbers.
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

// The window table is looked up by mode: each entry must stand at its mode's place, and each
// button of the main window must open the feature window of its own mode.
void TestShell::windowTableFollowsTheModes()
{
    // Counts in int because an enum class has no increment. Both ends are included, so a mode
    // added between kFirstMode and kLastMode is checked without a change here.
    for (int m = int(kFirstMode); m <= int(kLastMode); ++m)
        QCOMPARE(int(windowRegistry().windowOf(Mode(m)).appMode), m);
    QCOMPARE(button::featureOpenedBy(button::kFrequencyAnalyses), Mode::FrequencyAnalyzer);
    QCOMPARE(button::featureOpenedBy(button::kRandomGenerator), Mode::RandomGenerator);
}

// Follows one feature window from opening to exit. The main menu is greyed as a whole while it is
// open and must come back as a whole, not just in part.
void TestShell::regressionGreysAndExitRestoresMainMenu()
{
    ShellFixture run;
    run.click(button::kRegressionAnalyses);
    QCOMPARE(run.state().AppMode, Mode::RegressionAnalyzer);
    QCOMPARE(run.top().windowTitle(), QStringLiteral("Regression Analyzer"));
    QCOMPARE(enabledOf(run.mainWindow(), kMainMenuItems), QList<CommandId>{});
    run.click(button::kExitFeature);
    QCOMPARE(run.state().AppMode, Mode::Main);
    // Compares addresses: the window on top must be the main window itself, not a new one that
    // looks the same.
    QCOMPARE(&run.top(), &run.mainWindow());
    QCOMPARE(enabledOf(run.mainWindow(), kMainMenuItems), kMainMenuItems);
}

// One row per feature button of the main window. The period goes back to 1 in six of the ten
// windows; the three date selectors and the random generator leave it as it was, which is what
// resetsPeriod records.
void TestShell::everyFeatureWindowOpensFromItsButton_data()
{
    QTest::addColumn<ButtonId>("id");
    QTest::addColumn<Mode>("appMode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QRect>("exitButton");
    QTest::addColumn<bool>("resetsPeriod");
    QTest::addColumn<CommandId>("helpItem");
    QTest::newRow("Frequency Analyses") << button::kFrequencyAnalyses << Mode::FrequencyAnalyzer << "Frequency Analyzer"
                                        << QRect(527, 395, 105, 40) << true << command::mainHelp(1);
    QTest::newRow("Regression Analyses") << button::kRegressionAnalyses << Mode::RegressionAnalyzer
                                         << "Regression Analyzer" << QRect(423, 395, 209, 40) << true
                                         << command::mainHelp(2);
    QTest::newRow("Conjunction Analyses")
        << button::kConjunctionAnalyses << Mode::ConjunctionAnalyzer << "Conjunction Analyzer"
        << QRect(527, 395, 105, 40) << true << command::mainHelp(3);
    QTest::newRow("'OVERDUE' Chart") << button::kOverdueChart << Mode::OverdueChart << "'OVERDUE' Chart"
                                     << QRect(7, 395, 625, 40) << true << command::mainHelp(4);
    QTest::newRow("Frequency Chart") << button::kFrequencyChart << Mode::FrequencyChartSelector
                                     << "Frequency Chart - Select Date" << QRect(318, 370, 310, 60) << false
                                     << command::kChartSelectorHelp;
    QTest::newRow("Patterns") << button::kPatterns << Mode::Patterns << "Patterns" << QRect(7, 395, 625, 40) << true
                              << command::mainHelp(6);
    QTest::newRow("Enter New or Change Old Data")
        << button::kEnterData << Mode::EntrySelector << "Enter New or Change Old Data - Select Date"
        << QRect(318, 370, 310, 60) << false << command::kEntrySelectorHelp;
    QTest::newRow("Archives and Trend Analyses")
        << button::kTrendAnalyses << Mode::TrendGraphSelector << "Archives - Trend Graph Select Date"
        << QRect(318, 370, 310, 60) << false << command::kTrendSelectorHelp;
    QTest::newRow("Skipping Habit Table")
        << button::kSkippingHabitTable << Mode::SkippingHabitTable << "Skipping Habit Table" << QRect(423, 395, 209, 40)
        << true << command::mainHelp(9);
    QTest::newRow("Random Generator") << button::kRandomGenerator << Mode::RandomGenerator << "Random Numbers Generator"
                                      << QRect(417, 386, 215, 50) << false << command::mainHelp(10);
}

void TestShell::everyFeatureWindowOpensFromItsButton()
{
    QFETCH(ButtonId, id);
    QFETCH(Mode, appMode);
    QFETCH(QString, title);
    QFETCH(QRect, exitButton);
    QFETCH(bool, resetsPeriod);
    QFETCH(CommandId, helpItem);
    ShellFixture run;
    // Any value other than 1 would do. It makes a reset visible: 4 becomes 1 where the window
    // resets the period and stays 4 where it does not.
    run.state().TimePeriod = 4;
    run.click(id);
    AnalyzerWindow &window = run.top();
    QCOMPARE(run.state().AppMode, appMode);
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(window.parentWindow(), &run.mainWindow());
    QCOMPARE(window.pos(), QPoint(0, 0));
    QCOMPARE(window.clientArea()->size(), QSize(638, 440));
    QCOMPARE(window.button(button::kExitFeature)->geometry(), exitButton);
    QCOMPARE(window.button(button::kExitFeature)->text(), QStringLiteral("Exit"));
    // Exit must be neither the default nor an auto-default button, since Qt lets the Enter key
    // press such a button in a dialog.
    QVERIFY(!window.button(button::kExitFeature)->isDefault() && !window.button(button::kExitFeature)->autoDefault());
    QCOMPARE(run.state().TimePeriod, resetsPeriod ? 1 : 4);
    const WindowDef &def = windowRegistry().windowOf(appMode);
    // Counts the push buttons really created against the window's definition, so a button that was
    // left out or made twice is noticed.
    QCOMPARE(int(window.clientArea()->findChildren<QPushButton *>().size()), int(def.buttons.size()));
    QVERIFY(window.isMenuItemEnabled(helpItem));
    run.click(button::kExitFeature);
    QCOMPARE(run.state().AppMode, Mode::Main);
    ShellFixture::settle();
    // One open window is the main window alone: the feature window must have left the list.
    QCOMPARE(int(platform::Window::openWindows().size()), 1);
}

// The three selectors that open a view. greyedWhileOpen lists the selector's own items that must
// be unavailable while its view is on top. The chart and trend selectors grey their help item and
// eight items for going back and forward; for the entry selector only the help item is listed.
void TestShell::viewExitReturnsToItsSelector_data()
{
    QTest::addColumn<ButtonId>("selectorButton");
    QTest::addColumn<Mode>("selectorMode");
    QTest::addColumn<Mode>("viewMode");
    QTest::addColumn<QString>("viewTitle");
    QTest::addColumn<QList<CommandId>>("greyedWhileOpen");
    const QList<CommandId> goItems{command::goBack(1),    command::goBack(2),    command::goBack(3),
                                   command::goBack(4),    command::goForward(1), command::goForward(2),
                                   command::goForward(3), command::goForward(4)};
    QTest::newRow("Frequency Chart") << button::kFrequencyChart << Mode::FrequencyChartSelector << Mode::FrequencyChart
                                     << "Frequency Chart" << (QList<CommandId>{command::kChartSelectorHelp} + goItems);
    QTest::newRow("Trend Graph") << button::kTrendAnalyses << Mode::TrendGraphSelector << Mode::TrendGraph
                                 << "Trend Graph" << (QList<CommandId>{command::kTrendSelectorHelp} + goItems);
    QTest::newRow("Enter New Data") << button::kEnterData << Mode::EntrySelector << Mode::DrawEntry << "Enter New Data"
                                    << QList<CommandId>{command::kEntrySelectorHelp};
}

void TestShell::viewExitReturnsToItsSelector()
{
    QFETCH(ButtonId, selectorButton);
    QFETCH(Mode, selectorMode);
    QFETCH(Mode, viewMode);
    QFETCH(QString, viewTitle);
    QFETCH(QList<CommandId>, greyedWhileOpen);
    ShellFixture run;
    run.click(selectorButton);
    // The selector stays open beneath its view, so this reference remains good for the whole test
    // and can be compared with run.top() after the exit.
    AnalyzerWindow &selector = run.top();
    // The items must be enabled beforehand, otherwise the empty list found later would not show
    // that opening the view greyed them.
    QCOMPARE(enabledOf(selector, greyedWhileOpen), greyedWhileOpen);
    run.click(button::kOpenView);
    QCOMPARE(run.state().AppMode, viewMode);
    QCOMPARE(run.top().windowTitle(), viewTitle);
    QCOMPARE(run.top().parentWindow(), &selector);
    QCOMPARE(enabledOf(selector, greyedWhileOpen), QList<CommandId>{});
    run.click(button::kExitView);
    QCOMPARE(run.state().AppMode, selectorMode);
    QCOMPARE(&run.top(), &selector);
    QCOMPARE(enabledOf(selector, greyedWhileOpen), greyedWhileOpen);
    // Back in the selector the main menu is still greyed, because the selector itself is an open
    // feature window.
    QCOMPARE(enabledOf(run.mainWindow(), kMainMenuItems), QList<CommandId>{});
}

void TestShell::featureExitIgnoredWhileViewOpen()
{
    ShellFixture run;
    run.click(button::kFrequencyChart);
    AnalyzerWindow &selector = run.top();
    run.click(button::kOpenView);
    // Sent straight to the selector's button, since the view is now the window on top. Closing the
    // selector here would take the window away from under its view.
    QTest::mouseClick(selector.button(button::kExitFeature), Qt::LeftButton); // the selector's Exit, beneath
    QCOMPARE(run.state().AppMode, Mode::FrequencyChart);
    QVERIFY(!selector.isClosed());
}

// The second click reaches the main window's button while the first feature window is already
// open. Two open windows means the main window and one feature window; a third would show that the
// second click was obeyed.
void TestShell::twoQuickClicksOpenOneWindow()
{
    ShellFixture run;
    QPushButton *button = run.mainWindow().button(button::kFrequencyAnalyses);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(int(platform::Window::openWindows().size()), 2);
    QCOMPARE(run.state().AppMode, Mode::FrequencyAnalyzer);
}

void TestShell::exitProgramOnlyFromMainWindowAlone()
{
    ShellFixture run;
    // The spy counts from here on, so the 0 and the 1 below are running totals: the first click on
    // Exit Program closed nothing, and the second closed the window once.
    QSignalSpy closed(&run.mainWindow(), &platform::Window::windowClosed);
    run.click(button::kRandomGenerator);
    QTest::mouseClick(run.mainWindow().button(button::kExitProgram), Qt::LeftButton);
    QCOMPARE(closed.count(), 0);
    run.click(button::kExitFeature);
    run.click(button::kExitProgram);
    QCOMPARE(closed.count(), 1);
    QVERIFY(platform::Window::openWindows().empty());
}

// Command 1 is sent to the owner, yet the probe opened last has the focus and handles it. Command
// 2 is unknown there and climbs to the owner, 9 is in neither set, and 3 is handled by the focus
// window directly. That gives 1 and 3 for the feature probe and 2 for the owner.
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
    // Closing the owner closes the window it owns as well. The test does not delete either probe
    // itself, and it reads the last one before settle() runs.
    owner->closeWindow();
    QVERIFY(feature->isClosed());
    ShellFixture::settle();
}

void TestShell::commandSentToMainIsHandledByFeatureWindow()
{
    ShellFixture run;
    run.click(button::kRegressionAnalyses);
    AnalyzerWindow &regression = run.top();
    // The command is addressed to the main window, but it must act as if it had been chosen in the
    // regression window, without changing the mode or the window on top.
    AnalyzerWindow::sendCommand(run.mainWindow(), command::testedNumber(17));
    QCOMPARE(run.state().TestedNumber, 17);
    QCOMPARE(run.state().AppMode, Mode::RegressionAnalyzer);
    QVERIFY(&run.top() == &regression);
    run.click(button::kExitFeature);
    run.click(button::kSkippingHabitTable);
    // The tested number is shared state that outlives a window, whereas the period is set to 1
    // again when the next one opens.
    QCOMPARE(run.state().TestedNumber, 17); // still 17 in the next window
    QCOMPARE(run.state().TimePeriod, 1);
}

void TestShell::greyedItemSendsNothing()
{
    ShellFixture run;
    run.click(button::kSkippingHabitTable);
    AnalyzerWindow &table = run.top();
    // The item is greyed by hand, chosen, and then enabled and chosen again. The second half shows
    // that the first refusal came from the greying and not from an unknown command.
    table.setMenuItemEnabled(command::testedNumber(5), false);
    QVERIFY(!run.choose(command::testedNumber(5)));
    QCOMPARE(run.state().TestedNumber, 1);
    table.setMenuItemEnabled(command::testedNumber(5), true);
    QVERIFY(run.choose(command::testedNumber(5)));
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
    // Declared before the program so that it is destroyed after it: the folder of the store exists
    // as long as the Program that uses it.
    QTemporaryDir folder;
    StartUp start{
        std::make_unique<Program>(builtinHistory(), DrawStore(folder.filePath("draws.vla")), windowRegistry()), {}, {}};
    // The event loop is not running yet, so this is queued and runs once runMainWindow() has
    // started it. At that moment the focus window is the main window, which the cast relies on.
    // bySystemMenu is captured by value.
    QTimer::singleShot(0, [bySystemMenu] {
        auto *main = static_cast<AnalyzerWindow *>(platform::Window::focusWindow());
        if (!bySystemMenu) {
            main->button(button::kExitProgram)->click();
            return;
        }
        // Opens a feature window first, then closes the main window beneath it and not the one on
        // top, so the feature window has to go with it.
        main->button(button::kPatterns)->click();
        main->close(); // what the frame's close button asks
    });
    // Returns only when the program has ended, so a main window that failed to close would hang
    // here. The 0 is the exit code.
    QCOMPARE(runMainWindow(start), 0); // and no crash on the way out
    QVERIFY(platform::Window::openWindows().empty());
}

// Escape does what the window's Exit button does: a view back to its selector, a feature window
// back to the main window, and nothing on the main window; Ctrl+Q ends the program from any.
void TestShell::escapeIsTheExitButtonAndCtrlQQuits()
{
    ShellFixture run;
    run.click(button::kFrequencyChart);
    run.click(button::kOpenView);
    QCOMPARE(run.state().AppMode, Mode::FrequencyChart);
    // The key goes to the window on top each time, so three presses in a row walk from the view to
    // the selector, to the main window, and then meet the case where nothing may happen.
    QTest::keyClick(&run.top(), Qt::Key_Escape);
    QCOMPARE(run.state().AppMode, Mode::FrequencyChartSelector);
    QTest::keyClick(&run.top(), Qt::Key_Escape);
    QCOMPARE(run.state().AppMode, Mode::Main);
    ShellFixture::settle();
    QTest::keyClick(&run.top(), Qt::Key_Escape);
    QCOMPARE(run.state().AppMode, Mode::Main);
    QVERIFY(run.mainWindow().isVisible());
    run.click(button::kPatterns);
    // Pressed in a feature window and not in the main window, so the shortcut has to work from
    // there and close both windows.
    QTest::keyClick(&run.top(), Qt::Key_Q, Qt::ControlModifier);
    ShellFixture::settle();
    QVERIFY(platform::Window::openWindows().empty());
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
