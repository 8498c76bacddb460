// Random use of the windows: clicks at random points of the window on top, random enabled
// menu commands, random buttons, Enter or Escape on the boxes; after every event the state
// must be consistent. VL_RANDOM_EVENTS sets the number of events (10,000 by default),
// VL_RANDOM_SEED replays a run.

#include "../shell_fixture.h"

#include "analysis/calendar_panel.h"
#include "platform/dialog_template.h"
#include "platform/message_box.h"
#include "shell/ids.h"
#include "views/window_catalog.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <random>

using namespace vl;
using vl::test::ShellFixture;

namespace {

// Lists the entries that can be triggered, at any depth. An action that opens a submenu is never
// listed itself; its entries are looked at instead, even if that action is disabled.
QList<QAction *> enabledItems(QMenuBar *bar)
{
    QList<QAction *> items;
    // A std::function and not auto, because the lambda calls itself by name.
    std::function<void(QWidget *)> collect = [&](QWidget *menu) {
        for (QAction *a : menu->actions()) {
            if (a->menu())
                collect(a->menu());
            else if (a->isEnabled())
                items << a;
        }
    };
    collect(bar);
    // The corner bar is a widget of its own, and its actions aren't among those of the main bar.
    // The cast gives null when there is no such bar.
    if (auto *corner = qobject_cast<QMenuBar *>(bar->cornerWidget(Qt::TopRightCorner)))
        collect(corner);
    return items;
}

// What must hold after every event; empty when it does.
QString brokenInvariant(ShellFixture &run)
{
    // The rules are tested in turn and the first one broken is reported, so the later checks can
    // build on the earlier ones.
    const SharedState &s = run.state();
    const auto &open = platform::Window::openWindows();
    // One window for Main, two for a mode that is neither Main nor a view, three for a view.
    const int expectedWindows = s.AppMode == Mode::Main ? 1 : !isView(s.AppMode) ? 2 : 3;
    if (int(open.size()) != expectedWindows)
        return QStringLiteral("AppMode %1 with %2 windows open").arg(int(s.AppMode)).arg(open.size());
    // Catches a mode that moved on while the window of another mode stayed on top, which the count
    // alone would miss.
    if (s.AppMode != Mode::Main
        && run.top().windowTitle() != QString::fromLatin1(windowRegistry().windowOf(s.AppMode).title))
        return QStringLiteral("AppMode %1 under %2").arg(int(s.AppMode)).arg(run.top().windowTitle());
    // Works both ways: these items must be enabled in Main and disabled in every other mode.
    for (const CommandId item : {command::kAbout, command::mainHelp(1), command::mainHelp(5), command::mainHelp(10)})
        if (run.mainWindow().isMenuItemEnabled(item) != (s.AppMode == Mode::Main))
            return QStringLiteral("main menu item %1 in AppMode %2").arg(int(item)).arg(int(s.AppMode));
    if (s.TestedNumber < 1 || s.TestedNumber > 80)
        return QStringLiteral("TestedNumber %1").arg(s.TestedNumber);
    if (s.TimePeriod < 1 || s.TimePeriod > 6)
        return QStringLiteral("TimePeriod %1").arg(s.TimePeriod);
    const int count = s.archive.DrawCount();
    // The entry modes may select one draw past the last. With 1538 draws, position 1 is draw 1356
    // and position 183 is draw 1538, the one still to be entered. The modes in the other branch
    // must stay within 0 to count - 1.
    if (s.AppMode == Mode::EntrySelector || s.AppMode == Mode::DrawEntry) {
        if (s.EntryPosition < 1 || s.EntryPosition > 183 || s.SelectedDraw != count - 183 + s.EntryPosition)
            return QStringLiteral("EntryPosition %1, SelectedDraw %2").arg(s.EntryPosition).arg(s.SelectedDraw);
    } else if ((s.AppMode == Mode::FrequencyChartSelector || s.AppMode == Mode::TrendGraphSelector || isView(s.AppMode))
               && (s.SelectedDraw < 0 || s.SelectedDraw >= count)) {
        return QStringLiteral("SelectedDraw %1 of %2").arg(s.SelectedDraw).arg(count);
    }
    // The date text is held beside SelectedDraw and could fall behind it, so it is compared with a
    // text worked out afresh.
    const bool dated = s.AppMode == Mode::FrequencyChartSelector || s.AppMode == Mode::EntrySelector
                       || s.AppMode == Mode::TrendGraphSelector || isView(s.AppMode);
    if (dated && s.SelectedDateText != selectedDateText(s.archive, s.SelectedDraw))
        return QStringLiteral("SelectedDateText %1 for draw %2")
            .arg(QString::fromStdString(s.SelectedDateText))
            .arg(s.SelectedDraw);
    // The last 182 draws are held three times: in the archive, its ring and the entry buffer. With
    // 1538 draws, d runs from 1356 to 1537 and the buffer records from 1 to 182; record 183 isn't
    // compared, as no stored draw belongs to it.
    for (int d = count - 182; d < count; ++d) {
        if (s.archive.ringSlot(DrawArchive::ringSlotOf(d)) != s.archive.draw(d))
            return QStringLiteral("ring slot of draw %1").arg(d);
        if (s.entryBuffer.record(d - count + 183) != s.archive.draw(d))
            return QStringLiteral("entry buffer record of draw %1").arg(d);
    }
    // A window that has left the open list may still exist, but it must no longer be visible.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<platform::Window *>(w);
        if (window && window->isVisible() && std::find(open.begin(), open.end(), window) == open.end())
            return QStringLiteral("window %1 left behind").arg(w->windowTitle());
    }
    return {};
}

} // namespace

