/*
 * Drives the random number generator and the help and About boxes through a ShellFixture, by
 * button clicks and menu commands, and compares the resulting state, drawing calls and box
 * contents with fixed expectations. Before a test runs, init() installs a modal hook that receives
 * a dialog and stores a plain copy of its contents in m_boxes; the box tests then read that list
 * in opening order, and cleanup() removes the hook. One test swaps in a hook of its own to measure
 * the live labels. The first-date test builds its dialogs directly from the templates and so needs
 * no hook.
 */
#include "shell_fixture.h"

#include "fixtures.h"

#include "archive/calendar.h"
#include "layout/palette.h"
#include "platform/dialog_template.h"
#include "platform/recording_surface.h"
#include "shell/help_boxes.h"
#include "shell/history_texts.h"
#include "shell/ids.h"
#include "views/random_generator.h"
#include "views/random_generator_window.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <set>

using namespace vl;
using vl::test::ShellFixture;

namespace {

// The texts of a box's labels, its button captions and whether it has an icon and a frame.
struct BoxContents
{
    QString name, caption;
    QStringList texts, buttons;
    bool icon = false, frame = false;
};

BoxContents contentsOf(QDialog &box)
{
    BoxContents c{box.objectName(), box.windowTitle(), {}, {}, false, false};
    for (QLabel *label : box.findChildren<QLabel *>()) {
        // The label named "icon" counts only through its pixmap and adds nothing to texts, so the
        // text counts in the tests below leave it out. An icon label with a null pixmap leaves
        // icon false.
        if (label->objectName() == "icon")
            c.icon = !label->pixmap().isNull();
        else
            c.texts << label->text();
    }
    for (QPushButton *button : box.findChildren<QPushButton *>())
        c.buttons << button->text();
    // QLabel derives from QFrame, so this search returns the labels as well; only the object name
    // tells the drawn frame from them.
    for (QFrame *frame : box.findChildren<QFrame *>())
        c.frame |= frame->objectName() == "frame";
    return c;
}

// Tells which digit places of a card hold at least one block, by measuring each block from the
// card's left origin. A block 69 pixels in belongs to the tens, one 70 pixels in to the units. A
// number below ten gives {1}, because its tens place stays empty.
std::set<int> digitsShown(const RandomCards::Card &card)
{
    std::set<int> xs;
    for (const auto &b : card.blocks)
        xs.insert(b.x - card.origin.x < 70 ? 0 : 1); // 0: the tens place, 1: the units place
    return xs;
}

} // namespace

class TestRandomAndHelp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // The installed hook may capture the test object, so it is dropped after each test function
    // and each data row.
    void cleanup() { platform::setModalHook({}); }
    void twoNumbers();
    void blockDigits();
    void tenShownStayDistinctAcrossVisits();
    void boxOfEveryCommand_data();
    void boxOfEveryCommand();
    void sameCaptionDifferentBoxes();
    void featureHelpWhileMainMenuIsGreyed();
    void longestFirstDateFitsEveryBox_data();
    void longestFirstDateFitsEveryBox();
    void aboutBoxHoldsExactlyItsControls();
    void wrappedTextsFitTheirControls();

private:
    // One entry for each box the hook from init() has seen, in the order of opening.
    std::vector<BoxContents> m_boxes;
};

// Qt Test calls this before each test function and before each data row, so a row that opens one
// box can expect exactly one entry.
void TestRandomAndHelp::init()
{
    m_boxes.clear();
    platform::setModalHook([this](QDialog &box) {
        // On failure QCOMPARE returns from the lambda only: the test is marked as failed, the box
        // is not recorded, and the calling test runs on.
        QCOMPARE(box.windowModality(), Qt::ApplicationModal);
        m_boxes.push_back(contentsOf(box));
    });
}

void TestRandomAndHelp::twoNumbers()
{
    ShellFixture run;
    run.click(button::kRandomGenerator);
    // The cast is unchecked and relies on the click above having made the generator the top
    // window.
    auto &window = static_cast<RandomGeneratorWindow &>(run.top());
    QCOMPARE(window.pickCount(), 10);
    // A copy, because the command below changes the pick in place; the reference taken afterwards
    // reads the new numbers.
    const RandomPick before = run.state().RandomPick;
    QVERIFY(run.choose(command::pickCount(2)));
    QCOMPARE(window.pickCount(), 2);
    const RandomPick &pick = run.state().RandomPick;
    QVERIFY(pick[0] < pick[1]);
    QVERIFY(std::equal(pick.begin() + 2, pick.end(), before.begin() + 2)); // the rest kept
    platform::RecordingSurface s;
    paintRandomCards(s, analyseRandomCards(pick, 2));
    int cleared = 0, cards = 0;
    for (const auto &r : s.rectangles()) {
        // The two kinds of rectangle are told apart by pen alone: silver and one pixel wide for a
        // cleared place, five pixels wide for a card. With two numbers shown out of ten, 8 places
        // are cleared and 2 cards drawn.
        cleared += r.pen == platform::Pen{platform::PenStyle::Solid, 1, palette::silver};
        cards += r.pen.width == 5;
    }
    QCOMPARE(cleared, 8);
    QCOMPARE(cards, 2);
    run.click(button::kGenerate); // keeps the count
    QCOMPARE(window.pickCount(), 2);
}

