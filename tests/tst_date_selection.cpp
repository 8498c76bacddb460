/*
 * Checks how a draw is chosen in the selector windows and how the calendar panel shows it. The
 * stepping table calls steppedSelection directly, while the window tests press buttons and send
 * menu commands through ShellFixture and read the result from the shared state. A selection is a
 * pair: an archive index counted from 0 and an entry position counted from 1, which the entry
 * selector moves together. The panel tests analyse a draw first, and some then paint the analysis
 * on a recording surface and look up colours and texts by position.
 */
#include "recording_fixtures.h"
#include "shell_fixture.h"

#include "archive/builtin_history.h"
#include "archive/calendar.h"
#include "layout/calendar.h"
#include "layout/palette.h"
#include "session/state_analyses.h"
#include "shell/ids.h"
#include "views/calendar_panel.h"
#include "views/date_selection.h"

#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using namespace vl;

// Qt Test stores table values by metatype, so the types used in addColumn and QFETCH below have to
// be declared to it, at global scope.
Q_DECLARE_METATYPE(Mode)
using namespace vl::test;

Q_DECLARE_METATYPE(DrawSelection)
Q_DECLARE_METATYPE(SelectorStep)

class TestDateSelection : public QObject
{
    Q_OBJECT

private slots:
    void stepping_data();
    void stepping();
    void nothingHappensWhileAViewIsOpen();
    void stepsRedrawTheCalendar();
    void panelOfTheFirstDraw();
    void panelOfTheNewDrawSlot();
    void panelGreysTheDaysWithoutADraw();
};

