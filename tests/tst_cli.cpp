// The companion program as a user runs it: a process with its own data folder.

#include "cli_fixture.h"
#include "fixtures.h"
#include "shell_fixture.h"

#include "archive/builtin_history.h"
#include "archive/calendar.h"
#include "shell/ids.h"
#include "statistics/probability.h"
#include "views/frequency_analyzer.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace vl;
using vl::test::readFile;
using vl::test::writeFile;

namespace {

using Run = vl::test::CliRun;

// The CSV line of draw d of the built-in history, as export writes it.
QByteArray exportLineOf(const QByteArray &csv, int d)
{
    return csv.split('\n').at(d + 1);
}

// P(chi-square_df >= x) for odd df by its closed form, independent of the program's series.
double upperTailOddDf(double x, int df)
{
    // This is the whole tail for one degree of freedom; the loop below adds one term for each two
    // degrees more.
    double sum = std::erfc(std::sqrt(x / 2));
    double term = std::sqrt(x / 2) * std::exp(-x / 2) / std::tgamma(1.5);
    // Term i is (x/2)^(i - 1/2) · e^(-x/2) / Γ(i + 1/2), and Γ(i + 3/2) = (i + 1/2) · Γ(i + 1/2)
    // gives the step to the next. For 79 degrees 39 terms are added, for 5 degrees 2. An even df
    // would be cut to the odd one below it by the integer division, so callers must pass odd
    // values.
    for (int i = 1; i <= (df - 1) / 2; ++i) {
        sum += term;
        term *= (x / 2) / (i + 0.5);
    }
    return sum;
}

} // namespace

// Most tests follow one pattern: put a store or an input file into the home, run the program as a
// process, then compare its exit code, its two output streams and the bytes of the store file. The
// tests depend on exit code 2 for a misused command line and 1 for a correct command that could
// not do its work.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void badImportsChangeNothing_data();
    void badImportsChangeNothing();
    void lenientLayouts_data();
    void lenientLayouts();
    void publishedLayouts_data();
    void publishedLayouts();
    void wholeHistoriesAsPublished_data();
    void wholeHistoriesAsPublished();
    void severalDrawsADayAsPublished_data();
    void severalDrawsADayAsPublished();
    void datesAndTimesOfDraws();
    void sampleDrawsAreNeverAddedTo();
    void replacedHistoryIsKeptAside();
    void roundTripOfBothCalendars();
    void gappedHistoryShowsTrueDates();
    void appendThenReplace();
    void exportImportRoundTrip();
    void reportJsonEqualsTheViews();
    void renderedMainWindow();
    void renderedViewEqualsTheWindow_data();
    void renderedViewEqualsTheWindow();
    void chiSquareAgainstAnIndependentComputation();
    void oddsRowsSumToOne();
    void usageErrors();
    void standardStreamsAsDash();
    void usageLinesNameTheCommand_data();
    void usageLinesNameTheCommand();
    void unknownOptionsKeepTheirDashes_data();
    void unknownOptionsKeepTheirDashes();
    void jsonOfStatsOddsAndCheck();
    void payTableAgainstTheOdds();
    void wordsOfTheMessages();
    void noQtWarningsWithoutARuntimeFolder();
    void chanceFiguresInTheReports();
    void conventionsOfTheCommandLine_data();
    void conventionsOfTheCommandLine();
    void numbersInTheCLocale();
    void completionOffersEveryOption();

private:
    // The tests write their files through filePath() and then pass the bare name, so the process
    // has to start inside the home folder.
    Run cli(const QStringList &arguments) { return m_home->run(arguments); }
    // A store of the user's own history to add to, ending on January 28, 1997.
    bool storeOwnHistory() { return vl::test::writeStore(storePath(), vl::test::ownHistory()); }
    // Copies a published sample into the home and hands back the bare name, so it can be passed
    // straight to cli() and messages that begin with the file name can be compared as written.
    // QFile::copy does not overwrite: a second call for the same file in one test keeps the first
    // copy.
    QString fixtureCopy(const QString &file)
    {
        QFile::copy(QStringLiteral(VL_SOURCE_DIR "/tests/data/results/") + file, m_home->filePath(file));
        return file;
    }
    QString storePath() const { return m_home->storePath(); }
    // Owns the folder and the environment of the processes started in it. A test may change that
    // environment freely, because the next test gets another home.
    std::unique_ptr<vl::test::CliHome> m_home;
};

void TestCli::init()
{
    // Qt Test calls init() before each test function and also before each data row, so a row
    // starts without a store file, and a store made by one row cannot influence the next.
    m_home = std::make_unique<vl::test::CliHome>();
}

// The rows are written as if January 29, 1997 were the next free day, which follows the user's
// history directly. The test itself stores a draw on that day and moves the rows one day on, so
// dates here and in the messages must stay in the range its replacements cover.
void TestCli::badImportsChangeNothing_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("message");
    const QByteArray next = "1997-01-29,";
    const QByteArray twenty = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n";
    const QByteArray nineteen = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19\n";
    QTest::newRow("19 numbers") << next + nineteen << ":1: 19 numbers where a draw has exactly 20";
    // The extra 21 differs from 1 to 20 and is in range, so the count is the only thing wrong with
    // the line.
    QTest::newRow("21 numbers") << next + "21," + twenty << ":1: 21 numbers where a draw has exactly 20";
    QTest::newRow("21 numbers under a header")
        << "date,n1,n2,n3,n4,n5,n6,n7,n8,n9,n10,n11,n12,n13,n14,n15,n16,n17,n18,n19,n20\n" + next + "80," + twenty
        << ":2: 21 numbers where a draw has exactly 20";
    QTest::newRow("21 in one field") << next + "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21\n"
                                     << ":1: 21 numbers where a draw has exactly 20";
    // The 1 stands in the place of the 2, so the line still has 20 numbers and only the repetition
    // can be reported.
    QTest::newRow("duplicate") << next + "1,1,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n"
                               << ":1: a number is there twice";
    QTest::newRow("out of range") << next + "81,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n"
                                  << ":1: 81 is out of range";
    QTest::newRow("zero") << next + "0,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n"
                          << ":1: 0 is out of range";
    QTest::newRow("not a number") << next + "x,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n"
                                  << ":1: \"x\" is not a number";
    // The length is given because a byte array made from plain text would end at the NUL. The 52
    // bytes run up to the final 20 and leave out the line feed, so this line also ends with the
    // file. The message has to show the NUL in a readable form.
    QTest::newRow("a NUL byte") << next + QByteArray("x\0y,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n", 52)
                                << ":1: \"x\\x00y\" is not a number";
    QTest::newRow("month 13") << "1997-13-01," + twenty << ":1: 1997-13-01 is not a date";
    QTest::newRow("February 30") << "1997-02-30," + twenty << ":1: 1997-02-30 is not a date";
    // The date exists in the calendar, so this takes the separate limit on dates of draw results,
    // with longer words than the rows above.
    QTest::newRow("far future") << "5000-01-01," + twenty << ":1: 5000-01-01 is not a date of draw results";
    // Dropping the first two characters, "1,", and putting 21 in front gives a second valid draw
    // with other numbers. They have to differ, because the same draw repeated on its day is taken
    // once and is no fault.
    QTest::newRow("two draws on a day") << next + twenty + next + "21," + twenty.mid(2)
                                        << ":1: the file has several draws on 1997-01-29 (lines 1 and 2)";
    QTest::newRow("before the first stored draw")
        << "1987-01-12," + twenty << ":1: 1987-01-12 is before the first stored draw (1992-11-08)";
    // Only the numbers of this row are used as they stand: the test puts the date of the draw it
    // stored itself in front of them.
    QTest::newRow("already stored, other numbers")
        << "1997-01-28," + twenty << ":1: 1997-01-28 is stored with other numbers";
    // A file without a single line still gets a message with a line number, so all the messages
    // have the same form.
    QTest::newRow("empty file") << QByteArray() << ":1: the file holds no draws";
    QTest::newRow("header only") << QByteArray(
        "date,n1,n2,n3,n4,n5,n6,n7,n8,n9,n10,n11,n12,n13,n14,n15,n16,n17,n18,n19,n20\n")
                                 << ":1: the file holds no draws";
    QTest::newRow("bad line among good ones")
        << next + twenty + "1997-01-30,1,2,3\n1997-01-31," + twenty << ":2: 3 numbers where";
    QTest::newRow("unreadable date among good ones")
        << next + twenty + "someday," + twenty + "1997-01-31," + twenty << ":2: \"someday\" is not a date";
    // The 5000 digits pass the limit of 4096 characters, which has to be reported before the text
    // is judged as numbers.
    QTest::newRow("a line too long") << next + QByteArray(5000, '1') + "\n"
                                     << ":1: the line is longer than 4096 characters";
}

