// The importer of results files on its own: header names and date forms as published, each
// read to the same draw; the layout found from the rows; files refused as a whole for their
// real reason; the fast path of the export's layout against the general path; encodings.

#include "archive/calendar.h"
#include "import/draw_import.h"
#include "import/export_line.h"
#include "import/fields.h"
#include "import/import_plan.h"
#include "import/layout.h"
#include "import/row_check.h"
#include "import/text_encoding.h"

#include <QRegularExpression>
#include <QTest>

#include <random>
#include <sys/mman.h>
#include <unistd.h>

using namespace vl;

namespace {

const QByteArray kNumbers = "7,1,2,3,4,5,6,8,9,10,11,12,13,14,15,16,17,18,19,20";

// A header of 20 number columns named prefix + k.
QByteArray numberColumns(const QByteArray &prefix, char separator = ',')
{
    QByteArray header;
    for (int k = 1; k <= 20; ++k)
        header += separator + prefix + QByteArray::number(k);
    return header;
}

DrawImport imported(const QByteArray &text, SlashDates slashDates = SlashDates::FromTheFile)
{
    return importDraws(std::string_view(text.constData(), std::size_t(text.size())), slashDates);
}

// The first problem or the refusal, for a failure message.
const char *firstProblem(const DrawImport &result)
{
    return result.refusal            ? result.refusal->reason.c_str()
           : result.problems.empty() ? ""
                                     : result.problems.front().reason.c_str();
}

// `count` lines of a daily game from 2024-03-01, each `line(d, numbers)`; the numbers are
// 20 distinct ones of 1..`pool`, from a fixed seed.
template <typename Line>
QByteArray dailyLines(int count, int pool, Line line)
{
    std::mt19937 random(1987);
    QByteArray text;
    for (int d = 0; d < count; ++d) {
        std::vector<int> numbers(static_cast<std::size_t>(pool));
        for (int n = 0; n < pool; ++n)
            numbers[std::size_t(n)] = n + 1;
        std::shuffle(numbers.begin(), numbers.end(), random);
        numbers.resize(20);
        text += line(QByteArray::fromStdString(isoDate(dateOfCivilDay(civilDay(2024, 3, 1) + d))), numbers) + '\n';
    }
    return text;
}

QByteArray joined(const std::vector<int> &numbers, char separator)
{
    QByteArray text;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += (i ? QByteArray(1, separator) : QByteArray()) + QByteArray::number(numbers[i]);
    return text;
}

} // namespace

class TestImport : public QObject
{
    Q_OBJECT

private slots:
    void headersAndDates_data();
    void headersAndDates();
    void readInPiecesAsAWhole_data() { headersAndDates_data(); }
    void readInPiecesAsAWhole();
    void layoutFromTheRows_data();
    void layoutFromTheRows();
    void refusedAsAWholeForTheRealReason_data();
    void refusedAsAWholeForTheRealReason();
    void rowsInAnyOrder();
    void severalDrawsADay_data();
    void severalDrawsADay();
    void twoDrawsAtOneTimeAreBothBad();
    void slashDatesToldApart();
    void fastPathReadsAsTheGeneralPath();
    void fastPathReadsNothingPastTheLine();
    void rowsSetAgainstTheStoredDraws_data();
    void rowsSetAgainstTheStoredDraws();
    void messagesAreWholeUtf8_data();
    void messagesAreWholeUtf8();
    void eightBitHeadersAreRecognised();
};