void TestRandomAndHelp::blockDigits()
{
    // With a count of 2 only 7 and 80 are laid out; the other eight merely fill the pick. The pair
    // covers a number without a tens digit and one whose units digit is a zero that must still be
    // drawn.
    const RandomPick pick{7, 80, 10, 1, 2, 3, 4, 5, 6, 9};
    const RandomCards layout = analyseRandomCards(pick, 2);
    QCOMPARE(digitsShown(layout.cards[0]), std::set<int>{1}); // 7: units only
    QCOMPARE(layout.cards[0].blocks.size(), std::size_t(9));  // 111 001 001 010 010 100 100
    QCOMPARE(digitsShown(layout.cards[1]), (std::set<int>{0, 1}));
    QCOMPARE(layout.cards[1].blocks.size(), std::size_t(17 + 16)); // an 8 and a 0
    // A block is ten one-pixel lines, 20 pixels tall.
    platform::RecordingSurface s;
    paintRandomCards(s, layout);
    int lines = 0;
    for (const auto &l : s.lines()) {
        ++lines;
        QCOMPARE(l.to.y - l.from.y, 20);
        QCOMPARE(l.pen.width, 1);
    }
    // The 7 has 9 blocks and the 80 has 17 + 16 = 33, so 42 blocks of ten lines make 420 lines. A
    // stray line from anything but a block would break the sum.
    QCOMPARE(lines, 10 * (9 + 33));
    QVERIFY(digitHasBlock(1, 3, 1) && !digitHasBlock(1, 3, 0));
}

// Generations of every count, new ones and reopenings mixed: the ten numbers of the pick are
// distinct at every step, the kept ones included.
void TestRandomAndHelp::tenShownStayDistinctAcrossVisits()
{
    // The seed is fixed, and the standard defines the output of std::mt19937 exactly, so a failing
    // step number can be reproduced on another machine.
    const unsigned seed = 1997;
    std::mt19937 random(seed);
    qInfo("seed %u", seed);
    ShellFixture run;
    run.click(button::kRandomGenerator);
    for (int step = 0; step < 400; ++step) {
        switch (random() % 3) {
        case 0:
            // The remainder runs from 0 to 8, which gives counts from 2 to 10.
            QVERIFY(run.choose(command::pickCount(int(2 + random() % 9))));
            break;
        case 1:
            run.click(button::kGenerate);
            break;
        default:
            run.click(button::kExitFeature);
            run.click(button::kRandomGenerator);
            break;
        }
        run.top().repaintAll(); // a pending generation is applied at the paint
        const RandomPick &pick = run.state().RandomPick;
        // A set drops duplicates, so its size equals the pick's size only if all ten numbers
        // differ, whatever count is on show.
        QVERIFY2(std::set<int>(pick.begin(), pick.end()).size() == pick.size(),
                 qPrintable(QStringLiteral("step %1").arg(step)));
    }
}

void TestRandomAndHelp::boxOfEveryCommand_data()
{
    QTest::addColumn<CommandId>("command");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("caption");
    // Captions are compared exactly, so the blank at the end of "About " matters. The tenth
    // feature's template is DIALOG_0, not DIALOG_10, and the templates with a letter belong to
    // help commands outside the mainHelp series.
    const std::vector<std::tuple<CommandId, const char *, const char *>> rows{
        {command::kAbout, "About", "About "},
        {command::mainHelp(1), "DIALOG_1", "Frequency Analyses Help"},
        {command::mainHelp(2), "DIALOG_2", "Regression Analyses Help"},
        {command::mainHelp(3), "DIALOG_3", "Conjunction Analyses Help"},
        {command::mainHelp(4), "DIALOG_4", "'OVERDUE' Chart Analyses Help"},
        {command::mainHelp(5), "DIALOG_5", "Frequency Chart Help"},
        {command::kChartSelectorHelp, "DIALOG_5a", "Frequency Chart - Select Date Help"},
        {command::kChartHelp, "DIALOG_5b", "Frequency Chart Help"},
        {command::mainHelp(6), "DIALOG_6", "'PATTERNS' Analyses Help"},
        {command::mainHelp(7), "DIALOG_7", "Enter New or Change Old Data Help"},
        {command::kEntrySelectorHelp, "DIALOG_7a", "Enter New or Change Old Data - Select Date Help"},
        {command::kEntryHelp, "DIALOG_7b", "Enter New or Change Old Data Help"},
        {command::mainHelp(8), "DIALOG_8", "Archives and Trend Graph Help"},
        {command::kTrendSelectorHelp, "DIALOG_8a", "Archives and Trend Graph - Select Date Help"},
        {command::kTrendHelp, "DIALOG_8b", "Trend Graph Help"},
        {command::mainHelp(9), "DIALOG_9", "Skipping Habit Table Help"},
        {command::mainHelp(10), "DIALOG_0", "Random Number Generator Help"},
    };
    // The command number serves as the row's name, so a failure report identifies the command
    // directly.
    for (const auto &[command, name, caption] : rows)
        QTest::addRow("%d", int(command)) << command << name << caption;
}