// Each row must fail with its own message, exactly once, and leave the store as it was byte for
// byte. The store is written first and extended by a real import, so the comparison covers a file
// the program itself has saved.
void TestCli::badImportsChangeNothing()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, message);
    // A store to keep: the user's history plus one draw.
    QVERIFY(storeOwnHistory());
    QVERIFY(writeFile(m_home->filePath("first.csv"),
                      "1997-01-29,2,4,6,8,10,12,14,16,18,20,22,24,26,28,30,32,34,36,38,40\n"));
    // This import has to succeed: the shifted dates below count on January 29 being taken.
    QCOMPARE(cli({"import", "first.csv"}).exitCode, 0);
    const QByteArray before = readFile(storePath());
    // A draw takes 20 bytes, and the 1538 draws of the user's history plus the one just added make
    // 1539.
    QCOMPARE(before.size(), 20 * (183 + 1539) + 16);
    // The same CSV lines, moved one day on, so that they follow the stored draws.
    QByteArray shifted = csv;
    // The latest date is replaced first. In the opposite order the 29th would become the 30th,
    // then the 31st, then February 1, and all lines would land on one day.
    shifted.replace("1997-01-31", "1997-02-01").replace("1997-01-30", "1997-01-31").replace("1997-01-29", "1997-01-30");
    // Cutting the first 11 characters removes the date and its comma. The 29th was stored above
    // with the even numbers 2 to 40, so the row's 1 to 20 on that day are a real conflict.
    if (QByteArray(QTest::currentDataTag()).startsWith("already stored"))
        shifted = "1997-01-29," + csv.mid(11);
    QVERIFY(writeFile(m_home->filePath("bad.csv"), shifted));
    const Run run = cli({"import", "bad.csv"});
    QCOMPARE(run.exitCode, 1);
    QString expected = message;
    // The expected message gets the same shift as the file, again with the later date first. Dates
    // outside January 29 and 30, such as the first stored day 1992-11-08, stay as they are.
    expected.replace("1997-01-30", "1997-01-31").replace("1997-01-29", "1997-01-30");
    if (QByteArray(QTest::currentDataTag()).startsWith("already stored"))
        expected = ":1: 1997-01-29 is stored with other numbers";
    QVERIFY2(run.err.contains(expected.toUtf8()), run.err.constData());
    // One fault, one message: the lines after it are judged on their own.
    const int messages = int(run.err.count("bad.csv:"));
    // The name with its colon starts a message, so counting it counts the messages. The row with
    // two draws on a day must also give one, although it names both lines.
    QVERIFY2(messages == 1, run.err.constData());
    QVERIFY(run.err.contains("nothing was imported"));
    // Comparing bytes also catches a store that was rewritten with the same draws in another form.
    QCOMPARE(readFile(storePath()), before);
}

// Each file holds one and the same draw in a different dress, so the test can expect one export
// line for all of them.
void TestCli::lenientLayouts_data()
{
    QTest::addColumn<QByteArray>("csv");
    // The numbers start 3, 1, 2 so that the export shows they were sorted on the way in.
    const QByteArray numbers = "3,1,2,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20";
    QTest::newRow("CRLF line ends") << "1997-01-29," + numbers + "\r\n";
    // The literal is split after the mark because a hexadecimal escape takes all hexadecimal
    // digits that follow: the 1997 would otherwise be read as part of \xBF.
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF"
                                        "1997-01-29,"
                                            + numbers + "\n";
    QTest::newRow("trailing blanks") << "1997-01-29, " + numbers + "  \n\n";
    // The 29 can only be a day, so the order of month and day needs no option. The line also ends
    // without a line feed.
    QTest::newRow("US date") << "01/29/1997," + numbers;
    // The draw number and the bonus must stay out of the count: adding either 1 or 7 would make 21
    // numbers, one of them there twice.
    QTest::newRow("one field of blank-separated numbers")
        << QByteArray("Draw Date,Draw Number,Winning Numbers,Bonus\n01/29/1997,1,03 01 02 04 05 06 07 08 09 10 11 12 "
                      "13 14 15 16 17 18 19 20,7\n");
}

void TestCli::lenientLayouts()
{
    QFETCH(QByteArray, csv);
    QVERIFY(storeOwnHistory());
    QVERIFY(writeFile(m_home->filePath("good.csv"), csv));
    const Run run = cli({"import", "good.csv"});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QByteArray exported = cli({"export"}).out;
    // The user's history fills draws 0 to 1537, so the added draw is number 1538.
    QCOMPARE(exportLineOf(exported, 1538), QByteArray("1997-01-29,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20"));
}

void TestCli::publishedLayouts_data()
{
    // Files in the shapes results sites publish (tests/data/results), added as published to a
    // history of the user's; the new draws as export then writes them.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("said");
    // Rows that expect a refusal leave this empty, since the test then compares the store instead
    // of the export.
    QTest::addColumn<QByteArrayList>("exported"); // the export's last lines
    const QByteArray a = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20";
    const QByteArray b = "21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40";
    const QByteArray c = "41,42,43,44,45,46,47,48,49,50,51,52,53,54,55,56,57,58,59,60";
    const QByteArrayList two{"1997-01-29," + a, "1997-01-30," + b};
    // The file runs from the newest draw to the oldest, while the export has to list the oldest
    // first.
    QTest::newRow("';', Nr1..Nr20, DD.MM.YYYY, newest first, BOM and CRLF")
        << "semicolon-newest-first.csv" << QStringList() << 0 << QByteArray("draws read: 3 (1997-01-29 to 1997-01-31)")
        << QByteArrayList{"1997-01-29," + a, "1997-01-30," + b, "1997-01-31," + c};
    QTest::newRow("tab, Draw Date and Number 1.., YYYY/MM/DD")
        << "tab-draw-date.tsv" << QStringList() << 0 << QByteArray("added: 2 draws; the history holds 1540 draws")
        << two;
    QTest::newRow("'|', extra columns, YYYY.MM.DD.")
        << "pipe-extra-columns.txt" << QStringList() << 0 << QByteArray("added: 2 draws; the history holds 1540 draws")
        << two;
    QTest::newRow("blanks, zero-padded numbers")
        << "blanks.txt" << QStringList() << 0 << QByteArray("added: 2 draws; the history holds 1540 draws") << two;
    QTest::newRow("quoted, Winning Numbers in one field, MM/DD/YYYY with a time")
        << "quoted-winning-numbers.csv" << QStringList() << 0
        << QByteArray("added: 2 draws; the history holds 1540 draws") << two;
    QTest::newRow("DD/MM/YYYY told by a day above 12")
        << "day-first-slashes.csv" << QStringList() << 0 << QByteArray("added: 2 draws; the history holds 1540 draws")
        << two;
    // With no day above 12 in the file both readings are possible, so the program must refuse and
    // name the option instead of choosing one.
    QTest::newRow("slash dates nothing decides") << "ambiguous-slashes.csv" << QStringList() << 1
                                                 << QByteArray("say which with --date-format") << QByteArrayList();
    // The days without a draw are counted from the last stored one: between January 28 and
    // February 3 lie January 29, 30 and 31 and February 1 and 2, five days.
    QTest::newRow("slash dates, --date-format MM/DD/YYYY")
        << "ambiguous-slashes.csv" << QStringList{"--date-format", "MM/DD/YYYY"} << 0
        << QByteArray("draws read: 3 (1997-02-03 to 1997-02-05)\ndays without a draw: 5 (1997-01-29, 1997-01-30, "
                      "1997-01-31, 1997-02-01, 1997-02-02)\n")
        << QByteArrayList{"1997-02-03," + a, "1997-02-04," + b, "1997-02-05," + c};
    // January 29 to December 25 are 331 days, and three of them have a draw, which leaves 328. The
    // message lists the first five days and then dots.
    QTest::newRow("gaps and a draw on December 25")
        << "gaps-and-christmas.csv" << QStringList() << 0
        << QByteArray("days without a draw: 328 (1997-01-29, 1997-01-31, 1997-02-01, 1997-02-03, 1997-02-04, ...)")
        << QByteArrayList{"1997-01-30," + a, "1997-02-02," + b, "1997-12-25," + c};
    QTest::newRow("weekly rows without dates")
        << "weekly-without-dates.csv" << QStringList() << 1
        << QByteArray("weekly-without-dates.csv:3: the line has no date") << QByteArrayList();
    // The same file that is refused above goes in with its undated lines left out, so the dated
    // draws on either side must keep their own dates.
    QTest::newRow("weekly rows without dates, --skip-bad")
        << "weekly-without-dates.csv" << QStringList{"--skip-bad"} << 0 << QByteArray("lines skipped: 2")
        << QByteArrayList{"1997-01-29," + a, "1997-02-05," + c};
}