void TestImport::headersAndDates_data()
{
    QTest::addColumn<QByteArray>("text");
    const QByteArray line = "1997-01-29," + kNumbers + "\n";
    QTest::newRow("no header") << line;
    for (const char *prefix : {"n", "N", "nr", "Nr.", "num", "number ", "Number_", "ball ", "Ball", "b", "B", "boule",
                               "NUMBER DRAWN ", "Шар номер ", ""})
        QTest::addRow("header date,%s1..", prefix) << "date" + numberColumns(prefix) + "\n" + line;
    for (const char *date :
         {"Date", "DRAW DATE", "draw_date", "DrawDate", " Draw Date ", "Datum", "Дата проведения", "日期"})
        QTest::addRow("header %s", date) << QByteArray(date) + numberColumns("n") + "\n" + line;
    QTest::newRow("one field named Numbers")
        << QByteArray("date,Numbers\n1997-01-29,\"7 1 2 3 4 5 6 8 9 10 11 12 13 14 "
                      "15 16 17 18 19 20\"\n");
    QTest::newRow("one field named Winning Numbers, dashes")
        << QByteArray("Draw Date;Winning Numbers;Bonus\n1997-01-29;07-01-02-03-04-05-06-08-09-10-11-12-13-14-15-16-"
                      "17-18-19-20;5\n");
    QTest::newRow("other columns ignored") << "Draw,Year,Date,Time" + numberColumns("N")
                                                  + ",Bonus,Multiplier\n12,1997,"
                                                    "1997-01-29,20:15,"
                                                  + kNumbers + ",33,2\n";
    for (const char *date : {"1997-01-29", "1997.01.29", "1997.01.29.", "1997/01/29", "29.01.1997", "01/29/1997",
                             "29/01/1997", "1997-01-29 20:00:00", "1997-01-29T20:00"})
        QTest::addRow("date %s", date) << QByteArray(date) + "," + kNumbers + "\n";
    QByteArray quoted = "\"date\"";
    for (int k = 1; k <= 20; ++k)
        quoted += ",\"n" + QByteArray::number(k) + "\"";
    QTest::newRow("quoted fields") << quoted + "\n\"1997-01-29\"," + kNumbers + "\n";
    // A tab that separates is never a blank: an empty first cell keeps every later one in place.
    QTest::newRow("tab, an empty first cell") << "Draw\tDate" + numberColumns("n", '\t') + "\tBonus\n\t1997-01-29\t"
                                                     + QByteArray(kNumbers).replace(',', '\t') + "\t\n";
    QTest::newRow("tab, an empty cell between two") << "Date\tDraw" + numberColumns("n", '\t')
                                                           + "\tBonus\n1997-01-29\t\t"
                                                           + QByteArray(kNumbers).replace(',', '\t') + "\t33\n";
    QTest::newRow("a time of day in its own field") << "1997-01-29,22:00," + kNumbers + "\n";
    QTest::newRow("a 12-hour time in its own field")
        << "1997-01-29;1:50:00 PM;" + QByteArray(kNumbers).replace(',', ';') + "\n";
    const QString utf16 =
        QChar(0xFEFF)
        + QStringLiteral("Date,Numbers\r\n1997-01-29,\"7 1 2 3 4 5 6 8 9 10 11 12 13 14 15 16 17 18 19 20\"\r\n");
    QTest::newRow("UTF-16 with its byte-order mark")
        << QByteArray(reinterpret_cast<const char *>(utf16.utf16()), 2 * utf16.size());
}

void TestImport::headersAndDates()
{
    QFETCH(QByteArray, text);
    const DrawImport result = imported(text);
    QVERIFY2(result.ok(), firstProblem(result));
    QCOMPARE(result.rows.size(), std::size_t(1));
    QCOMPARE(result.rows[0].day, civilDay(1997, 1, 29));
    QCOMPARE(int(result.rows[0].record[6]), 7);
    QCOMPARE(int(result.rows[0].record[19]), 20);
}

// A file comes in pieces as it is read, a pipe's first one possibly a single byte: every cut,
// through a byte-order mark, a UTF-16 character or a line, reads as the whole text does.
void TestImport::readInPiecesAsAWhole()
{
    QFETCH(QByteArray, text);
    const DrawImport whole = imported(text);
    QVERIFY2(whole.ok(), firstProblem(whole));
    for (const qsizetype piece : {1, 2, 3, 7}) {
        DrawImporter importer;
        for (qsizetype at = 0; at < text.size(); at += piece)
            importer.addText(std::string_view(text.constData() + at, std::size_t(std::min(piece, text.size() - at))));
        const DrawImport read = importer.finish();
        QVERIFY2(read.ok(), firstProblem(read));
        QCOMPARE(read.rows.size(), whole.rows.size());
        QCOMPARE(read.rows[0].day, whole.rows[0].day);
        QCOMPARE(read.rows[0].record, whole.rows[0].record);
        QCOMPARE(read.encoding, whole.encoding);
    }
}