// The rows assume 1538 draws, index 0 to 1537. The chart and trend selectors stop at those two
// ends and leave the entry position at 182. The entry selector stops at positions 1 and 183, where
// 183 is the slot for the next draw, and keeps the index at position + 1355, as in 182 and 1537.
void TestDateSelection::stepping_data()
{
    QTest::addColumn<Mode>("appMode");
    QTest::addColumn<DrawSelection>("from");
    QTest::addColumn<SelectorStep>("step");
    QTest::addColumn<DrawSelection>("to");
    const Mode chart = Mode::FrequencyChartSelector, trend = Mode::TrendGraphSelector, entry = Mode::EntrySelector;
    const DrawSelection newest{1537, 182};
    // A step with no room stays where it is; it does not wrap round to the other end.
    QTest::newRow("chart: 1 ahead at the newest") << chart << newest << selectorStepOf(button::kDrawAhead) << newest;
    QTest::newRow("chart: 8 ahead at the newest") << chart << newest << selectorStepOf(button::kEightAhead) << newest;
    QTest::newRow("chart: last at the newest") << chart << newest << selectorStepOf(button::kLastDraw) << newest;
    // Items 1 to 4 step by 100, 200, 500 and 1000 draws.
    for (int item = 1; item <= 4; ++item)
        QTest::addRow("chart: forward item %d at the newest", item)
            << chart << newest << selectorStepOf(command::goForward(item)) << newest;
    QTest::newRow("trend: 1 back at 0") << trend << DrawSelection{0, 182} << selectorStepOf(button::kDrawBack)
                                        << DrawSelection{0, 182};
    QTest::newRow("trend: 8 back at 0") << trend << DrawSelection{0, 182} << selectorStepOf(button::kEightBack)
                                        << DrawSelection{0, 182};
    QTest::newRow("trend: first at 0") << trend << DrawSelection{0, 182} << selectorStepOf(button::kFirstDraw)
                                       << DrawSelection{0, 182};
    for (int item = 1; item <= 4; ++item)
        QTest::addRow("trend: back item %d at 0", item)
            << trend << DrawSelection{0, 182} << selectorStepOf(command::goBack(item)) << DrawSelection{0, 182};
    // A step too long for the room left goes to the end instead of being refused: 5 - 8 is below
    // 0, so it gives 0. The next row lands on 0 exactly.
    QTest::newRow("8 back from 5") << chart << DrawSelection{5, 182} << selectorStepOf(button::kEightBack)
                                   << DrawSelection{0, 182};
    QTest::newRow("8 back from 8") << chart << DrawSelection{8, 182} << selectorStepOf(button::kEightBack)
                                   << DrawSelection{0, 182};
    // 1533 + 8 is 1541, cut to 1537. The two rows after it reach 1537 exactly and stop one short
    // at 1536.
    QTest::newRow("8 ahead from newest - 4")
        << trend << DrawSelection{1533, 182} << selectorStepOf(button::kEightAhead) << newest;
    QTest::newRow("8 ahead from newest - 8")
        << trend << DrawSelection{1529, 182} << selectorStepOf(button::kEightAhead) << newest;
    QTest::newRow("8 ahead from newest - 9")
        << trend << DrawSelection{1528, 182} << selectorStepOf(button::kEightAhead) << DrawSelection{1536, 182};
    QTest::newRow("forward 1000 from 600")
        << chart << DrawSelection{600, 182} << selectorStepOf(command::goForward(4)) << newest;
    QTest::newRow("back 1000 from 600") << chart << DrawSelection{600, 182} << selectorStepOf(command::goBack(4))
                                        << DrawSelection{0, 182};
    QTest::newRow("back 1000 from 1000") << chart << DrawSelection{1000, 182} << selectorStepOf(command::goBack(4))
                                         << DrawSelection{0, 182};
    // 1438 + 100 is 1538, which equals the number of draws and is thus one past the last index, so
    // it is cut to 1537. From 1437 the step fits exactly.
    QTest::newRow("forward 100 from 1438")
        << chart << DrawSelection{1438, 182} << selectorStepOf(command::goForward(1)) << newest;
    QTest::newRow("forward 100 from 1437")
        << chart << DrawSelection{1437, 182} << selectorStepOf(command::goForward(1)) << newest;
    QTest::newRow("forward 100 from 1436")
        << chart << DrawSelection{1436, 182} << selectorStepOf(command::goForward(1)) << DrawSelection{1536, 182};
    QTest::newRow("back 200 from 250") << trend << DrawSelection{250, 182} << selectorStepOf(command::goBack(2))
                                       << DrawSelection{50, 182};
    QTest::newRow("first from 900") << chart << DrawSelection{900, 182} << selectorStepOf(button::kFirstDraw)
                                    << DrawSelection{0, 182};
    // In entry mode alone the selection may go one past the newest draw.
    QTest::newRow("entry: 1 ahead to the new slot")
        << entry << newest << selectorStepOf(button::kDrawAhead) << DrawSelection{1538, 183};
    QTest::newRow("entry: 1 ahead at the new slot")
        << entry << DrawSelection{1538, 183} << selectorStepOf(button::kDrawAhead) << DrawSelection{1538, 183};
    QTest::newRow("entry: 8 ahead at the new slot")
        << entry << DrawSelection{1538, 183} << selectorStepOf(button::kEightAhead) << DrawSelection{1538, 183};
    // 176 + 8 is 184, cut to 183; the next row, 174 + 8, gives 182 and so does not reach the new
    // slot.
    QTest::newRow("entry: 8 ahead from 176")
        << entry << DrawSelection{1531, 176} << selectorStepOf(button::kEightAhead) << DrawSelection{1538, 183};
    QTest::newRow("entry: 8 ahead from 174")
        << entry << DrawSelection{1529, 174} << selectorStepOf(button::kEightAhead) << newest;
    // Position 1 is draw 1356, and entry mode goes no further back although the archive has older
    // draws.
    QTest::newRow("entry: 1 back at 1") << entry << DrawSelection{1356, 1} << selectorStepOf(button::kDrawBack)
                                        << DrawSelection{1356, 1};
    QTest::newRow("entry: 8 back at 1") << entry << DrawSelection{1356, 1} << selectorStepOf(button::kEightBack)
                                        << DrawSelection{1356, 1};
    // 5 - 8 is below 1 and gives 1, while 9 - 8 in the next row arrives there exactly. The index
    // moves by the distance really covered, 4 in the first case.
    QTest::newRow("entry: 8 back from 5")
        << entry << DrawSelection{1360, 5} << selectorStepOf(button::kEightBack) << DrawSelection{1356, 1};
    QTest::newRow("entry: 8 back from 9")
        << entry << DrawSelection{1364, 9} << selectorStepOf(button::kEightBack) << DrawSelection{1356, 1};
    // The last draw is the newest recorded one, so from the empty slot this button goes back by
    // one.
    QTest::newRow("entry: last from the new slot")
        << entry << DrawSelection{1538, 183} << selectorStepOf(button::kLastDraw) << newest;
}