void TestRandomAndHelp::boxOfEveryCommand()
{
    QFETCH(CommandId, command);
    QFETCH(QString, templateName);
    QFETCH(QString, caption);
    QCOMPARE(helpTemplateOf(command), templateName);
    ShellFixture run;
    const platform::DialogTemplate *t = run.program().dialogs().find(templateName.toLower());
    QVERIFY(t); // names match without regard to case
    QCOMPARE(t->caption, caption);
    // The command goes straight to the main window instead of through a menu, so the same step
    // serves the rows whose commands stand in the menus of other windows, such as kChartHelp.
    AnalyzerWindow::sendCommand(run.mainWindow(), command);
    QCOMPARE(m_boxes.size(), std::size_t(1));
    QCOMPARE(m_boxes[0].caption, caption);
    QCOMPARE(m_boxes[0].buttons, QStringList{"OK"});
}

// Opens the chart help from the start and then from within the open chart. Both boxes carry the
// caption "Frequency Chart Help", so only the object name and the number of texts show that two
// different templates were used.
void TestRandomAndHelp::sameCaptionDifferentBoxes()
{
    ShellFixture run;
    QVERIFY(run.choose(command::mainHelp(5)));
    run.click(button::kFrequencyChart);
    run.click(button::kOpenView);
    QVERIFY(run.choose(command::kChartHelp));
    QCOMPARE(m_boxes.size(), std::size_t(2));
    QCOMPARE(m_boxes[0].name, QStringLiteral("DIALOG_5"));
    QCOMPARE(m_boxes[1].name, QStringLiteral("DIALOG_5b"));
    QCOMPARE(m_boxes[0].caption, m_boxes[1].caption);
    QVERIFY(m_boxes[0].texts.size() > m_boxes[1].texts.size());
}

void TestRandomAndHelp::featureHelpWhileMainMenuIsGreyed()
{
    ShellFixture run;
    run.click(button::kRegressionAnalyses);
    // With the feature open, the main window's own item for this help is disabled, yet the same
    // command must still be chosen successfully and open its box.
    QVERIFY(!run.mainWindow().isMenuItemEnabled(command::mainHelp(2)));
    QVERIFY(run.choose(command::mainHelp(2)));
    QCOMPARE(m_boxes.size(), std::size_t(1));
    QCOMPARE(m_boxes[0].name, QStringLiteral("DIALOG_2"));
    QCOMPARE(m_boxes[0].texts.size(), 7);
}

void TestRandomAndHelp::aboutBoxHoldsExactlyItsControls()
{
    ShellFixture run;
    QVERIFY(run.choose(command::kAbout));
    // at() throws if no box was recorded, where an index would read past the end.
    const BoxContents &about = m_boxes.at(0);
    QCOMPARE(about.texts, (QStringList{"Velmora State 'KENO' Analyzer", "for MS-Windows 3.0 and Up"}));
    QVERIFY(about.icon);
    QVERIFY(about.frame);
    QCOMPARE(about.buttons, QStringList{"OK"});
}