void TestImport::layoutFromTheRows_data()
{
    // Headers that name nothing known, or none: the columns come from the rows themselves.
    QTest::addColumn<QByteArray>("text");
    const auto numbersWith = [](char separator) {
        return [separator](const QByteArray &date, const std::vector<int> &numbers) {
            return date + separator + joined(numbers, separator);
        };
    };
    QTest::newRow("no header, the export's layout") << dailyLines(40, 80, numbersWith(','));
    QTest::newRow("a draw number and a date before the numbers, no header")
        << dailyLines(40, 80, [](const QByteArray &date, const std::vector<int> &numbers) {
               return "2024" + date.mid(5, 2) + date.mid(8) + ";" + date + ";" + joined(numbers, ';');
           });
    QTest::newRow("a header in Chinese, the numbers in one quoted field")
        << "期号,日期,号码\n" + dailyLines(40, 80, [](const QByteArray &date, const std::vector<int> &numbers) {
               return "2024001," + date + ",\"" + joined(numbers, ',') + "\"";
           });
    QTest::newRow("a drum letter and a set before, winner counts after")
        << "Тираж;Дата;Лототрон;Набор" + numberColumns("Шар ", ';') + ";Выигрыш\n"
               + dailyLines(40, 80, [](const QByteArray &date, const std::vector<int> &numbers) {
                     return "17;" + date + ";Б;3;" + joined(numbers, ';') + ";0";
                 });
    QTest::newRow("a plus number that is one of the 20, after them")
        << dailyLines(40, 80, [](const QByteArray &date, const std::vector<int> &numbers) {
               return date + ",22:00," + joined(numbers, ',') + "," + QByteArray::number(numbers[7]);
           });
    QTest::newRow("two families of names: the balls and the prize tiers")
        << "Date" + numberColumns("Tier ") + numberColumns("Ball ") + "\n"
               + dailyLines(40, 80, [](const QByteArray &date, const std::vector<int> &numbers) {
                     return date + ",0,0,0,0,0,0,0,0,0,1,0,2,0,5,9,0,0,0,0,0," + joined(numbers, ',');
                 });
}

void TestImport::layoutFromTheRows()
{
    QFETCH(QByteArray, text);
    const DrawImport result = imported(text);
    QVERIFY2(result.ok(), firstProblem(result));
    QCOMPARE(result.rows.size(), std::size_t(40));
    // The same draws as the export's layout of them, whatever the shape.
    const DrawImport plain = imported(dailyLines(40, 80, [](const QByteArray &date, const std::vector<int> &numbers) {
        return date + ',' + joined(numbers, ',');
    }));
    for (std::size_t i = 0; i < 40; ++i) {
        QCOMPARE(result.rows[i].day, plain.rows[i].day);
        QCOMPARE(result.rows[i].record, plain.rows[i].record);
    }
}

void TestImport::refusedAsAWholeForTheRealReason_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");
    const auto oneField = [](const QByteArray &date, const std::vector<int> &numbers) {
        return date + ',' + joined(numbers, ' ');
    };
    QTest::newRow("20 out of 70") << "Date,Numbers\n" + dailyLines(40, 70, oneField) << 2
                                  << "no number above 70 in 40 draws: this looks like a game of 20 numbers out of 70, "
                                     "and this program analyses 20 out of 80";
    QTest::newRow("20 out of 79") << "Date,Numbers\n" + dailyLines(30, 79, oneField) << 2
                                  << "no number above 79 in 30 draws: this looks like a game of 20 numbers out of 79";
    QTest::newRow("twice a day, nothing that orders a day's draws")
        << "Κλήρωση|Ημέρα|Αριθμοί\n1|2010-01-05|" + QByteArray(kNumbers).replace(',', ' ') + "\n2|2010-01-05|"
               + kNumbers.mid(2).replace(',', ' ') + " 21\n"
        << 2
        << "the file has several draws on 2010-01-05 (lines 2 and 3), and neither a time of day nor a draw number "
           "tells their order";
    QTest::newRow("no date: the first row was read as data")
        << QByteArray("0,2025269,1,8,9\n1,2025270,2,7,9\n") << 1
        << "no column holds a date in most rows (the first row, read as data, has the fields \"0, 2025269, 1, 8, 9\", "
           "separated by ',')";
    QTest::newRow("a header that names no date")
        << QByteArray("Year;Week;Nr1;Nr2\n1997;5;1;2\n") << 1
        << "the header names no date column, and no column holds a date in most rows (the header has the columns "
           "\"Year, Week, Nr1, Nr2\", separated by ';')";
    QTest::newRow("a bonus that could be the 21st number")
        << dailyLines(40, 80,
                      [](const QByteArray &date, const std::vector<int> &numbers) {
                          int bonus = 1;
                          while (std::find(numbers.begin(), numbers.end(), bonus) != numbers.end())
                              ++bonus;
                          return date + ",Z," + joined(numbers, ',') + ',' + QByteArray::number(bonus);
                      })
        << 1 << "the dates stand in column 1, and both columns 3 to 22 and columns 4 to 23 hold 20 distinct numbers";
}