// A row that succeeds is checked through the export, a row that is refused through the bytes of
// the store. The summary and the faults are both looked for in the error stream.
void TestCli::publishedLayouts()
{
    QFETCH(QString, file);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, said);
    QFETCH(QByteArrayList, exported);
    QVERIFY(storeOwnHistory());
    const QByteArray stored = readFile(storePath());
    const Run run = cli(QStringList{"import"} + options + QStringList{fixtureCopy(file)});
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(said), run.err.constData());
    if (exitCode != 0) {
        QCOMPARE(readFile(storePath()), stored);
        return;
    }
    QByteArrayList lines = cli({"export"}).out.trimmed().split('\n');
    // The trailing line feed was trimmed, so the last element is the last draw and not an empty
    // text.
    QCOMPARE(lines.mid(lines.size() - exported.size()), exported);
    // The line just before the new ones must be the last of the user's own, which shows that no
    // further draw slipped in between.
    QCOMPARE(lines.at(lines.size() - exported.size() - 1).left(10), QByteArray("1997-01-28")); // the user's ones before
}

// The expected text also decides nothing about success: the test tells accepted files from refused
// ones by the summary line the program prints.
void TestCli::wholeHistoriesAsPublished_data()
{
    // Whole histories as lotteries publish them, loaded in place of the built-in sample draws
    // with one command; each holds the draws of history-200.csv. Other games are refused for
    // their real reason, and nothing changes.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("said");
    // The reference itself is the first row: if its own layout did not come back unchanged, the
    // comparisons of the other rows would mean little.
    QTest::newRow("the export's layout") << "history-200.csv"
                                         << QByteArray("draws read: 200 (2024-03-01 to 2024-09-16)");
    // A draw that comes again with the same numbers on its day is taken once and only mentioned,
    // unlike two draws with different numbers, which stop an import.
    QTest::newRow("runs newest and oldest first, rows repeated")
        << "runs-in-no-order.csv"
        << QByteArray("rows sorted by date: the file has them in no date order\n"
                      "rows repeated: 3 (the same draw again on its day, taken once)\n");
    QTest::newRow("a header in Chinese, the numbers in one field")
        << "chinese-header.csv" << QByteArray("lines skipped: 0");
    QTest::newRow("Russian in Windows-1251, drum, set and 35 prize columns")
        << "russian-windows-1251.csv" << QByteArray("encoding: Windows-1251 (the file is not in UTF-8)");
    QTest::newRow("its tab-separated twin in UTF-8, with empty cells")
        << "russian-utf8.tsv" << QByteArray("lines skipped: 0");
    QTest::newRow("a time of day in its own field") << "time-in-its-own-field.csv" << QByteArray("lines skipped: 0");
    QTest::newRow("UTF-16") << "utf-16.tsv" << QByteArray("encoding: UTF-16");
    // One draw of 20 from 80 misses 71 to 80 altogether with a chance of about 0.046,
    // C(60,10)/C(80,10). Forty such draws in a row therefore point to another game and not to
    // luck, and the message can say so.
    QTest::newRow("20 out of 70") << "twenty-of-seventy.csv"
                                  << QByteArray(
                                         "twenty-of-seventy.csv:2: no number above 70 in 40 draws: this looks like a "
                                         "game of 20 numbers out of 70, and this program analyses 20 out of 80\n");
    QTest::newRow("twice a day, 20 out of 70, a header in Greek")
        << "twice-a-day-twenty-of-seventy.txt" << QByteArray(":2: no number above 70 in 40 draws");
    // Without a date column the program quotes the first row as it read it, so the user can see
    // how the fields were split.
    QTest::newRow("no dates") << "no-dates.csv"
                              << QByteArray(
                                     "no-dates.csv:1: no column holds a date in most rows (the first row, read as "
                                     "data, has the fields \"0, 2025269,");
}

void TestCli::wholeHistoriesAsPublished()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, said);
    // The home is new, so the program starts from the built-in sample draws and a file can only
    // come in with --replace.
    const Run run = cli({"import", "--replace", fixtureCopy(file)});
    QVERIFY2(run.err.contains(said), run.err.constData());
    // A refused file has no summary of 200 draws, and that alone sends it here. Nothing was stored
    // before, so no store file may exist afterwards.
    if (!run.err.contains("draws read: 200")) {
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.endsWith("vl-cli: nothing was imported\n"));
        QVERIFY(!QFile::exists(storePath()));
        return;
    }
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.endsWith("replaced: the history holds 200 draws instead of the 1538 built-in sample draws\n"),
             run.err.constData());
    // All accepted layouts are held against one file byte for byte, so a wrong column, order or
    // encoding in any of them shows up.
    QCOMPARE(cli({"export"}).out, readFile(QStringLiteral(VL_SOURCE_DIR "/tests/data/results/history-200.csv")));
}

void TestCli::severalDrawsADayAsPublished_data()
{
    // Games drawn several times a day, in the three shapes their results are published in,
    // loaded with one command; the export gives back the same store, byte for byte.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("said");
    // Only the beginning of each line is compared, so a row may give a whole draw or just its
    // date, time and number. An empty text marks a file that must be refused.
    QTest::addColumn<QByteArray>("first"); // the first and last lines of the export
    QTest::addColumn<QByteArray>("last");
    // Draws 4846 and 4847 stand between January 11 and 13 but carry a date in February, where
    // draws 4908 and 4909 stand in their place. Both sides of such a clash are reported, each with
    // its neighbours' dates, so the reader can tell which one is out of order.
    QTest::newRow("twice a day, two slips") << "twice-a-day.csv" << QStringList()
                                            << QByteArray("twice-a-day.csv:115: another draw has the same date and "
                                                          "time 2010-02-12 14:00 (line 177); draw 4846 is dated "
                                                          "2010-02-12, between draws dated 2010-01-11 and 2010-01-13\n"
                                                          "twice-a-day.csv:116: another draw has the same date and "
                                                          "time 2010-02-12 22:00 (line 178); draw 4847 is dated "
                                                          "2010-02-12, between draws dated 2010-01-11 and 2010-01-13\n"
                                                          "twice-a-day.csv:177: another draw has the same date and "
                                                          "time 2010-02-12 14:00 (line 115); draw 4908 is dated "
                                                          "2010-02-12, between draws dated 2010-02-11 and 2010-02-13\n")
                                            << QByteArray() << QByteArray();
    // Draws 4732 to 5003 are 272, and both sides of the two clashes go, four lines, which leaves
    // 268.
    QTest::newRow("twice a day, the slips left out")
        << "twice-a-day.csv" << QStringList{"--skip-bad"}
        << QByteArray("draws read: 268 (2009-10-01 22:00 to 2010-03-31 22:00)\n")
        << QByteArray("2009-10-01,22:00,4732,1,4,13,16,21,32,34,36,37,40,52,61,62,68,71,72,74,75,76,79")
        << QByteArray("2010-03-31,22:00,5003,");
    // The count agrees with the draw numbers: 3104420 to 3104795 are 376 draws.
    QTest::newRow("every five minutes, quoted, the time after the date")
        << "every-five-minutes.csv" << QStringList()
        << QByteArray("draws read: 376 (2026-11-30 04:00 to 2026-12-01 13:15)\n")
        << QByteArray("2026-11-30,04:00,3104420,1,5,6,7,10,12,15,18,27,28,30,33,34,43,48,50,57,74,75,77")
        << QByteArray("2026-12-01,13:15,3104795,");
    // From 21:00 to 17:45 the next day are 1245 minutes, or 249 steps of five, which makes 250
    // draws. The export writes the times on the 24-hour clock and puts the oldest draw first.
    QTest::newRow("every five minutes, 12-hour times, newest first")
        << "lottery-issue-newest-first.csv" << QStringList()
        << QByteArray("draws read: 250 (2026-11-30 21:00 to 2026-12-01 17:45)\n")
        << QByteArray("2026-11-30,21:00,1130084,")
        << QByteArray("2026-12-01,17:45,1130333,1,6,11,13,17,18,28,36,39,43,56,58,61,71,73,75,77,78,79,80");
}