void TestRandomAndHelp::wrappedTextsFitTheirControls()
{
    ShellFixture run;
    // Replaces the hook from init(), so m_boxes stays empty here and each box is measured while
    // its widgets still exist. A failed check leaves the lambda only, and the loop below goes on
    // to the next box.
    platform::setModalHook([](QDialog &box) {
        for (QLabel *label : box.findChildren<QLabel *>()) {
            if (label->objectName() == "icon")
                continue;
            // The text is wrapped at the label's width with 1000 pixels of height to spare. The
            // width is checked too, because a single word wider than the label cannot be wrapped
            // and makes the rectangle wider than asked.
            const QRect needed =
                label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 1000), Qt::TextWordWrap, label->text());
            QVERIFY2(needed.height() <= label->height() && needed.width() <= label->width(),
                     qPrintable(box.objectName() + ": " + label->text()));
            // Some controls reach past the box's edge; the text they hold must not.
            QVERIFY2(box.rect().contains(needed.translated(label->pos())),
                     qPrintable(box.objectName() + ": " + label->text()
                                + QString(" %1 %2 in %3").arg(needed.width()).arg(label->x()).arg(box.width())));
        }
        for (QPushButton *button : box.findChildren<QPushButton *>())
            QVERIFY(box.rect().contains(button->geometry()));
    });
    // Walks through the menu commands and opens those that have a template; an empty template name
    // marks a command without a box. About is covered as well, since its template name is not
    // empty.
    for (const command::Range range : command::kMenuCommands)
        for (const CommandId help : idsFrom(range.first, range.last))
            if (!helpTemplateOf(help).isEmpty())
                AnalyzerWindow::sendCommand(run.mainWindow(), help);
}

void TestRandomAndHelp::longestFirstDateFitsEveryBox_data()
{
    QTest::addColumn<bool>("twiceADay");
    QTest::newRow("daily") << false;
    QTest::newRow("twice a day, periods named by their draws") << true;
}

// A history whose first date is the longest there is, "Wednesday September 30, 2026": every
// text of a box that names the first date names it whole, in a form that the control shows
// whole, as the label itself lays it out. Of a game drawn twice a day, the texts that name
// periods name them by their draws, and fit too.
void TestRandomAndHelp::longestFirstDateFitsEveryBox()
{
    QFETCH(bool, twiceADay);
    // The numbers drawn play no part here, so 200 equal draws will do; the days run on one by one
    // from September 30, 2026, which makes that the first date.
    std::vector<DrawRecord> draws(200, test::run20(1));
    std::vector<std::int32_t> days;
    for (int d = 0; d < 200; ++d)
        days.push_back(std::int32_t(civilDay(2026, 9, 30) + d));
    const DrawArchive archive =
        twiceADay ? test::twiceADay(civilDay(2026, 9, 30)) : *DrawArchive::fromDraws(draws, days);
    QCOMPARE(archive.dateOf(0).weekday, 3); // a Wednesday
    int periods = 0;
    ShellFixture run;
    int naming = 0;
    for (const QString &name : run.program().dialogs().names()) {
        const platform::DialogTemplate &t = *run.program().dialogs().find(name);
        const auto box = platform::buildDialog(forHistory(t, archive), nullptr);
        const QList<QLabel *> labels = box->findChildren<QLabel *>();
        // Two counters run side by side: i over all controls, label over the text controls only.
        // The n-th text control is paired with the n-th label, which relies on findChildren
        // returning the labels in the order of the controls. If labels run out, value() gives null
        // and the check below fails.
        for (std::size_t i = 0, label = 0; i < t.controls.size(); ++i) {
            const platform::DialogTemplate::Control &c = t.controls[i];
            if (c.kind != platform::DialogTemplate::Control::Kind::Text
                && c.kind != platform::DialogTemplate::Control::Kind::CentredText)
                continue;
            QLabel *shown = labels.value(qsizetype(label++));
            QVERIFY(shown);
            // The condition reads the template's original text, while the checks read the text
            // after forHistory() has adapted it.
            if (twiceADay && (c.text.contains("Month") || c.text.contains("Week"))) {
                ++periods;
                QVERIFY2(shown->text().contains(" Draws") && !shown->text().contains("Month")
                             && !shown->text().contains("Week"),
                         qPrintable(shown->text()));
                QVERIFY2(shown->heightForWidth(shown->width()) <= shown->height(), qPrintable(shown->text()));
            }
            // The year 1992 in a template's text marks it as one that names the first date.
            if (!c.text.contains("1992"))
                continue;
            ++naming;
            // "Sep" accepts both the shortened and the full month name, while the day and year
            // must be there in full.
            QVERIFY2(shown->text().contains("Sep") && shown->text().contains("30, 2026"), qPrintable(shown->text()));
            QVERIFY2(shown->heightForWidth(shown->width()) <= shown->height(),
                     qPrintable(QStringLiteral("%1: \"%2\" needs %3 pixels of %4")
                                    .arg(name, shown->text())
                                    .arg(shown->heightForWidth(shown->width()))
                                    .arg(shown->height())));
        }
    }
    // These counts keep the test from passing on nothing: if a template text lost its "1992" or
    // its period name, the loop would silently skip it.
    QCOMPARE(naming, 6);
    QCOMPARE(periods, twiceADay ? 6 : 0);
}

QTEST_MAIN(TestRandomAndHelp)
#include "tst_random_and_help.moc"