void TestImport::refusedAsAWholeForTheRealReason()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, reason);
    const DrawImport result = imported(text);
    QVERIFY(result.refusal);
    QCOMPARE(result.refusal->line, line);
    QVERIFY2(QString::fromStdString(result.refusal->reason).startsWith(reason), result.refusal->reason.c_str());
    QVERIFY(result.rows.empty());
}

void TestImport::rowsInAnyOrder()
{
    // Runs newest first and oldest first, and a row repeated exactly: the draws in date order.
    const QByteArray lines = dailyLines(30, 80, [](const QByteArray &date, const std::vector<int> &numbers) {
        return date + ',' + joined(numbers, ',');
    });
    QByteArrayList rows = lines.trimmed().split('\n');
    std::reverse(rows.begin() + 10, rows.begin() + 20);
    rows.insert(5, rows[25]);
    const DrawImport result = imported(rows.join('\n'));
    QVERIFY2(result.ok(), firstProblem(result));
    QCOMPARE(result.rows.size(), std::size_t(30));
    QVERIFY(result.sortedByDate);
    QCOMPARE(result.repeatedRows, 1);
    const DrawImport plain = imported(lines);
    for (std::size_t i = 0; i < 30; ++i)
        QCOMPARE(result.rows[i].record, plain.rows[i].record);
    QVERIFY(!plain.sortedByDate);

    // The same date with other numbers and nothing to order them by.
    const DrawImport twice = imported(rows.join('\n') + "\n2024-03-01," + kNumbers);
    QVERIFY(twice.refusal);
    QCOMPARE(twice.refusal->reason,
             std::string("the file has several draws on 2024-03-01 (lines 1 and 32), and neither a "
                         "time of day nor a draw number tells their order"));
}

// Six draws, two a day from 2010-01-13 at 14:00 and 22:00, numbered from 4830, in the file's
// order: each `line(number, date, minute, numbers)`.
template <typename Line>
QByteArray twiceDaily(Line line)
{
    QByteArray text;
    for (int d = 0; d < 6; ++d) {
        std::vector<int> numbers;
        for (int k = 1; k <= 20; ++k)
            numbers.push_back(3 * d + k);
        text += line(4830 + d, CalendarDate(dateOfCivilDay(civilDay(2010, 1, 13) + d / 2)), d % 2 ? 22 * 60 : 14 * 60,
                     numbers)
                + '\n';
    }
    return text;
}

void TestImport::severalDrawsADay_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("timed");    // the draws have their times
    QTest::addColumn<bool>("numbered"); // and their draw numbers
    const auto dmy = [](const CalendarDate &c) {
        return QString::asprintf("%02d.%02d.%d", c.day, c.month, c.year).toLatin1();
    };
    const auto hhmm = [](int minute) { return QByteArray::fromStdString(timeText(minute)); };
    QTest::newRow("number, date, time, numbers, a plus number")
        << twiceDaily([&](int n, const CalendarDate &c, int m, const std::vector<int> &numbers) {
               return QByteArray::number(n) + ';' + dmy(c) + ';' + hhmm(m) + ';' + joined(numbers, ';') + ';'
                      + QByteArray::number(numbers[4]);
           })
        << true << true;
    QTest::newRow("quoted, the time after the date, a multiplier")
        << "\"PRODUCT\",\"DRAW NUMBER\",\"DRAW DATE\",\"BONUS MULTIPLIER\""
               + numberColumns("\"NUMBER DRAWN ").replace(',', "\",\"").mid(1) + "\"\n"
               + twiceDaily([&](int n, const CalendarDate &c, int m, const std::vector<int> &numbers) {
                     return "\"KENO\",\"" + QByteArray::number(n) + "\",\"" + QByteArray::fromStdString(isoDate(c))
                            + ' ' + hhmm(m) + ":00\",\"3\",\"" + joined(numbers, ',').replace(",", "\",\"") + '"';
                 })
        << true << true;
    QTest::newRow("12-hour times of their own, newest first") << [&] {
        QByteArrayList rows = twiceDaily([&](int n, const CalendarDate &c, int m, const std::vector<int> &numbers) {
                                  return QByteArray::number(n) + ',' + QByteArray::number(c.month) + '/'
                                         + QByteArray::number(c.day) + "/2010,"
                                         + QByteArray::number((m / 60 + 11) % 12 + 1) + ":00:00 "
                                         + (m < 720 ? "AM," : "PM,") + joined(numbers, ',');
                              })
                                  .trimmed()
                                  .split('\n');
        std::reverse(rows.begin(), rows.end());
        return "Lottery Issue,Date,Time" + numberColumns("Ball ") + '\n' + rows.join('\n');
    }() << true << true;
    QTest::newRow("draw numbers alone, a day's draws the wrong way round") << [&] {
        QByteArrayList rows =
            twiceDaily([&](int n, const CalendarDate &c, int, const std::vector<int> &numbers) {
                return QByteArray::number(n) + ',' + QByteArray::fromStdString(isoDate(c)) + ',' + joined(numbers, ',');
            })
                .trimmed()
                .split('\n');
        rows.swapItemsAt(2, 3);
        return rows.join('\n');
    }() << false << true;
}