// After the checks of the export, the exported text is imported again and the two stores are
// compared, so the time and the draw number have to survive along with the numbers.
void TestCli::severalDrawsADayAsPublished()
{
    QFETCH(QString, file);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, said);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, last);
    const Run run = cli(QStringList{"import", "--replace"} + options + QStringList{fixtureCopy(file)});
    QVERIFY2(run.err.contains(said), run.err.constData());
    if (first.isEmpty()) {
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!QFile::exists(storePath()));
        return;
    }
    QCOMPARE(run.exitCode, 0);
    const QByteArray exported = cli({"export"}).out;
    const QByteArrayList lines = exported.trimmed().split('\n');
    // The header has a time and a draw column here, which the layout of a history with one draw a
    // day does not have.
    QCOMPARE(lines.first(),
             QByteArray("date,time,draw,n1,n2,n3,n4,n5,n6,n7,n8,n9,n10,n11,n12,n13,n14,n15,n16,n17,n18,n19,n20"));
    QVERIFY2(lines.at(1).startsWith(first), lines.at(1).constData());
    QVERIFY2(lines.last().startsWith(last), lines.last().constData());
    const QByteArray stored = readFile(storePath());
    QVERIFY(writeFile(m_home->filePath("export.csv"), exported));
    QCOMPARE(cli({"import", "--replace", m_home->filePath("export.csv")}).exitCode, 0);
    // The store was read before the second import; equal bytes show that the CSV carries all that
    // the store keeps.
    QCOMPARE(readFile(storePath()), stored);
}

// A date and time on the command line picks one draw of a day; a date alone, the day's last,
// and the calendar report lists the whole day.
void TestCli::datesAndTimesOfDraws()
{
    QVERIFY(cli({"import", "--replace", "--skip-bad", fixtureCopy("twice-a-day.csv")}).exitCode == 0);
    const Run day = cli({"report", "calendar", "--date", "2010-02-11"});
    QCOMPARE(day.exitCode, 0);
    // Only the final line feed is cut. Trimming would also remove the two blanks that start the
    // first line, where the mark of the chosen draw would stand.
    const QByteArrayList lines = day.out.chopped(1).split('\n');
    QCOMPARE(lines.size(), 2);
    // The 11th at 14:00 is draw 4906, the 175th from draw 4732; without the two misdated draws of
    // January it is the 173rd.
    QVERIFY2(lines[0].startsWith("  Thursday February 11, 2010, 14:00 (173 Draws): "), lines[0].constData());
    // A date alone chooses the day's last draw, so the star stands at 22:00.
    QVERIFY2(lines[1].startsWith("* Thursday February 11, 2010, 22:00 (174 Draws): "), lines[1].constData());
    QVERIFY(cli({"report", "calendar", "--date", "2010-02-11T14:00"})
                .out.startsWith("* Thursday February 11, 2010, 14:00"));
    const Run noSuchTime = cli({"report", "calendar", "--date", "2010-02-11 15:00"});
    // A time at which nothing was drawn is a wrong argument, not an empty answer, hence exit code
    // 2.
    QCOMPARE(noSuchTime.exitCode, 2);
    QVERIFY2(noSuchTime.err.contains("2010-02-11 15:00 is not the date and time of a stored draw"),
             noSuchTime.err.constData());
    // 22:00 of the 11th and 14:00 of the 13th: the 12th lost both its draws to the slips.
    const QJsonObject range =
        QJsonDocument::fromJson(cli({"stats", "--json", "--from", "2010-02-11T14:01", "--to", "2010-02-13T14:00"}).out)
            .object();
    // Starting at 14:01 leaves out the 14:00 draw of the 11th, and the end of the range is
    // included.
    QCOMPARE(range.value("draws").toInt(), 2);
    // 24:00 is no time of day and must not be read as midnight of the next day.
    QCOMPARE(cli({"stats", "--from", "2010-02-11T24:00"}).exitCode, 2);
}