void TestDateSelection::stepping()
{
    QFETCH(Mode, appMode);
    QFETCH(DrawSelection, from);
    QFETCH(SelectorStep, step);
    QFETCH(DrawSelection, to);
    // Both halves of the pair are compared below, because a chart or trend step must also leave
    // the entry position untouched.
    const DrawSelection got = steppedSelection(from, appMode, 1538, step, true);
    QCOMPARE(got.selectedDraw, to.selectedDraw);
    QCOMPARE(got.entryPosition, to.entryPosition);
}

// While a selector has its view open, its buttons and menu commands must change neither the
// selection nor its picture.
void TestDateSelection::nothingHappensWhileAViewIsOpen()
{
    for (const ButtonId selectorButton : {button::kFrequencyChart, button::kEnterData, button::kTrendAnalyses}) {
        ShellFixture run;
        run.click(selectorButton);
        // Taken before the view opens, since top() then gives the view's window instead.
        AnalyzerWindow &selector = run.top();
        run.click(button::kOpenView);
        const SharedState before = run.state();
        const QImage shown = selector.backingImage();
        // One comparison after all the steps is enough, though some would cancel out: if they
        // worked, the last draw and then 1000 back would leave the trend selector on 537 instead
        // of the 0 it opened on.
        for (const ButtonId id :
             {button::kDrawBack, button::kDrawAhead, button::kEightBack, button::kEightAhead, button::kLastDraw})
            QTest::mouseClick(selector.button(id), Qt::LeftButton);
        AnalyzerWindow::sendCommand(selector, command::goBack(4));
        QCOMPARE(run.state().SelectedDraw, before.SelectedDraw);
        QCOMPARE(run.state().EntryPosition, before.EntryPosition);
        QCOMPARE(selector.backingImage(), shown);
    }
}

void TestDateSelection::stepsRedrawTheCalendar()
{
    ShellFixture run;
    run.click(button::kTrendAnalyses); // the Trend Graph selector opens on the first draw
    QCOMPARE(run.state().SelectedDraw, 0);
    QCOMPARE(run.state().SelectedDateText, std::string("Sunday November  8, 1992"));
    run.click(button::kDrawAhead);
    QCOMPARE(run.state().SelectedDraw, 1);
    QCOMPARE(run.state().SelectedDateText, std::string("Monday November  9, 1992"));
    // Item 3 goes 500 ahead, from 1 to 501. The caption counts draws up to and including the
    // selected one, hence 502.
    QVERIFY(run.choose(command::goForward(3)));
    QCOMPARE(run.state().SelectedDraw, 501);
    // The date and its padding fill the first 29 characters, so the count starts at the same place
    // for long and short dates.
    QCOMPARE(run.state().SelectedDrawCaption.substr(29), std::string(" (502 Draws)"));
    run.click(button::kFirstDraw);
    QCOMPARE(run.state().SelectedDrawCaption, std::string("Sunday November  8, 1992      (1 Draw)"));
    run.click(button::kExitFeature);
    run.click(button::kEnterData);
    // The entry selector opens on the newest draw, not on draw 0, where the trend selector was
    // left.
    QCOMPARE(run.state().SelectedDraw, 1537);
    QCOMPARE(run.state().EntryPosition, 182);
    run.click(button::kDrawAhead);
    // The date of a draw not yet recorded comes from the calendar. It is 1543 days after the first
    // draw while its index is 1538, so five days in between have no draw.
    QCOMPARE(run.state().SelectedDateText, std::string("Wednesday January 29, 1997"));
}