void TestImport::severalDrawsADay()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, timed);
    QFETCH(bool, numbered);
    const DrawImport result = imported(text);
    QVERIFY2(result.ok(), firstProblem(result));
    QVERIFY(result.severalADay);
    QCOMPARE(result.rows.size(), std::size_t(6));
    for (int d = 0; d < 6; ++d) {
        const DrawImport::Row &row = result.rows[std::size_t(d)];
        QCOMPARE(row.day, civilDay(2010, 1, 13) + d / 2);
        QCOMPARE(row.minute, timed ? (d % 2 ? 22 * 60 : 14 * 60) : -1);
        QCOMPARE(row.number, numbered ? std::uint32_t(4830 + d) : 0u);
        QCOMPARE(int(row.record[0]), 3 * d + 1);
    }
}

void TestImport::twoDrawsAtOneTimeAreBothBad()
{
    // Draw 4834 carries a date a month off, at the time of draw 4836's: both lines are bad,
    // and the draw numbers around 4834 show which date is wrong.
    const QByteArray text =
        twiceDaily([](int n, const CalendarDate &c, int m, const std::vector<int> &numbers) {
            const QByteArray date = n == 4834 ? "2010-02-07" : QByteArray::fromStdString(isoDate(c));
            return QByteArray::number(n) + ',' + date + ',' + QByteArray::fromStdString(timeText(m)) + ','
                   + joined(numbers, ',');
        })
        + "4836,2010-02-07,14:00," + kNumbers + "\n4837,2010-02-07,22:00," + kNumbers.mid(2) + ",21\n";
    const DrawImport result = imported(text);
    QCOMPARE(result.badLines, 2);
    QCOMPARE(result.problems.size(), std::size_t(2));
    QCOMPARE(result.problems[0].line, 5);
    QCOMPARE(result.problems[0].reason,
             std::string("another draw has the same date and time 2010-02-07 14:00 (line 7); "
                         "draw 4834 is dated 2010-02-07, between draws dated 2010-01-14 and 2010-01-15"));
    QCOMPARE(result.problems[1].line, 7);
    QVERIFY2(result.problems[1].reason.starts_with("another draw has the same date and time 2010-02-07 14:00 (line 5); "
                                                   "draw 4836 is dated 2010-02-07, after a draw dated 2010-01-15"),
             result.problems[1].reason.c_str());
    QCOMPARE(result.rows.size(), std::size_t(6)); // the draws not in question

    // Ordered by number where a draw has no time: the times the others have must agree.
    const DrawImport disagreeing = imported("1,2010-01-05 10:00," + kNumbers + "\n2,2010-01-05," + kNumbers.mid(2)
                                            + ",21\n3,2010-01-05 09:00," + kNumbers.mid(2) + ",22\n");
    QCOMPARE(disagreeing.problems.size(), std::size_t(2));
    QCOMPARE(disagreeing.problems[0].reason,
             std::string("the time and the draw number of draw 1 (2010-01-05 10:00) put "
                         "it in different places among that day's draws"));
    QCOMPARE(disagreeing.problems[1].line, 3);
    QCOMPARE(disagreeing.rows.size(), std::size_t(1));
    QCOMPARE(disagreeing.rows[0].number, 2u);

    // Every draw of a day clashes with another, so none is left to order on that day.
    const DrawImport allClash = imported("7,2010-01-05," + kNumbers + "\n7,2010-01-05," + kNumbers.mid(2) + ",21\n");
    QCOMPARE(allClash.problems.size(), std::size_t(2));
    QVERIFY(allClash.rows.empty());
}

