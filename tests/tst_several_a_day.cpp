// The windows over a history of a game drawn several times a day: periods named by their draws,
// each draw's date with its time (or its place in its day), stepping by draws within a day, a
// click on a day taking its last draw, and no slot for a new draw, which comes by import. A
// daily history keeps every text as it was.

#include "fixtures.h"
#include "shell_fixture.h"

#include "analysis/calendar_panel.h"
#include "archive/calendar.h"
#include "layout/calendar.h"
#include "platform/message_box.h"
#include "session/shared_state.h"
#include "session/state_analyses.h"
#include "shell/ids.h"
#include "texts/period_names.h"
#include "views/calendar_panel.h"
#include "views/frequency_chart.h"
#include "views/trend_graph.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

using namespace vl;
using namespace vl::test;

class TestSeveralADay : public QObject
{
    Q_OBJECT

private slots:
    void periodsNamedByTheirDraws_data();
    void periodsNamedByTheirDraws();
    void datesNameTheTimeOfTheDraw();
    void featureWindowsCountDraws();
    void selectorsStepByDraws();
    void noNewDrawSlot();
};

void TestSeveralADay::periodsNamedByTheirDraws_data()
{
    QTest::addColumn<QString>("daily");
    QTest::addColumn<QString>("byDraws");
    QTest::addColumn<QString>("shorter");
    QTest::newRow("title") << "Past 6 Months - 182 Draws"
                           << "Last 182 Draws"
                           << "182 Draws";
    QTest::newRow("menu item") << "Past 3 Weeks"
                               << "Last 21 Draws"
                               << "21 Draws";
    QTest::newRow("a week") << "Past Week - 7 Draws"
                            << "Last 7 Draws"
                            << "7 Draws";
    QTest::newRow("button") << "6 Weeks"
                            << "42 Draws"
                            << "42 Draws";
    QTest::newRow("the odd button") << "1 Weeks"
                                    << "7 Draws"
                                    << "7 Draws";
    QTest::newRow("axis") << "<-6 Months Back"
                          << "<-182 Draws Back"
                          << "<-182 Draws Back";
    QTest::newRow("in a sentence") << "Analyze 'Patterns' composed from Past 6 Month Draws."
                                   << "Analyze 'Patterns' composed from the Last 182 Draws."
                                   << "Analyze 'Patterns' composed from the Last 182 Draws.";
    QTest::newRow("two in a row") << "1. Past 6 Months 2. Past 3 Months"
                                  << "1. Last 182 Draws 2. Last 91 Draws"
                                  << "1. 182 Draws 2. 91 Draws";
    QTest::newRow("no period") << "Since Sunday November 8, 1992."
                               << "Since Sunday November 8, 1992."
                               << "Since Sunday November 8, 1992.";
}

void TestSeveralADay::periodsNamedByTheirDraws()
{
    QFETCH(QString, daily);
    QFETCH(QString, byDraws);
    QFETCH(QString, shorter);
    const std::string text = daily.toStdString();
    QCOMPARE(namingPeriods(text, PeriodNames::ByCalendar), text);
    QCOMPARE(QString::fromStdString(namingPeriods(text, PeriodNames::ByDraws)), byDraws);
    QCOMPARE(QString::fromStdString(namingPeriods(text, PeriodNames::ByDraws, true)), shorter);
}

void TestSeveralADay::datesNameTheTimeOfTheDraw()
{
    // twiceADay: the first three days' draws have only their numbers, the others their times.
    const DrawArchive archive = twiceADay(civilDay(2026, 8, 20));
    QCOMPARE(selectedDateText(archive, 1), std::string("Thursday August 20, 2026, draw 2 of 2"));
    QCOMPARE(selectedDateText(archive, 6), std::string("Sunday August 23, 2026, 14:00"));
    QCOMPARE(selectedDrawCaption(selectedDateText(archive, 7), 7),
             std::string("Sunday August 23, 2026, 22:00 (8 Draws)"));
    QCOMPARE(analyseCalendarPanel(archive, 7, archive.draw(7)).dateText, std::string("Sunday August 23, 2026, 22:00"));
    QCOMPARE(analyseTrend(archive, 6, 1, selectedDateText(archive, 6)).toText,
             std::string("Friday  November 27, 2026, 22:00"));
    QCOMPARE(analyseFrequencyChart(archive, 199, "", false).fromText,
             std::string("Thursday August 20, 2026, draw 1 of 2"));
    // A daily history's texts stay as they were.
    const DrawArchive daily = builtinHistory();
    QCOMPARE(selectedDateText(daily, 0), std::string("Sunday November  8, 1992"));
    QCOMPARE(daily.withTimeOfDraw("x", 5), std::string("x"));
}

