/*
 * Checks the draw calendar both ways, from draw index to date and back, together with the printed
 * date and the month layout. The calendar has one draw a day from 1992-11-08 with December 25 left
 * out, so an index is the days elapsed less the Christmases passed. Fixed rows pin dates around
 * those gaps, and chronoDateOf gives a second answer, reached by plain day steps, to hold DrawDate
 * against. The dates DrawDate returns are then fed to drawIndexOfDate and dateText. The tests
 * share no state and need no order.
 */
#include "archive/calendar.h"

#include <QTest>

#include <chrono>

using namespace vl;

namespace {

// An independent count: walk the days from the first draw with std::chrono, skipping each
// December 25.
std::chrono::year_month_day chronoDateOf(int drawIndex)
{
    using namespace std::chrono;
    sys_days day = sys_days{year{1992} / November / 8};
    for (int i = 0; i < drawIndex; ++i) {
        day += days{1};
        const year_month_day ymd{day};
        // One extra day is enough, since December 26 has a draw: step 47 lands on 1992-12-25 and
        // moves on to the 26th. The type is written out in full because the local variable day
        // hides it.
        if (ymd.month() == December && ymd.day() == std::chrono::day{25})
            day += days{1};
    }
    return year_month_day{day};
}

} // namespace

class TestCalendar : public QObject
{
    Q_OBJECT

private slots:
    void documentedDates_data();
    void documentedDates();
    void agreesWithIndependentCalendar();
    void dateToIndex();
    void dateTexts_data();
    void dateTexts();
    void firstWeekday_data();
    void firstWeekday();
};

void TestCalendar::documentedDates_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("iso");
    // Weekdays count from 0 for Sunday to 6 for Saturday, as c_encoding does below.
    QTest::addColumn<int>("weekday");
    QTest::newRow("first draw") << 0 << "1992-11-08" << 0;
    QTest::newRow("before the first Christmas") << 46 << "1992-12-24" << 4;
    QTest::newRow("after the first Christmas") << 47 << "1992-12-26" << 6;
    // 1507 days after the first draw, less the four Christmases of 1992 to 1995, gives 1503.
    QTest::newRow("Christmas Eve 1996") << 1503 << "1996-12-24" << 2;
    QTest::newRow("after Christmas 1996") << 1504 << "1996-12-26" << 4;
    QTest::newRow("newest built-in") << 1537 << "1997-01-28" << 2;
    QTest::newRow("new-draw slot") << 1538 << "1997-01-29" << 3;
    QTest::newRow("Christmas Eve 2051") << 21536 << "2051-12-24" << 0;
    QTest::newRow("after Christmas 2051") << 21537 << "2051-12-26" << 2;
    // A leap year has 366 days and one Christmas, so the same date is 365 draws on.
    QTest::newRow("Christmas Eve 2052") << 21536 + 365 << "2052-12-24" << 2;
    QTest::newRow("after Christmas 2052") << 21536 + 366 << "2052-12-26" << 4;
    QTest::newRow("largest index") << 32767 << "2082-10-24" << 6;
}

void TestCalendar::documentedDates()
{
    QFETCH(int, index);
    QFETCH(QString, iso);
    QFETCH(int, weekday);
    const CalendarDate date = DrawDate(index);
    QCOMPARE(QString::fromStdString(isoDate(date)), iso);
    QCOMPARE(date.weekday, weekday);
}

void TestCalendar::agreesWithIndependentCalendar()
{
    using namespace std::chrono;
    // 21172 and 21173 lie on either side of Christmas 2050, and 21901 and 21902 do so for 2052.
    for (int index : {100, 1000, 5000, 12345, 21172, 21173, 21900, 21901, 21902, 25000, 32766}) {
        const year_month_day expected = chronoDateOf(index);
        const CalendarDate date = DrawDate(index);
        QCOMPARE(date.year, int(expected.year()));
        QCOMPARE(date.month, int(unsigned(expected.month())));
        QCOMPARE(date.day, int(unsigned(expected.day())));
        QCOMPARE(date.weekday, int(weekday{sys_days{expected}}.c_encoding()));
    }
}

void TestCalendar::dateToIndex()
{
    QCOMPARE(drawIndexOfDate(1992, 11, 8), std::optional<int>(0));
    QCOMPARE(drawIndexOfDate(1992, 12, 26), std::optional<int>(47));
    QCOMPARE(drawIndexOfDate(1997, 1, 28), std::optional<int>(1537));
    // There is no index for a day without a draw, for a day before the first one, or for a date
    // that does not exist, 1997 being no leap year.
    QCOMPARE(drawIndexOfDate(1996, 12, 25), std::nullopt);
    QCOMPARE(drawIndexOfDate(1992, 11, 7), std::nullopt);
    QCOMPARE(drawIndexOfDate(1997, 2, 29), std::nullopt);
    for (int index : {0, 46, 47, 1503, 1504, 21537, 32767}) {
        const CalendarDate d = DrawDate(index);
        QCOMPARE(drawIndexOfDate(d.year, d.month, d.day), std::optional<int>(index));
    }
}

void TestCalendar::dateTexts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::newRow("two blanks before a one-digit day") << 0 << "Sunday November  8, 1992";
    QTest::newRow("day 25 has one blank") << 1534 << "Saturday January 25, 1997";
    QTest::newRow("new-draw slot") << 1538 << "Wednesday January 29, 1997";
    QTest::newRow("after the old table's end") << 21536 + 366 << "Thursday December 26, 2052";
}

void TestCalendar::dateTexts()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(dateText(DrawDate(index))), text);
}

void TestCalendar::firstWeekday_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    // Here the count starts at 1 for Sunday, unlike CalendarDate::weekday: February 1997 starts on
    // a Saturday, which is 7.
    QTest::addColumn<int>("weekday");
    QTest::addColumn<int>("length");
    QTest::newRow("November 1992 starts on a Sunday") << 11 << 1992 << 1 << 30;
    QTest::newRow("February 1996 has 29 days") << 2 << 1996 << 5 << 29;
    QTest::newRow("February 1997 has 28") << 2 << 1997 << 7 << 28;
    QTest::newRow("March 1996 starts on a Friday") << 3 << 1996 << 6 << 31;
    // 2000 divides by 400, so the century rule does not take its leap day away.
    QTest::newRow("February 2000 is a leap month") << 2 << 2000 << 3 << 29;
}

void TestCalendar::firstWeekday()
{
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(int, weekday);
    QFETCH(int, length);
    QCOMPARE(FirstWeekday(month, year), weekday);
    QCOMPARE(monthLength(month, year), length);
}

QTEST_GUILESS_MAIN(TestCalendar)
#include "tst_calendar.moc"