void TestImport::slashDatesToldApart()
{
    // A first part of 12 is a month; a second part above 12 tells month first.
    const QByteArray file = "12/05/2024," + kNumbers + "\n12/30/2024," + kNumbers.mid(2) + ",7\n";
    const DrawImport monthFirst = imported(file);
    QVERIFY2(monthFirst.ok(), firstProblem(monthFirst));
    QCOMPARE(monthFirst.rows.front().day, civilDay(2024, 12, 5));
    // Nothing tells: refused, with one date that reads two ways for the question.
    const DrawImport undecided = imported("03/04/2024," + kNumbers + "\n05/05/2024," + kNumbers + "\n");
    QVERIFY(undecided.undecidedDate);
    QCOMPARE(undecided.undecidedDate->text, std::string("03/04/2024"));
    QVERIFY2(undecided.refusal->reason.find("(03/04/2024 is March 4, 2024 or April 3, 2024)") != std::string::npos,
             undecided.refusal->reason.c_str());
    QCOMPARE(imported("03/04/2024," + kNumbers + "\n", SlashDates::DayFirst).rows.front().day, civilDay(2024, 4, 3));
    // Where every date reads the same both ways, nothing needs telling.
    QVERIFY(imported("05/05/2024," + kNumbers + "\n").ok());
    // A date that is no day once the order is known: its line is the problem, and the rows
    // around it keep their own days.
    const DrawImport noDay =
        imported("12/30/2024," + kNumbers + "\n02/30/2025," + kNumbers + "\n12/31/2024," + kNumbers + "\n");
    QCOMPARE(noDay.problems.size(), std::size_t(1));
    QCOMPARE(noDay.problems.front().line, 2);
    QCOMPARE(noDay.rows.size(), std::size_t(2));
    QCOMPARE(noDay.rows.front().day, civilDay(2024, 12, 30));
    QCOMPARE(noDay.rows.back().day, civilDay(2024, 12, 31));
    QCOMPARE(noDay.rows.back().line, 3);
}

void TestImport::fastPathReadsAsTheGeneralPath()
{
    // Lines near the export's layout, some of them off by a number or by one character:
    // wherever the fast path takes a line, by each of its methods, the general path reads the
    // same date and draw, and a line the general path reads as a draw in that layout the fast
    // path takes too. The lines are read one after another by one reader, as a file's are,
    // and mostly keep the month of the line before, or its month of another year (February
    // of a leap year after one of another).
    std::mt19937 random(25);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    import::Fields fields, values;
    std::string unquoted;
    import::Layout layout; // the date, then the numbers
    import::ExportLineReader reader, eachMethodReader;
    static const QRegularExpression kExportDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    int taken = 0, refused = 0;
    int year = 2024, month = 2;
    for (int i = 0; i < 40000; ++i) {
        if (pick(4) == 0)
            year = pick(2) ? 1899 + pick(302) : 2023 + pick(2);
        if (pick(8) == 0)
            month = 1 + pick(13);
        const int dayOfMonth = 1 + pick(32);
        std::vector<int> numbers;
        for (int n = 1 + pick(4); int(numbers.size()) < 20; n += 1 + pick(4))
            numbers.push_back(n);
        if (pick(8) == 0)
            numbers.back() = 80 + pick(20); // the highest, or out of range with two digits still
        if (pick(4) == 0)
            numbers[std::size_t(pick(19)) + 1] = numbers[std::size_t(pick(19))]; // repeated, or out of order
        char date[24]; // room for any int, which the compiler cannot rule out
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month % 100, dayOfMonth % 100);
        std::string line = date + ("," + joined(numbers, ',')).toStdString();
        // A character changed, left out or added, mostly of the numbers: a third digit, an
        // empty field, a comma at an end, a space, a character no number has.
        static constexpr char kCharacters[] = "0123456789,, x-";
        const std::size_t at = pick(4) ? 11 + std::size_t(pick(int(line.size()) - 10)) : std::size_t(pick(11));
        const char character = kCharacters[pick(int(sizeof kCharacters) - 1)];
        switch (pick(6)) {
        case 0:
            line.insert(at, 1, character);
            break;
        case 1:
            line.erase(std::min(at, line.size() - 1), 1);
            break;
        case 2:
            line[std::min(at, line.size() - 1)] = character;
            break;
        default:
            break;
        }
        import::splitFields(line, ',', fields, unquoted);
        const import::RowRead general = import::readRow(fields, layout, import::TextEncoding::Utf8, values);
        // The numbers as the line writes them (the general path puts a draw's numbers in order;
        // the fast path takes them only in it), and whether each is one or two digits alone:
        // spaces around a number, an empty field and leading zeros past two digits the general
        // path takes too, and the fast path leaves to it.
        bool plain = line.find(' ') == std::string::npos && fields.size() == 21
                     && kExportDate.match(QLatin1String(fields.front())).hasMatch();
        std::vector<int> written;
        for (auto field = fields.begin() + 1; field != fields.end(); ++field) {
            plain = plain && !field->empty() && field->size() <= 2;
            written.push_back(std::atoi(std::string(*field).c_str()));
        }
        const bool readInOrder = general.problem.empty() && std::is_sorted(written.begin(), written.end());
        const std::vector<import::ExportLineReader::Read> reads = eachMethodReader.readByEachMethod(line);
        for (const import::ExportLineReader::Read &fast : reads) {
            if (fast.taken) {
                QVERIFY2(general.problem.empty(), line.c_str());
                QCOMPARE(general.date.day, fast.day);
                QCOMPARE(general.record, fast.record);
            }
            if (plain)
                QVERIFY2(fast.taken == readInOrder, line.c_str());
        }
        long day = 0;
        DrawRecord record{};
        QCOMPARE(reader.read(line, day, record), reads.front().taken);
        (reads.front().taken ? taken : refused) += 1;
    }
    QVERIFY(taken > 1000 && refused > 1000); // both kinds of line were tried
}