// On a fresh install the store holds the built-in sample draws: a file is never added after
// them, and --replace is named.
void TestCli::sampleDrawsAreNeverAddedTo()
{
    const Run run = cli({"import", fixtureCopy("semicolon-newest-first.csv")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith("semicolon-newest-first.csv: the store holds the built-in sample draws, which are not "
                                "real results, and a file is never added after them: import a whole history of your "
                                "own with --replace, which takes their place\n"),
             run.err.constData());
    // A refused import on a new home must not leave a store file behind, not even one with the
    // sample draws.
    QVERIFY(!QFile::exists(storePath()));
    // Nor after the sample with a draw the user entered since.
    DrawArchive sample = builtinHistory();
    // With one draw entered by hand the history is no longer equal to the built-in one and exists
    // as a file, yet it must still be recognised as resting on the sample.
    QVERIFY(sample.addDraw(vl::test::run20(3)));
    QVERIFY(vl::test::writeStore(storePath(), sample));
    const QByteArray stored = readFile(storePath());
    QCOMPARE(cli({"import", fixtureCopy("gaps-and-christmas.csv")}).exitCode, 1);
    QCOMPARE(readFile(storePath()), stored);
}

// A replacement never loses the history it replaces: the file is kept beside the store, as it
// was, and named; a dry run changes no file, not even a damaged store.
void TestCli::replacedHistoryIsKeptAside()
{
    QVERIFY(storeOwnHistory());
    const QByteArray own = readFile(storePath());
    const QString folder = QFileInfo(storePath()).absolutePath();
    // The dry run goes first, while the store is intact, so the folder can be checked before any
    // import has written to it.
    QCOMPARE(cli({"import", "--replace", "--dry-run", fixtureCopy("history-200.csv")}).exitCode, 0);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"draws.vla"})); // not even the lock
    const Run run = cli({"import", "--replace", "history-200.csv"});
    QCOMPARE(run.exitCode, 0);
    // Exactly one file may be set aside by one replacement, and its name ends in eight digits, a
    // dash and six digits.
    const QStringList aside = QDir(folder).entryList({"draws.vla.replaced-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QVERIFY(QRegularExpression("^draws\\.vla\\.replaced-\\d{8}-\\d{6}$").match(aside.first()).hasMatch());
    QCOMPARE(readFile(folder + '/' + aside.first()), own);
    // The message gives the full path in the encoding of file names, so the expected text goes
    // through encodeName as well. It ends the output, after the other lines of the summary.
    QVERIFY2(run.err.endsWith("replaced: the history holds 200 draws instead of 1538; those are kept as "
                              + QFile::encodeName(folder + '/' + aside.first()) + '\n'),
             run.err.constData());
    // What was set aside is a store like any other: it loads back.
    QVERIFY(QFile::copy(folder + '/' + aside.first(), m_home->filePath("kept.vla")));
    // The kept file is read by the store's own reader and compared draw by draw with the history
    // written at the start, not just as bytes.
    const Result<DrawStore::Stored> kept = DrawStore(m_home->filePath("kept.vla")).read();
    QCOMPARE(test::storeOutcome(kept), "draws");
    QCOMPARE(kept->archive, std::optional(vl::test::ownHistory()));

    // Seven bytes cannot hold the header, so the store counts as damaged. The dry run still
    // succeeds and speaks of what an import would do, but the bytes stay and no file named damaged
    // may appear.
    QVERIFY(writeFile(storePath(), "damaged"));
    const Run dry = cli({"import", "--replace", "--dry-run", "history-200.csv"});
    QCOMPARE(dry.exitCode, 0);
    QVERIFY2(dry.err.contains("is damaged (the file is too short to hold a header); an import would keep it aside"),
             dry.err.constData());
    QCOMPARE(readFile(storePath()), QByteArray("damaged"));
    QCOMPARE(QDir(folder).entryList({"draws.vla.damaged-*"}, QDir::Files), QStringList());
}

// Export, then import --replace of it, gives back the store byte for byte, for the default
// calendar and for a table of dates.
void TestCli::roundTripOfBothCalendars()
{
    // The empty name stands for a single draw on the next day, after which the dates still follow
    // the default calendar. The other file has gaps, so its dates have to be kept one by one. Both
    // turns share one home, and the first line of the loop writes the store anew.
    for (const QString &file : {QString(), QStringLiteral("gaps-and-christmas.csv")}) {
        QVERIFY(storeOwnHistory());
        if (!file.isEmpty()) {
            QCOMPARE(cli({"import", fixtureCopy(file)}).exitCode, 0);
        } else {
            QVERIFY(writeFile(m_home->filePath("one.csv"),
                              "1997-01-29,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n"));
            QCOMPARE(cli({"import", "one.csv"}).exitCode, 0);
        }
        const QByteArray store = readFile(storePath());
        QCOMPARE(cli({"export", "all.csv"}).exitCode, 0);
        // With the store gone the program knows nothing of the old history, so whatever comes back
        // must come from the CSV.
        QVERIFY(QFile::remove(storePath()));
        const Run replaced = cli({"import", "--replace", "all.csv"});
        QVERIFY2(replaced.exitCode == 0, replaced.err.constData());
        QCOMPARE(readFile(storePath()), store);
    }
}

// A history with gaps: the calendar panel, the captions and the Trend Graph show the dates of
// the file, and the draws are found by them.
void TestCli::gappedHistoryShowsTrueDates()
{
    QVERIFY(storeOwnHistory());
    QCOMPARE(cli({"import", fixtureCopy("gaps-and-christmas.csv")}).exitCode, 0);
    const QJsonObject christmas =
        QJsonDocument::fromJson(cli({"report", "calendar", "--date", "1997-12-25", "--json"}).out).object();
    // The three added draws are numbers 1538, 1539 and 1540, counted from 0, while the caption
    // counts 1541 draws.
    QCOMPARE(christmas["draw"].toInt(), 1540);
    QCOMPARE(christmas["caption"].toString(), QStringLiteral("Thursday December 25, 1997    (1541 Draws)"));
    QCOMPARE(christmas["numbers"].toArray().first().toInt(), 41);
    QCOMPARE(cli({"report", "calendar", "--date", "1997-02-01"}).exitCode, 2); // no draw that day
    const QJsonObject trend =
        QJsonDocument::fromJson(cli({"report", "trend", "--date", "1997-01-28", "--json"}).out).object();
    // Counting one day per draw from January 28 would end on January 31; the dates of the file put
    // the last draw on December 25.
    QCOMPARE(trend["to"].toString(), QStringLiteral("Thursday  December 25, 1997"));
    const Run stats = cli({"stats", "--from", "1997-01-29", "--to", "1997-12-24"});
    // Neither end of the range is a day with a draw. The output names the first and last draws
    // that fall inside it, not the days asked for.
    QVERIFY2(stats.out.contains("draws 2 (1997-01-30 to 1997-02-02)"), stats.out.constData());
}

// Covers both ways into an existing store: adding draws behind it, then replacing it by a shorter
// history, which must not keep anything of the longer one.
void TestCli::appendThenReplace()
{
    QVERIFY(storeOwnHistory());
    QVERIFY(writeFile(m_home->filePath("two.csv"),
                      "1997-01-29,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n"
                      "1997-01-30,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40\n"));
    QCOMPARE(cli({"import", "two.csv"}).exitCode, 0);
    // Two draws were added to 1538, which makes 1540 records of 20 bytes.
    QCOMPARE(readFile(storePath()).size(), 20 * (183 + 1540) + 16);
    // A replacement must start on the first day.
    QCOMPARE(cli({"import", "--replace", "two.csv"}).exitCode, 1);
    // The refused replacement must leave the size as the earlier import made it.
    QCOMPARE(readFile(storePath()).size(), 20 * (183 + 1540) + 16);
    QByteArray shorter = cli({"export"}).out;
    // Each line begins with its date, so cutting at the date leaves whole lines and a final line
    // feed, which the comparison with the new export at the end needs.
    shorter.truncate(shorter.indexOf("1995-01-01"));
    QVERIFY(writeFile(m_home->filePath("shorter.csv"), shorter));
    const Run replaced = cli({"import", "--replace", "shorter.csv"});
    QCOMPARE(replaced.exitCode, 0);
    // The default calendar's December 25ths are no days without a draw.
    QVERIFY2(replaced.err.contains("\ndays without a draw: 0\n"), replaced.err.constData());
    QCOMPARE(cli({"export"}).out, shorter);
}

void TestCli::exportImportRoundTrip()
{
    QVERIFY(storeOwnHistory());
    QVERIFY(writeFile(m_home->filePath("one.csv"), "1997-01-29,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n"));
    QCOMPARE(cli({"import", "one.csv"}).exitCode, 0);
    const QByteArray store = readFile(storePath());
    QCOMPARE(cli({"export", "all.csv"}).exitCode, 0);
    // The import below has to rebuild the store from the exported file alone.
    QVERIFY(QFile::remove(storePath()));
    QCOMPARE(cli({"import", "--replace", "all.csv"}).exitCode, 0);
    QCOMPARE(readFile(storePath()), store);
    // The export to standard output must equal the one written to a file, so both ways out give
    // the same text.
    QCOMPARE(cli({"export"}).out, readFile(m_home->filePath("all.csv")));
}

// The analyses are computed in this process and compared with what the program prints, so the
// reports cannot drift away from the windows. The home has no store, which makes the program use
// the same built-in history as the buffer here.
void TestCli::reportJsonEqualsTheViews()
{
    EntryBuffer buffer;
    LoadEntryBuffer(builtinHistory(), buffer);
    for (int period = 1; period <= 5; ++period) {
        const Run run = cli({"report", "frequency", "--period", QString::number(period), "--json"});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();
        const FrequencyAnalysis a = analyseFrequency(buffer, period);
        QCOMPARE(json["high"].toInt(), a.high);
        QCOMPARE(json["low"].toInt(), a.low);
        QCOMPARE(json["step"].toInt(), int(a.scale.pixelsPerCount));
        const QJsonArray counts = json["counts"].toArray();
        QCOMPARE(counts.size(), 80);
        // The JSON array starts at index 0 while the counts are indexed by the number itself, 1 to
        // 80, hence the shift by one.
        for (int n = 1; n <= 80; ++n)
            QCOMPARE(counts[n - 1].toInt(), a.count[n]);
    }
    // These fixed values hold the default period in place. From 34 to 61 are 27 counts, at 12
    // pixels each 324 pixels.
    const QJsonObject first = QJsonDocument::fromJson(cli({"report", "frequency", "--json"}).out).object();
    QCOMPARE(first["high"].toInt(), 61);
    QCOMPARE(first["low"].toInt(), 34);
    QCOMPARE(first["step"].toInt(), 12);
    const QJsonObject calendar =
        QJsonDocument::fromJson(cli({"report", "calendar", "--draw", "0", "--json"}).out).object();
    QCOMPARE(calendar["caption"].toString(), QStringLiteral("Sunday November  8, 1992      (1 Draw)"));
    QCOMPARE(calendar["numbers"].toArray().first().toInt(), 5);
    const QJsonObject chart =
        QJsonDocument::fromJson(cli({"report", "chart", "--date", "1992-11-08", "--json"}).out).object();
    QCOMPARE(chart["scale"].toDouble(), 331.0);
    // The same options go to all these views, so each has to accept --number; the name in the
    // answer shows that the right view was reported.
    for (const char *view : {"regression", "conjunction", "overdue", "skipping", "trend", "patterns"}) {
        const Run run = cli({"report", view, "--number", "73", "--json"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QJsonDocument::fromJson(run.out).object()["view"].toString(), QString::fromLatin1(view));
    }
}

void TestCli::renderedMainWindow()
{
    QCOMPARE(cli({"render", "main", "--out", "main.png"}).exitCode, 0);
    const QImage image(m_home->filePath("main.png"));
    QCOMPARE(image.width(), 638);
    // The client area is 440 pixels high and the rest is the menu bar, whose height depends on the
    // font and style; so it is measured and only kept within a range.
    const int clientTop = image.height() - 440; // below the menu bar
    QVERIFY(clientTop > 10 && clientTop < 40);
    const QImage title(QStringLiteral(VL_SOURCE_DIR "/resources/BITMAP_1.png"));
    // The title picture is drawn unscaled with its corner at (192, 60) of the client area, so a
    // pixel of the picture must be found at that offset. The three points lie at the corner,
    // inside and far to the lower right.
    for (const QPoint p : {QPoint(0, 0), QPoint(100, 50), QPoint(255, 135)})
        QCOMPARE(image.pixel(QPoint(192, 60 + clientTop) + p), title.pixel(p));
}

void TestCli::renderedViewEqualsTheWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<ButtonId>>("clicks"); // from the main window
    // The arguments and the clicks must lead to the same state: period 3 is chosen by option on
    // one side and by button on the other.
    QTest::newRow("Frequency Analyzer, 6 Weeks")
        << QStringList{"frequency", "--period", "3"} << QList<ButtonId>{button::kFrequencyAnalyses, button::period(3)};
    QTest::newRow("the entry selector on the new-draw slot")
        << QStringList{"entry-select", "--draw", "new"} << QList<ButtonId>{button::kEnterData, button::kDrawAhead};
}

// One picture comes from the separate process and one from a window opened here by clicks, and
// they must agree in each pixel.
void TestCli::renderedViewEqualsTheWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<ButtonId>, clicks);
    QCOMPARE(cli(QStringList{"render"} + arguments + QStringList{"--out", "view.png"}).exitCode, 0);
    test::ShellFixture run;
    for (const ButtonId id : clicks)
        run.click(id);
    QWidget &window = run.top();
    // The size has to be settled before the window is grabbed, or the picture would show an
    // unfinished layout.
    window.adjustSize();
    // Images in different formats compare unequal even with the same colours, and a loaded PNG
    // need not have the format of a grabbed window, so both are converted first.
    QCOMPARE(QImage(m_home->filePath("view.png")).convertToFormat(QImage::Format_RGB32),
             window.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

void TestCli::chiSquareAgainstAnIndependentComputation()
{
    // The degrees of freedom here are odd because the closed form only covers those.
    for (const auto &[x, df] : {std::pair{79.0, 79}, std::pair{64.179, 79}, std::pair{120.5, 79}, std::pair{3.2, 5}}) {
        QVERIFY2(std::fabs(chiSquareUpperTail(x, df) - upperTailOddDf(x, df)) < 1e-9, qPrintable(QString::number(x)));
    }
    // For two degrees of freedom the tail is simply e^(-x/2), so an even case is covered too: x =
    // 6 gives e^(-3).
    QVERIFY(std::fabs(chiSquareUpperTail(6.0, 2) - std::exp(-3.0)) < 1e-12);
    // A small table: 8 draws of which every number came twice but 1 (4 times) and 2 (0).
    ByNumber<int> count{};
    // The counts must add up to 8 draws of 20, or 160. The 4 and the 0 balance each other, so the
    // mean stays 2.
    count.fill(2);
    count[1] = 4;
    count[2] = 0;
    const UniformityTest t = testUniformity(count, 8);
    // One count has the variance 8 · 1/4 · 3/4 = 1.5, and 80/79 allows for the fixed sum of the
    // counts, which gives about 1.519. The squared deviations are 4 + 4 = 8, so the statistic is
    // about 5.267, while Pearson's plain form divides by the expected 2 and gives 4.
    const double c = 8 * 0.25 * 0.75 * 80 / 79;
    QVERIFY(std::fabs(t.statistic - 8 / c) < 1e-12);
    QVERIFY(std::fabs(t.pearson - 4.0) < 1e-12);
    QVERIFY(std::fabs(t.pValue - upperTailOddDf(8 / c, 79)) < 1e-9);
    QCOMPARE(t.mostDrawn, 1);
    QCOMPARE(t.leastDrawn, 2);
    const Run run = cli({"stats"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.contains("79 degrees of freedom"));
}

void TestCli::oddsRowsSumToOne()
{
    // For each ticket size the possible numbers of hits, 0 to k, exclude each other and cover all
    // cases, so their chances must add up to 1.
    for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20}) {
        double sum = 0;
        for (int m = 0; m <= k; ++m)
            sum += matchProbability(k, m);
        QVERIFY2(std::fabs(sum - 1) < 1e-12, qPrintable(QString::number(k)));
    }
    QVERIFY(std::fabs(matchProbability(1, 1) - 0.25) < 1e-14);
    // All ten of ten is C(20,10)/C(80,10), about 1.122 in ten million, so the table needs enough
    // decimals to show it.
    QVERIFY(cli({"odds"}).out.contains(" 10 10  0.0000001122"));
}

