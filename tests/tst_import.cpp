// The importer of results files on its own: header names and date forms as published, each
// read to the same draw.

#include "archive/calendar.h"
#include "archive/draw_import.h"

#include <QTest>

using namespace vl;

namespace {

// 7 stands first on purpose: in a sorted record it is at index 6, while in the order of the file
// index 6 would hold 6.
const QByteArray kNumbers = "7,1,2,3,4,5,6,8,9,10,11,12,13,14,15,16,17,18,19,20";

// A header of 20 number columns named prefix + k.
QByteArray numberColumns(const QByteArray &prefix, char separator = ',')
{
    // The result begins with a separator, ",n1,n2" and so on, so it can be appended directly to
    // the name of the date column.
    QByteArray header;
    for (int k = 1; k <= 20; ++k)
        header += separator + prefix + QByteArray::number(k);
    return header;
}

} // namespace

class TestImport : public QObject
{
    Q_OBJECT

private slots:
    void headersAndDates_data();
    void headersAndDates();
    void headerWithoutADateNamesWhatItSaw();
};

// Each row writes the same draw, 1 to 20 on January 29, 1997, in another form, so one check serves
// them all.
void TestImport::headersAndDates_data()
{
    QTest::addColumn<QByteArray>("text");
    const QByteArray line = "1997-01-29," + kNumbers + "\n";
    QTest::newRow("no header") << line;
    for (const char *prefix : {"n", "N", "nr", "Nr.", "num", "number ", "Number_", "ball ", "Ball", "b", "B"})
        QTest::addRow("header date,%s1..", prefix) << "date" + numberColumns(prefix) + "\n" + line;
    for (const char *date : {"Date", "DRAW DATE", "draw_date", "DrawDate", " Draw Date "})
        QTest::addRow("header %s", date) << QByteArray(date) + numberColumns("n") + "\n" + line;
    QTest::newRow("one field named Numbers") << QByteArray("date,Numbers\n1997-01-29,\"7 1 2 3 4 5 6 8 9 10 11 12 13 14 "
                                                           "15 16 17 18 19 20\"\n");
    // A semicolon separates the fields here and dashes the numbers, which have leading zeros; the
    // bonus 5 must not be taken as a twenty-first number.
    QTest::newRow("one field named Winning Numbers, dashes")
        << QByteArray("Draw Date;Winning Numbers;Bonus\n1997-01-29;07-01-02-03-04-05-06-08-09-10-11-12-13-14-15-16-"
                      "17-18-19-20;5\n");
    // The numbers have to be found by their header names, since draw number, year and time come
    // before them and bonus and multiplier after.
    QTest::newRow("other columns ignored") << "Draw,Year,Date,Time" + numberColumns("N") + ",Bonus,Multiplier\n12,1997,"
                                                  "1997-01-29,20:15," + kNumbers + ",33,2\n";
    // Day and month may come in either order with slashes, but 29 cannot be a month, so both forms
    // have one reading. A time after the date is dropped.
    for (const char *date : {"1997-01-29", "1997.01.29", "1997.01.29.", "1997/01/29", "29.01.1997", "01/29/1997",
                             "29/01/1997", "1997-01-29 20:00:00", "1997-01-29T20:00"})
        QTest::addRow("date %s", date) << QByteArray(date) + "," + kNumbers + "\n";
    QByteArray quoted = "\"date\"";
    for (int k = 1; k <= 20; ++k)
        quoted += ",\"n" + QByteArray::number(k) + "\"";
    QTest::newRow("quoted fields") << quoted + "\n\"1997-01-29\"," + kNumbers + "\n";
}

void TestImport::headersAndDates()
{
    QFETCH(QByteArray, text);
    const DrawImport imported = importDraws(std::string_view(text.constData(), std::size_t(text.size())));
    // On failure this prints the refusal if there is one, otherwise the first problem.
    QVERIFY2(imported.ok(), imported.refusal ? imported.refusal->reason.c_str()
                                             : imported.problems.empty() ? "" : imported.problems.front().reason.c_str());
    // Exactly one row also shows that a header was not read as a draw.
    QCOMPARE(imported.rows.size(), std::size_t(1));
    QCOMPARE(imported.rows[0].day, civilDay(1997, 1, 29));
    QCOMPARE(int(imported.rows[0].record[6]), 7);
}

void TestImport::headerWithoutADateNamesWhatItSaw()
{
    const DrawImport imported = importDraws("Year;Week;Nr1;Nr2\n1997;5;1;2\n");
    // Returns from the test if there is no refusal, so the access to its reason below is valid.
    QVERIFY(imported.refusal);
    QCOMPARE(imported.refusal->reason,
             std::string("the header names no date column (it has the columns \"Year, Week, Nr1, Nr2\", separated by "
                         "';')"));
}

// The importer works on plain bytes, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