void TestImport::fastPathReadsNothingPastTheLine()
{
    // A line that ends where readable memory ends, with a page that may not be read after it:
    // each method reads its bytes and none past them.
    const long page = ::sysconf(_SC_PAGESIZE);
    void *const pages =
        ::mmap(nullptr, std::size_t(2 * page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    QVERIFY(pages != MAP_FAILED);
    QCOMPARE(::mprotect(static_cast<char *>(pages) + page, std::size_t(page), PROT_NONE), 0);
    for (const std::string_view line :
         {std::string_view("2024-03-01,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20"),
          std::string_view("2024-03-01,61,62,63,64,65,66,67,68,69,70,71,72,73,74,75,76,"
                           "77,78,79,80")}) {
        char *const at = static_cast<char *>(pages) + page - std::ptrdiff_t(line.size());
        std::copy(line.begin(), line.end(), at);
        for (const import::ExportLineReader::Read &read :
             import::ExportLineReader().readByEachMethod(std::string_view(at, line.size()))) {
            QVERIFY(read.taken);
            QCOMPARE(read.day, civilDay(2024, 3, 1));
            QCOMPARE(int(read.record.back()), std::stoi(std::string(line.substr(line.rfind(',') + 1))));
        }
    }
    ::munmap(pages, std::size_t(2 * page));
}

void TestImport::rowsSetAgainstTheStoredDraws_data()
{
    // A stored history from 2024-03-01 of one draw a day at 22:00, with no draw on day 100,
    // then ten days of two draws (14:00 and 22:00); one row is added after it.
    QTest::addColumn<int>("day"); // from 2024-03-01
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("numbersOf"); // the index of the stored draw whose numbers the row has; -1: others
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("alreadyStored");
    QTest::addColumn<QString>("problem");
    const int evening = 22 * 60, afternoon = 14 * 60;
    QTest::newRow("the day's only draw, at its time") << 50 << evening << 50 << 0 << 1 << "";
    QTest::newRow("the day's only draw, no time given") << 50 << -1 << 50 << 0 << 1 << "";
    QTest::newRow("the day's only draw, at another time")
        << 50 << afternoon << 50 << 0 << 0
        << "2024-04-20 14:00 falls among the stored draws (the newest is "
           "2024-09-08 22:00) at a time without one";
    QTest::newRow("the day's only draw, other numbers")
        << 50 << evening << -1 << 0 << 0 << "2024-04-20 22:00 is stored with other numbers";
    QTest::newRow("a day of two draws, at its second's time") << 182 << evening << 182 << 0 << 1 << "";
    QTest::newRow("a day of two draws, at another time") << 182 << 18 * 60 << 182 << 0 << 0 << "at a time without one";
    QTest::newRow("a day of two draws, no time given") << 182 << -1 << 181 << 0 << 0 << "at a time without one";
    QTest::newRow("the newest day, no time given") << 191 << -1 << -1 << 0 << 0 << "at a time without one";
    QTest::newRow("a day without a draw") << 100 << evening << 99 << 0 << 0 << "on a day without one";
    QTest::newRow("before the first") << -1 << evening << 0 << 0 << 0 << "is before the first stored draw";
    QTest::newRow("after the newest") << 192 << afternoon << -1 << 1 << 0 << "";
}

void TestImport::rowsSetAgainstTheStoredDraws()
{
    QFETCH(int, day);
    QFETCH(int, minute);
    QFETCH(int, numbersOf);
    QFETCH(int, added);
    QFETCH(int, alreadyStored);
    QFETCH(QString, problem);
    const long first = civilDay(2024, 3, 1);
    const auto numbers = [](int d) {
        DrawRecord record;
        for (int k = 0; k < kNumbersPerDraw; ++k)
            record[std::size_t(k)] = std::uint8_t(1 + d % 60 + k);
        return record;
    };
    std::vector<DrawRecord> draws;
    std::vector<std::int32_t> days;
    DrawTiming timing;
    const auto store = [&](int d, int at) {
        draws.push_back(numbers(int(draws.size())));
        days.push_back(std::int32_t(first + d));
        timing.minutes.push_back(std::int16_t(at));
        timing.numbers.push_back(0);
    };
    for (int d = 0; d < 182; ++d)
        if (d != 100)
            store(d, 22 * 60);
    for (int d = 182; d < 192; ++d) {
        store(d, 14 * 60);
        store(d, 22 * 60);
    }
    const std::optional<DrawArchive> stored = DrawArchive::fromDraws(draws, days, timing);
    QVERIFY(stored);
    const DrawRecord other = numbers(59); // none of the draws of the days asked about
    DrawImport file;
    file.rows.push_back({first + day, numbersOf < 0 ? other : stored->draw(numbersOf), 1, minute});
    const ImportPlan plan = planImport(file, *stored, {});
    QCOMPARE(plan.added, added);
    QCOMPARE(plan.alreadyStored, alreadyStored);
    const QString found = plan.problems.empty() ? QString() : QString::fromStdString(plan.problems.front().reason);
    QVERIFY2(problem.isEmpty() ? found.isEmpty() : found.contains(problem), qPrintable(found));
    QCOMPARE(bool(plan.archive), plan.problems.empty());
    // The history it makes: the stored draws as they were, and the row after them.
    if (plan.archive) {
        QCOMPARE(plan.archive->DrawCount(), stored->DrawCount() + added);
        for (int d = 0; d < stored->DrawCount(); ++d)
            QCOMPARE(plan.archive->draw(d), stored->draw(d));
        if (added)
            QCOMPARE(plan.archive->draw(stored->DrawCount()), file.rows.front().record);
    }
}

void TestImport::messagesAreWholeUtf8_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a two-byte character at the cut") << QByteArray("abcdefghijklmnopqrstuvwxyz0123456789abcЖЖЖЖ")
                                                     << QString("\"abcdefghijklmnopqrstuvwxyz0123456789abcЖ...\"");
    QTest::newRow("a byte that is no UTF-8") << QByteArray("x\xC3y") << QString("\"x\\xC3y\"");
    QTest::newRow("a NUL and a control byte") << QByteArray("x\0y\x1b", 4) << QString("\"x\\x00y\\x1B\"");
}

void TestImport::messagesAreWholeUtf8()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, shown);
    const std::string quoted =
        import::quotedField(std::string_view(field.constData(), std::size_t(field.size())), import::TextEncoding::Utf8);
    QVERIFY(import::isValidUtf8(quoted));
    QCOMPARE(QString::fromStdString(quoted), shown);
}