void TestCli::usageErrors()
{
    QCOMPARE(cli({}).exitCode, 2);
    QCOMPARE(cli({"frobnicate"}).exitCode, 2);
    QCOMPARE(cli({"report", "nowhere"}).exitCode, 2);
    QCOMPARE(cli({"report", "frequency", "--period", "9"}).exitCode, 2);
    QCOMPARE(cli({"import"}).exitCode, 2);
    // The command line itself is right here and only the file is absent, so the code is 1 and not
    // 2.
    QCOMPARE(cli({"import", "no-such-file.csv"}).exitCode, 1);
    // A ticket with a number twice is a wrong argument, so it counts as misuse.
    QCOMPARE(cli({"check", "1,1"}).exitCode, 2);
    const Run help = cli({"--help"});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.contains("import FILE"));
    QCOMPARE(cli({"--version"}).exitCode, 0);
}

void TestCli::standardStreamsAsDash()
{
    QVERIFY(storeOwnHistory());
    QVERIFY(writeFile(m_home->filePath("one.csv"), "1997-01-29,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n"));
    // The file is connected to the standard input of the process, which is what a shell does with
    // a redirection.
    vl::test::CliHome::Options input;
    input.standardInput = m_home->filePath("one.csv");
    const Run imported = m_home->run({"import", "-"}, input);
    QVERIFY2(imported.exitCode == 0, imported.err.constData());
    const Run exported = cli({"export", "-"});
    QCOMPARE(exported.exitCode, 0);
    QVERIFY(exported.out.endsWith("1997-01-29,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n"));
    // The dash must mean the stream; a program that took it as a name would leave a file called
    // "-" in the home.
    QVERIFY(!QFile::exists(m_home->filePath("-")));
}

void TestCli::usageLinesNameTheCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("usage");
    QTest::newRow("import") << "import" << QByteArray("Usage: vl-cli import [options] FILE\n");
    QTest::newRow("export") << "export" << QByteArray("Usage: vl-cli export [options] [FILE]\n");
    QTest::newRow("check") << "check" << QByteArray("Usage: vl-cli check [options] TICKET...\n");
    QTest::newRow("stats") << "stats" << QByteArray("Usage: vl-cli stats [options]\n");
}

void TestCli::usageLinesNameTheCommand()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, usage);
    const Run run = cli({command, "--help"});
    QCOMPARE(run.exitCode, 0);
    // Only the first line is compared, with its line feed, so an extra word at its end would be
    // noticed. The list of options below it is free to change.
    QCOMPARE(run.out.left(run.out.indexOf('\n') + 1), usage);
}

void TestCli::unknownOptionsKeepTheirDashes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("of a command") << QStringList{"import", "--bogus", "x.csv"}
                                  << QByteArray("vl-cli: unknown option '--bogus'");
    // The value belongs to the argument but not to the option's name, so the message must stop
    // before the equals sign.
    QTest::newRow("with a value") << QStringList{"stats", "--bogus=3"}
                                  << QByteArray("vl-cli: unknown option '--bogus'");
    // The expected text includes the line feed, so in this case nothing may follow the name on its
    // line.
    QTest::newRow("without a command") << QStringList{"--bogus"} << QByteArray("vl-cli: unknown option '--bogus'\n");
}

void TestCli::unknownOptionsKeepTheirDashes()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    const Run run = cli(arguments);
    QCOMPARE(run.exitCode, 2);
    // The message has to come first in the error stream; what may follow it is left open.
    QVERIFY2(run.err.startsWith(message), run.err.constData());
}

void TestCli::jsonOfStatsOddsAndCheck()
{
    const QJsonObject stats = QJsonDocument::fromJson(cli({"stats", "--json"}).out).object();
    QCOMPARE(stats["draws"].toInt(), 1538);
    QCOMPARE(stats["degreesOfFreedom"].toInt(), 79);
    QVERIFY(stats["pValue"].toDouble() > 0 && stats["pValue"].toDouble() <= 1);
    QVERIFY(stats.contains("pearson"));
    const QJsonArray numbers = stats["numbers"].toArray();
    QCOMPARE(numbers.size(), 80);
    int total = 0;
    for (const QJsonValue &n : numbers)
        total += n.toObject()["count"].toInt();
    // Each draw adds 20 to the sum of the counts, so 1538 draws give 30760, however they are
    // spread over the numbers.
    QCOMPARE(total, 20 * 1538);

    const QJsonArray odds = QJsonDocument::fromJson(cli({"odds", "--json"}).out).object()["odds"].toArray();
    QCOMPARE(odds.first().toObject()["picked"].toInt(), 1);
    // The first row is one number picked and none hit, with the chance 60/80.
    QVERIFY(std::fabs(odds.first().toObject()["probability"].toDouble() - 0.75) < 1e-12);

    const QJsonObject check =
        QJsonDocument::fromJson(cli({"check", "1,2,3", "--from", "1997-01-20", "--json"}).out).object();
    const QJsonObject ticket = check["tickets"].toArray().first().toObject();
    QCOMPARE(ticket["numbers"].toArray().size(), 3);
    // January 20 to 28 are nine days when both ends count.
    QCOMPARE(ticket["draws"].toArray().size(), 9);
    QCOMPARE(ticket["draws"].toArray().last().toObject()["date"].toString(), QStringLiteral("1997-01-28"));
    QCOMPARE(ticket["draws"].toArray().last().toObject()["hits"].toInt(), 3); // the newest draw has 1, 2 and 3
    // Three numbers can be hit 0, 1, 2 or 3 times, and a class has its row even when no draw fell
    // into it.
    QCOMPARE(ticket["distribution"].toArray().size(), 4);
}