void TestSeveralADay::featureWindowsCountDraws()
{
    ShellFixture run(twiceADay());
    run.click(button::kFrequencyAnalyses);
    QStringList captions;
    for (int p = 1; p <= 5; ++p)
        captions << run.top().button(button::period(p))->text();
    QCOMPARE(captions, QStringList({"182 Draws", "91 Draws", "42 Draws", "21 Draws", "7 Draws"}));
    run.click(button::kExitFeature);
    run.click(button::kSkippingHabitTable); // whose menu names the periods
    QVERIFY(run.top().menuAction(command::timePeriod(1)));
    QCOMPARE(run.top().menuAction(command::timePeriod(1))->text(), QStringLiteral("Last 182 Draws"));
    QCOMPARE(run.top().menuAction(command::timePeriod(5))->text(), QStringLiteral("Last 7 Draws"));
    run.click(button::kExitFeature);

    // The same windows of a daily history name months and weeks.
    ShellFixture daily;
    daily.click(button::kFrequencyAnalyses);
    QCOMPARE(daily.top().button(button::period(1))->text(), QStringLiteral("6 Months"));
    daily.click(button::kExitFeature);
    daily.click(button::kSkippingHabitTable);
    QCOMPARE(daily.top().menuAction(command::timePeriod(1))->text(), QStringLiteral("Past 6 Months"));
}

void TestSeveralADay::selectorsStepByDraws()
{
    ShellFixture run(twiceADay());
    run.click(button::kFrequencyChart);
    QCOMPARE(run.state().SelectedDraw, 199);
    run.click(button::kDrawBack); // to the same day's first draw
    QCOMPARE(run.state().SelectedDraw, 198);
    QCOMPARE(run.state().SelectedDateText, std::string("Wednesday April 14, 2010, 14:00"));
    run.click(button::kEightBack);
    QCOMPARE(run.state().SelectedDraw, 190);

    // A click on a day of the shown month takes its last draw; a day without one, nothing.
    const CalendarPanel panel = analyseCalendarPanel(run.state());
    const auto cellOf = [&](int day) {
        const int n = day + panel.firstWeekday - 2;
        return calendarCellTopLeft(n / 7, n % 7);
    };
    const platform::Point tenth = cellOf(10);
    QTest::mouseClick(run.top().clientArea(), Qt::LeftButton, {}, QPoint(tenth.x + 10, tenth.y + 10));
    QCOMPARE(run.state().SelectedDateText, std::string("Saturday April 10, 2010, 22:00"));
    const platform::Point thirtieth = cellOf(30); // after the newest draw
    QTest::mouseClick(run.top().clientArea(), Qt::LeftButton, {}, QPoint(thirtieth.x + 10, thirtieth.y + 10));
    QCOMPARE(run.state().SelectedDateText, std::string("Saturday April 10, 2010, 22:00"));
}

void TestSeveralADay::noNewDrawSlot()
{
    QStringList titles;
    platform::setMessageSink([&](const QString &title, const QString &) { titles << title; });
    ShellFixture run(twiceADay());
    run.click(button::kEnterData);
    QCOMPARE(run.state().SelectedDraw, 199);
    run.click(button::kDrawAhead);
    QCOMPARE(run.state().SelectedDraw, 199); // held at the newest draw
    QCOMPARE(titles, QStringList{"New draws by import"});
    platform::setMessageSink({});
}

QTEST_MAIN(TestSeveralADay)
#include "tst_several_a_day.moc"