void TestDateSelection::panelOfTheFirstDraw()
{
    ShellFixture run;
    // The state is set directly, as the analysis needs no open selector window.
    run.state().AppMode = Mode::FrequencyChartSelector;
    run.state().SelectedDraw = 0;
    const CalendarPanel panel = analyseCalendarPanel(run.state());
    platform::RecordingSurface s;
    paintCalendarPanel(s, panel);
    QCOMPARE(s.textsAt(381, 136), std::vector<std::string>{"  5 "});
    // November 1, 1992 was a Sunday, so the 8th stands in the second row, first column; rows and
    // columns count from 0.
    const platform::Point red = calendarCellTopLeft(1, 0);
    bool redFrame = false;
    // Each path that starts at this corner overwrites the result, so the last one drawn there,
    // which lies on top, decides.
    for (const auto &p : s.paths())
        if (p.points.front() == red)
            redFrame = p.pen.colour == palette::red;
    QVERIFY(redFrame);
}

void TestDateSelection::panelOfTheNewDrawSlot()
{
    ShellFixture run;
    run.click(button::kEnterData);
    run.click(button::kDrawAhead); // the slot for the next draw
    const CalendarPanel panel = analyseCalendarPanel(run.state());
    QCOMPARE(panel.dateText, std::string("Wednesday January 29, 1997"));
    // The slot has a date but no numbers yet, which the panel gives as 20 zeros.
    QCOMPARE(panel.numbers, (std::array<int, 20>{}));
    // A changed record in the buffer shows in the entry selector, not the archive's copy.
    run.click(button::kDrawBack);
    // Position 182 is the draw that the step back selected, so its new first number, 61, must come
    // through.
    run.state().entryBuffer.record(182) = run20(61);
    QCOMPARE(analyseCalendarPanel(run.state()).numbers[0], 61);
}

// A history off the default calendar: the days on which it has no draw, before its first
// draw among them, are grey; the draw days and the selected one black, and so are the
// numbers written after the grid. The default calendar greys nothing, December 25 neither.
void TestDateSelection::panelGreysTheDaysWithoutADraw()
{
    // Draws and days are parallel: the draw at index i falls on the day at index i, so both need
    // 200 entries.
    std::vector<DrawRecord> draws(200, run20(1));
    std::vector<std::int32_t> days;
    for (int d = 0; d < 200; ++d)
        days.push_back(std::int32_t(civilDay(2024, 3, 5) + 2 * d)); // every other day from Tuesday March 5
    const DrawArchive gapped = *DrawArchive::fromDraws(draws, days);
    const CalendarPanel panel = analyseCalendarPanel(gapped, 0, gapped.draw(0));
    platform::RecordingSurface s;
    paintCalendarPanel(s, panel);
    int greyDays = 0;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c) {
            const CalendarPanel::Cell &cell = panel.cells[r][c];
            // Cells outside the month hold no number, for which atoi gives 0.
            const int day = std::atoi(cell.text.c_str());
            if (day == 0)
                continue;
            // The draws fall on the 5th, 7th and so on to the 31st. The 1st and 3rd are odd too
            // but come before the first draw.
            const bool drawDay = day >= 5 && day % 2 == 1;
            QCOMPARE(cell.drawDay, drawDay);
            // A day's text starts 3 pixels right of and 5 below its cell's corner, which ties each
            // recorded text to one cell.
            const platform::Point box = calendarCellTopLeft(r, c);
            const auto text = std::find_if(s.texts().begin(), s.texts().end(), [&](const auto &t) {
                return t.at == platform::Point{box.x + 3, box.y + 5};
            });
            QVERIFY(text != s.texts().end());
            QCOMPARE(text->colour, drawDay ? palette::black : palette::grey);
            greyDays += !drawDay;
        }
    QCOMPARE(greyDays, 4 + 13);                        // March 1-4, and the even days from the 6th
    QCOMPARE(s.texts().back().colour, palette::black); // the last of the 20 numbers

    const DrawArchive daily = builtinHistory();
    // Gives the nearest earlier draw if the day itself has none, so the panel shows December 1995
    // in either case.
    const std::optional<int> christmas = daily.drawOnOrBefore(civilDay(1995, 12, 25));
    // Cells without a day are checked as well: they too must count as draw days.
    for (const auto &row : analyseCalendarPanel(daily, *christmas, daily.draw(*christmas)).cells)
        for (const CalendarPanel::Cell &cell : row)
            QVERIFY(cell.drawDay);
}

QTEST_MAIN(TestDateSelection)
#include "tst_date_selection.moc"