// What the example pay table pays, and its exact expected return against a direct sum.
void TestCli::payTableAgainstTheOdds()
{
    const QString table = QStringLiteral(VL_SOURCE_DIR "/resources/example-pay-table.txt");
    const QJsonObject check =
        QJsonDocument::fromJson(cli({"check", "1,2,3,4", "--pay-table", table, "--json"}).out).object();
    const QJsonObject ticket = check["tickets"].toArray().first().toObject();
    const QJsonObject payout = ticket["payout"].toObject();
    double paid = 0;
    // Indexed by the number of hits, so it must agree with the lines for four numbers in the
    // example file.
    const double prizes[5] = {0, 0, 1, 5, 75}; // the example's prizes for 4 numbers
    for (const QJsonValue &row : ticket["distribution"].toArray())
        paid += row.toObject()["draws"].toInt() * prizes[row.toObject()["hits"].toInt()];
    QCOMPARE(payout["paid"].toDouble(), paid);
    // The stake is 1 for each of the 1538 draws.
    QCOMPARE(payout["staked"].toDouble(), 1538.0);
    // P(m of 4) = C(20,m) C(60,4-m) / C(80,4)
    const double all = 80.0 * 79 * 78 * 77 / 24;
    // The chances are about 0.2126, 0.0432 and 0.0031. With the prizes 1, 5 and 75 that returns
    // about 0.6586 for each 1 staked, or about 1013 over the whole history.
    const double p2 = 190.0 * 1770 / all, p3 = 1140.0 * 60 / all, p4 = 4845.0 / all;
    QVERIFY(std::fabs(payout["expectedReturn"].toDouble() - 1538 * (p2 * 1 + p3 * 5 + p4 * 75)) < 1e-9);
    // The ticket is valid, but a pay table that cannot be read makes the command fail with 1
    // instead of leaving out the payout.
    QCOMPARE(cli({"check", "1,2", "--pay-table", "missing.txt"}).exitCode, 1);
}

void TestCli::wordsOfTheMessages()
{
    QVERIFY(storeOwnHistory());
    QVERIFY(writeFile(m_home->filePath("one.csv"), "1997-01-29,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n"));
    // The whole error stream is compared below, so a further line, a repeated summary or a wrong
    // plural would fail.
    const Run one = cli({"import", "one.csv"});
    // One summary, said once, the last line what the store now holds.
    QCOMPARE(one.err, QByteArray("draws read: 1 (1997-01-29 to 1997-01-29)\ndays without a draw: 0\nlines skipped: 0\n"
                                 "added: 1 draw; the history holds 1539 draws\n"));
    const Run date = cli({"report", "calendar", "--date", "2018-13-01"});
    QCOMPARE(date.exitCode, 2);
    QVERIFY2(date.err.contains("2018-13-01 is not a date"), date.err.constData());
}

void TestCli::noQtWarningsWithoutARuntimeFolder()
{
    // Qt warns on the error stream when this variable is not set. The change needs no undoing,
    // since the home belongs to this test alone.
    m_home->environment().remove("XDG_RUNTIME_DIR");
    // Drawing is included because it uses more of Qt than a text report does.
    for (const QStringList &arguments :
         {QStringList{"report", "calendar"}, QStringList{"render", "main", "--out", "m.png"}, QStringList{"stats"}}) {
        const Run run = cli(arguments);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
    }
}

void TestCli::chanceFiguresInTheReports()
{
    // Runs one report and returns its JSON object. If the output cannot be parsed the object is
    // empty, so the checks below see zeros and empty arrays and fail without a crash.
    const auto report = [this](const QStringList &arguments) {
        return QJsonDocument::fromJson(cli(QStringList{"report"} + arguments + QStringList{"--json"}).out).object();
    };
    const QJsonObject frequency = report({"frequency"})["chance"].toObject();
    // Six months are 182 draws, and a quarter of them is the 45.5 expected for a number.
    QCOMPARE(frequency["trials"].toInt(), 182);
    QCOMPARE(frequency["expected"].toDouble(), 45.5);
    QCOMPARE(frequency["band"].toArray().size(), 2);
    QCOMPARE(frequency["pValues"].toArray().size(), 80);
    const QJsonObject conjunction = report({"conjunction", "--number", "73"});
    // Only draws that hold 73 can give it a partner, so the trials are the times 73 was drawn and
    // not the draws of the period.
    QCOMPARE(conjunction["chance"].toObject()["trials"].toInt(), conjunction["drawn"].toInt());
    // With 73 already in the draw, 19 of the other 79 numbers are drawn beside it.
    QVERIFY(std::fabs(conjunction["chance"].toObject()["probability"].toDouble() - 19.0 / 79) < 1e-12);
    QCOMPARE(report({"chart"})["chance"].toObject()["trials"].toInt(), 1538);
    QCOMPARE(report({"skipping"})["expectedHistogram"].toArray().size(), 100);
    QCOMPARE(report({"overdue"})["chanceOfGap"].toArray().size(), 80);
    const QJsonObject stats = QJsonDocument::fromJson(cli({"stats", "--json"}).out).object();
    // The correction for looking at many numbers at once can only raise a p-value.
    QVERIFY(stats["mostUnusualCorrectedPValue"].toDouble() >= stats["mostUnusualPValue"].toDouble());
}