void TestImport::eightBitHeadersAreRecognised()
{
    // "Дата проведения" and "Шар номер k" in Windows-1251; "Numéro k" in Windows-1252.
    const QString russian = "Розыгрыш;Дата проведения;Лототрон" + QString(numberColumns("Шар номер ", ';'))
                            + "\n17;29.01.1997;Б;" + QString(kNumbers).replace(',', ';') + "\n";
    QByteArray cp1251;
    for (const QChar c : russian)
        cp1251 += c.unicode() >= 0x410 && c.unicode() <= 0x44F ? char(0xC0 + c.unicode() - 0x410) : char(c.unicode());
    DrawImport result = imported(cp1251);
    QVERIFY2(result.ok(), firstProblem(result));
    QCOMPARE(result.encoding, std::string("Windows-1251"));
    QCOMPARE(int(result.rows[0].record[6]), 7);

    result = imported("Date" + numberColumns("Num\xE9ro ") + "\n1997-01-29," + kNumbers + "\n");
    QVERIFY2(result.ok(), firstProblem(result));
    QCOMPARE(result.encoding, std::string("Windows-1252"));
    // A bad field of such a file is quoted in UTF-8.
    result = imported("Date;Numbers\n1997-01-29;\xC1\xD3\n");
    QVERIFY(!result.ok());
    QCOMPARE(result.problems.size(), std::size_t(1));
    QVERIFY(import::isValidUtf8(result.problems[0].reason));
}

QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