class TestRandomUse : public QObject
{
    Q_OBJECT

private slots:
    void randomEvents();
};

void TestRandomUse::randomEvents()
{
    // A variable that is set but isn't a number reads as 0, which means no events here and seed 0
    // below.
    const int events =
        qEnvironmentVariableIsSet("VL_RANDOM_EVENTS") ? qEnvironmentVariableIntValue("VL_RANDOM_EVENTS") : 10000;
    const unsigned seed =
        qEnvironmentVariableIsSet("VL_RANDOM_SEED") ? unsigned(qEnvironmentVariableIntValue("VL_RANDOM_SEED")) : 1997u;
    qInfo("random use: %d events, seed %u (VL_RANDOM_SEED=%u replays it)", events, seed, seed);
    std::mt19937 random(seed);
    // Every random choice, in the hooks as well as in the loop, comes from this one generator. One
    // pick added or dropped shifts all that follow, so a seed replays a run only with unchanged
    // code. An n of 0 gives no valid range, so callers need a non-empty list.
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };

    int boxes = 0, messages = 0, breaks = 0;
    // Boxes are answered at once, the way a user closes them: Enter, Escape or "OK".
    platform::setModalHook([&](QDialog &box) {
        ++boxes;
        box.show();
        switch (pick(3)) {
        case 0:
            QTest::keyClick(&box, Qt::Key_Return);
            break;
        case 1:
            QTest::keyClick(&box, Qt::Key_Escape);
            break;
        default:
            // Takes the first push button found, so a box that comes here must have one.
            box.findChild<QPushButton *>()->click();
        }
        // A failure here leaves only the hook; it is recorded, and the event loop of the test goes
        // on.
        QVERIFY(!box.isVisible());
    });
    platform::setMessageSink([&](const QString &, const QString &) { ++messages; });
    // The results menu: a file of the published layouts to import, a place to export to, or
    // nothing (the dialog cancelled); questions answered either way.
    QTemporaryDir exports;
    // QDir sorts by name unless told otherwise, so the same index means the same file when a run
    // is replayed.
    const QStringList results = QDir(QStringLiteral(VL_SOURCE_DIR "/tests/data/results")).entryList(QDir::Files);
    platform::setFileChoice([&](const QString &, platform::FileUse use) -> QString {
        // One time in three the dialog is cancelled, which an empty path stands for.
        if (pick(3) == 0)
            return {};
        if (use == platform::FileUse::Save)
            return exports.filePath("export.csv");
        return QStringLiteral(VL_SOURCE_DIR "/tests/data/results/") + results[pick(int(results.size()))];
    });
    platform::setQuestionAnswer([&](const QString &, const QString &, const QString &, const QStringList &answers) {
        return pick(int(answers.size()));
    });

    // Built after the hooks are set, so that a box raised from here on is answered and can't hold
    // up the run.
    ShellFixture run;
    for (int e = 0; e < events; ++e) {
        // Fetched anew for each event, since the one before may have opened or closed a window.
        AnalyzerWindow &top = run.top();
        // Four in ten events are clicks, two are menu items and four are buttons.
        switch (pick(10)) {
        case 0:
        case 1:
        case 2:
        case 3: { // a click somewhere on the client area
            // x runs from 0 to 637 and y from 0 to 439.
            QTest::mouseClick(top.clientArea(), Qt::LeftButton, {}, QPoint(pick(638), pick(440)));
            break;
        }
        case 4:
        case 5: { // a menu item
            const QList<QAction *> items = enabledItems(top.menuBar());
            if (!items.isEmpty())
                items[pick(int(items.size()))]->trigger();
            break;
        }
        default: { // a push button, mostly not "Exit Program", which would end the run
            // Disabled buttons are found too; click() does nothing on them. When "Exit Program" is
            // drawn nothing is pressed, but the event still counts and the state is still checked.
            const QList<QPushButton *> buttons = top.clientArea()->findChildren<QPushButton *>();
            QPushButton *button = buttons[pick(int(buttons.size()))];
            if (button->text() != QStringLiteral("Exit Program"))
                button->click();
        }
        }
        ShellFixture::settle();
        const QString broken = brokenInvariant(run);
        if (!broken.isEmpty()) {
            ++breaks;
            // QFAIL leaves the function, so the run ends at the first break, and the event number
            // with the seed is enough to find it again.
            QFAIL(qPrintable(QStringLiteral("event %1: %2").arg(e).arg(broken)));
        }
    }
    qInfo("random use: %d events run, %d boxes closed, %d messages, a history of %d draws at the end, %d invariant "
          "breaks",
          events, boxes, messages, run.state().archive.DrawCount(), breaks);
    // The hooks refer to local variables of this function, so they are taken out before those go.
    platform::setModalHook({});
    platform::setMessageSink({});
    platform::setFileChoice({});
    platform::setQuestionAnswer({});
}

// Real widgets are shown and clicked, which takes the QApplication that QTEST_MAIN sets up.
QTEST_MAIN(TestRandomUse)
#include "tst_random_use.moc"