// What a user of the command line expects of both programs, run as processes: usage errors
// with exit code 2, every write checked, only boxes that exist drawn, plurals, pay tables read
// strictly, ISO dates and the schema in the JSON, and Qt's own diagnostics let through.
void TestCli::conventionsOfTheCommandLine_data()
{
    QTest::addColumn<QString>("program"); // "vl" or "vl-cli"
    QTest::addColumn<QStringList>("arguments");
    // The entry for stdout is no environment variable: the test takes it out and connects the
    // output of the process to that file.
    QTest::addColumn<QStringList>("environment"); // NAME=value; "stdout=FILE" sends the output there
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("said"); // in the output or the errors
    QTest::newRow("vl, an unknown option") << "vl" << QStringList{"--bogus"} << QStringList() << 2
                                           << QByteArray("vl: unknown option '--bogus' (see vl --help)");
    QTest::newRow("vl, a file") << "vl" << QStringList{"extra-file.txt"} << QStringList() << 2
                                << QByteArray("vl: takes no file or other argument");
    // On Linux /dev/full refuses each write as a full disk would. Output that is buffered may fail
    // only when it is flushed, so the program has to check the end as well.
    QTest::newRow("vl --help to a full disk") << "vl" << QStringList{"--help"} << QStringList{"stdout=/dev/full"} << 1
                                              << QByteArray("vl: standard output: No space left on device");
    QTest::newRow("vl --version, GNU style") << "vl" << QStringList{"--version"} << QStringList() << 0
                                             << QByteArray("License GPLv3+: GNU GPL version 3 or later");
    // The empty QT_QPA_PLATFORM overrides a platform chosen for the test run, so the program
    // really turns to the display named in DISPLAY.
    QTest::newRow("vl, a display that does not answer")
        << "vl" << QStringList() << QStringList{"DISPLAY=:97", "QT_QPA_PLATFORM="} << 1
        << QByteArray("vl: the display :97 does not answer");
    QTest::newRow("vl-cli --help to a full disk")
        << "vl-cli" << QStringList{"--help"} << QStringList{"stdout=/dev/full"} << 1
        << QByteArray("standard output: No space left on device");
    QTest::newRow("vl-cli --version to a full disk")
        << "vl-cli" << QStringList{"--version"} << QStringList{"stdout=/dev/full"} << 1
        << QByteArray("standard output: No space left on device");
    QTest::newRow("vl-cli --help ends with where to report bugs")
        << "vl-cli" << QStringList{"--help"} << QStringList() << 0
        << QByteArray("Report bugs to: maintainers@vl-keno.invalid");
    QTest::newRow("--help-all of a command") << "vl-cli" << QStringList{"import", "--help-all"} << QStringList() << 0
                                             << QByteArray("Usage: vl-cli import [options] FILE");
    QTest::newRow("render --scale abc") << "vl-cli" << QStringList{"render", "main", "--out", "m.png", "--scale", "abc"}
                                        << QStringList() << 2
                                        << QByteArray("--scale takes a number from 1 to 4, not 'abc'");
    QTest::newRow("render --scale 100") << "vl-cli" << QStringList{"render", "main", "--out", "m.png", "--scale=100"}
                                        << QStringList() << 2
                                        << QByteArray("--scale takes a number from 1 to 4, not '100'");
    QTest::newRow("render --box of a file dialog")
        << "vl-cli" << QStringList{"render", "main", "--out", "m.png", "--box", "21"} << QStringList() << 2
        << QByteArray("no box 21; --box takes about,");
    // The box exists, but not in this window, so the message names the window and the box instead
    // of listing the boxes.
    QTest::newRow("render --box the window has not")
        << "vl-cli" << QStringList{"render", "frequency", "--out", "m.png", "--box", "chart-view-help"} << QStringList()
        << 2 << QByteArray("the window frequency has no menu item for the box chart-view-help");
    // The picture goes to standard output, where the first bytes of a PNG file are looked for.
    QTest::newRow("render --box about") << "vl-cli" << QStringList{"render", "main", "--out", "-", "--box", "about"}
                                        << QStringList() << 0 << QByteArray("\x89PNG");
    QTest::newRow("export to a missing folder")
        << "vl-cli" << QStringList{"export", "no/such/folder/x.csv"} << QStringList() << 1
        << QByteArray("no/such/folder/x.csv cannot be written (No such file or directory)");
    QTest::newRow("one number") << "vl-cli" << QStringList{"check", "5"} << QStringList() << 0
                                << QByteArray("ticket 5 (1 number)");
    QTest::newRow("one time") << "vl-cli" << QStringList{"stats", "--from", "1997-01-28"} << QStringList() << 0
                              << QByteArray(": 1 time, z = ");
    QTest::newRow("a pay table with a prize twice")
        << "vl-cli" << QStringList{"check", "1,2,3,4", "--pay-table", "twice.txt"} << QStringList() << 1
        << QByteArray("twice.txt:3: the prize of 4 hits with 4 numbers is given "
                      "twice (first on line 2)");
    QTest::newRow("a pay table with a byte-order mark")
        << "vl-cli" << QStringList{"check", "1,2,3,4", "--pay-table", "bom.txt"} << QStringList() << 0
        << QByteArray("paid");
    QTest::newRow("the calendar's ISO date and the schema")
        << "vl-cli" << QStringList{"report", "calendar", "--json"} << QStringList() << 0
        << QByteArray("\"date\": \"1997-01-28\",");
    // The expected date is computed from draw 600, so the row follows the calendar of the built-in
    // history and needs no fixed text.
    QTest::newRow("the trend's ISO dates")
        << "vl-cli" << QStringList{"report", "trend", "--draw", "600", "--json"} << QStringList() << 0
        << "\"fromDate\": \"" + QByteArray::fromStdString(isoDate(DrawDate(600))) + "\",";
    // With this variable Qt prints how it loads its plugins, and the program must not swallow such
    // lines.
    QTest::newRow("Qt's own diagnostics") << "vl-cli" << QStringList{"render", "main", "--out", "m.png"}
                                          << QStringList{"QT_DEBUG_PLUGINS=1"} << 0 << QByteArray("qt.core.plugin");
}

void TestCli::conventionsOfTheCommandLine()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, said);
    QVERIFY(writeFile(m_home->filePath("twice.txt"), "stake 1\n4 4 10\n4 4 20\n"));
    QVERIFY(writeFile(m_home->filePath("bom.txt"), "\xEF\xBB\xBFstake 1\n4 4 10\n"));
    vl::test::CliHome::Options options;
    const QProcessEnvironment saved = m_home->environment();
    // The value is all that follows the first equals sign, so it may be empty or hold further
    // equals signs.
    for (const QString &setting : environment) {
        const QString name = setting.section('=', 0, 0), value = setting.section('=', 1);
        if (name == "stdout")
            options.standardOutput = value;
        else
            m_home->environment().insert(name, value);
    }
    const Run run =
        m_home->run(program == "vl" ? QStringLiteral(VL_PROGRAM) : QStringLiteral(VL_CLI), arguments, options);
    // The environment is put back before the checks, because a failing check leaves the function
    // at once.
    m_home->environment() = saved;
    QCOMPARE(run.exitCode, exitCode);
    // Both streams are searched together, since the rows do not say which one carries the text.
    // The failure message is cut to 2000 bytes because a picture or Qt's plugin lines can be long.
    QVERIFY2((run.out + run.err).contains(said), (run.out + run.err).left(2000).constData());
    if (QByteArray(QTest::currentDataTag()) == "the calendar's ISO date and the schema")
        QCOMPARE(QJsonDocument::fromJson(run.out).object()["schema"].toInt(), 1);
    if (QByteArray(QTest::currentDataTag()).startsWith("export to a missing folder"))
        QVERIFY(!QFileInfo::exists(m_home->filePath("no")));
}

// Under a German locale the numbers meant for programs keep their points, in every command.
void TestCli::numbersInTheCLocale()
{
    // The locale is built inside the home because a system need not have it installed. A process
    // that cannot find its locale stays with the C locale, and the comparison would then pass
    // without testing anything.
    const QString locales = m_home->filePath("locales");
    QVERIFY(QDir().mkpath(locales));
    QProcess localedef;
    localedef.start("localedef", {"-i", "de_DE", "-f", "UTF-8", locales + "/de_DE.UTF-8"});
    QVERIFY2(localedef.waitForFinished(60000) && localedef.exitCode() == 0,
             "localedef cannot make de_DE.UTF-8 (the test command installs Debian's locales)");
    for (const QStringList &command : {QStringList{"odds"}, QStringList{"stats"}, QStringList{"check", "3,17,42,66"},
                                       QStringList{"report", "frequency"}, QStringList{"stats", "--json"}}) {
        const Run plain = cli(command);
        // LOCPATH may stay for the following turns: only LC_ALL chooses the German locale, and
        // that one is removed before the next plain run.
        m_home->environment().insert("LOCPATH", locales);
        m_home->environment().insert("LC_ALL", "de_DE.UTF-8");
        const Run german = cli(command);
        m_home->environment().remove("LC_ALL");
        QCOMPARE(german.exitCode, 0);
        // A command that prints no decimal point could not show a difference, so its presence is
        // checked first.
        QVERIFY(plain.out.contains('.'));
        QCOMPARE(german.out, plain.out);
    }
}

// The bash completion offers each command's options exactly as its --help lists them.
void TestCli::completionOffersEveryOption()
{
    const QString completion =
        QString::fromUtf8(readFile(QStringLiteral(VL_SOURCE_DIR "/packaging/vl-cli.bash-completion")));
    // Picks out the lines of the script's case statement that give a command its options: the
    // first group is the command, the second its options separated by blanks. A change in the
    // layout of that script needs a change here.
    static const QRegularExpression offered(QStringLiteral("^\\s*(\\w+)\\) options=\"([^\"]*)\" ;;$"),
                                            QRegularExpression::MultilineOption);
    // In the help an option line starts with two blanks and perhaps a short form such as "-h, ";
    // only the long name is captured.
    static const QRegularExpression listed(QStringLiteral("^  (?:-\\w, )?(--[\\w-]+)"),
                                           QRegularExpression::MultilineOption);
    int commands = 0;
    // The help is asked from the program for each command found in the script, so an option added
    // on one side alone makes the lists differ.
    for (auto match = offered.globalMatch(completion); match.hasNext(); ++commands) {
        const QRegularExpressionMatch m = match.next();
        QStringList options = m.captured(2).split(' ');
        QStringList help;
        for (auto option = listed.globalMatch(QString::fromUtf8(cli({m.captured(1), "--help"}).out)); option.hasNext();)
            help << option.next().captured(1);
        // The help lists this option, but the completion does not offer it, so it is left out of
        // the comparison.
        help.removeAll(QStringLiteral("--help-all"));
        // Sorting makes the order irrelevant, while a missing, extra or repeated option still
        // counts.
        options.sort();
        help.sort();
        QCOMPARE(options, help);
    }
    // The loop also passes when the pattern finds nothing, so the number of commands is checked at
    // the end. A new command in the script changes this number.
    QCOMPARE(commands, 7);
}

// The form with a full application is needed because some tests open windows and grab pictures in
// this process.
QTEST_MAIN(TestCli)
#include "tst_cli.moc"
