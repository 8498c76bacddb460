// "Import Results…", "Replace History…" and "Export Results…" of the main window, with the
// file dialogs and boxes answered by the test: the same checks and words as the companion
// program, nothing changed on refusal, the bad lines listed and left out only when the user
// says so, the sample draws replaced and never added to, a replaced history kept aside, and
// the caption telling the built-in stand-in from the user's own results.

#include "fixtures.h"
#include "shell_fixture.h"

#include "archive/calendar.h"
#include "archive/history_csv.h"
#include "platform/message_box.h"
#include "session/state_analyses.h"
#include "shell/ids.h"
#include "shell/results_commands.h"
#include "views/frequency_chart.h"
#include "views/skipping_habit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vl;
using vl::test::ShellFixture;

namespace {

// The path is joined from string literals at compile time, so VL_SOURCE_DIR must itself be a
// quoted literal. The files are found whatever folder the test is started from.
QString fixture(const char *name)
{
    return QStringLiteral(VL_SOURCE_DIR "/tests/data/results/") + QLatin1String(name);
}

} // namespace

// Qt Test runs the private slots by name: a slot ending in _data fills the table for the slot
// without that ending, which then runs once per row. init() and cleanup() run around each such
// row, so answers and recorded texts never carry over from one row to the next.
class TestResultsMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void importInPlaceOfTheSample_data();
    void importInPlaceOfTheSample();
    void badLinesAreListedAndLeftOutOnlyWhenAsked_data();
    void badLinesAreListedAndLeftOutOnlyWhenAsked();
    void slashDatesAreAskedWithTheirTwoReadings_data();
    void slashDatesAreAskedWithTheirTwoReadings();
    void replaceHistoryKeepsTheOldOneAside_data();
    void replaceHistoryKeepsTheOldOneAside();
    void newestDrawsOfALongerHistory_data();
    void newestDrawsOfALongerHistory();
    void replacedHistoryNamesItsOwnFirstDate();
    void refusedFileChangesNothing();
    void exportWritesWhatTheCompanionWrites();
    void greyedWhileAFeatureWindowIsOpen();

private:
    QString m_file;
    // Used up from the front, one entry per question. A test that expects a single question sets a
    // single index here before it chooses the menu item.
    QList<int> m_answers; // to the questions, in turn: the index of the answer
    QStringList m_questions, m_details, m_messages;
    // Grows in step with m_questions and m_details: the same index in the three lists belongs to
    // the same question.
    QList<QStringList> m_choices;
};

// Installs the three hooks that stand in for the user. They capture this and not copies of the
// fields, so a test may set m_file and m_answers afterwards, up to the moment it chooses the menu
// item.
void TestResultsMenu::init()
{
    m_file.clear();
    m_answers.clear();
    m_questions.clear();
    m_details.clear();
    m_messages.clear();
    m_choices.clear();
    // The intended use of the file is ignored: the same m_file answers both the import and the
    // export dialog.
    platform::setFileChoice([this](const QString &, platform::FileUse) { return m_file; });
    platform::setQuestionAnswer(
        [this](const QString &, const QString &text, const QString &details, const QStringList &answers) {
            m_questions << text;
            m_details << details;
            m_choices << answers;
            // The fallback relies on Cancel being the last answer offered. With "February 3,
            // 1997", "March 2, 1997" and "Cancel" the size is 3, so index 2 is returned.
            return m_answers.isEmpty() ? int(answers.size()) - 1 : m_answers.takeFirst(); // unanswered: cancelled
        });
    platform::setMessageSink([this](const QString &, const QString &text) { m_messages << text; });
}

// The installed lambdas point at this object, so they are replaced by empty functions after each
// run.
void TestResultsMenu::cleanup()
{
    platform::setFileChoice({});
    platform::setQuestionAnswer({});
    platform::setMessageSink({});
}

// Five rows import and two are refused. The text in "said" is only a part of the message, so a row
// can pin the one line that matters to it: the encoding found, the span of dates read or the
// reason for the refusal.
void TestResultsMenu::importInPlaceOfTheSample_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("drawCount"); // -1: refused, nothing changed
    QTest::addColumn<QString>("said");
    QTest::newRow("a whole history")
        << "history-200.csv" << 200
        << "replaced: the history holds 200 draws instead of the 1538 built-in sample draws";
    QTest::newRow("a header in Russian, in Windows-1251")
        << "russian-windows-1251.csv" << 200 << "encoding: Windows-1251 (the file is not in UTF-8)";
    QTest::newRow("every five minutes") << "every-five-minutes.csv" << 376
                                        << "draws read: 376 (2026-11-30 04:00 to 2026-12-01 13:15)";
    QTest::newRow("twelve-hour times, newest first")
        << "lottery-issue-newest-first.csv" << 250 << "draws read: 250 (2026-11-30 21:00 to 2026-12-01 17:45)";
    QTest::newRow("three draws are no history")
        << "semicolon-newest-first.csv" << -1 << "a history needs at least 182 draws, and this one would have 3";
    QTest::newRow("another game")
        << "twenty-of-seventy.csv" << -1
        << "twenty-of-seventy.csv:2: no number above 70 in 40 draws: this looks like a game of "
           "20 numbers out of 70";
}

void TestResultsMenu::importInPlaceOfTheSample()
{
    // The built-in sample draws are not the user's: a file takes their place without a
    // question, and is never added after them.
    QFETCH(QString, file);
    QFETCH(int, drawCount);
    QFETCH(QString, said);
    ShellFixture run;
    QVERIFY(run.mainWindow().windowTitle().contains("built-in sample draws"));
    // fixture() takes a C string, hence qPrintable. Its temporary buffer lives until the end of
    // this statement, which is long enough because the result is a new QString.
    m_file = fixture(qPrintable(file));
    QVERIFY(run.choose(command::kImportResults));
    QCOMPARE(m_questions, QStringList());
    QVERIFY2(m_messages.value(0).contains(said), qPrintable(m_messages.value(0)));
    // A refusal has to leave three things alone: the message says nothing was imported, the
    // archive in memory still has its 1538 sample draws, and no store file has appeared on disk.
    if (drawCount < 0) {
        QVERIFY(m_messages.value(0).startsWith("Nothing was imported: "));
        QCOMPARE(run.state().archive.DrawCount(), 1538);
        QVERIFY(!QFile::exists(run.storePath()));
        return;
    }
    QCOMPARE(run.state().archive.DrawCount(), drawCount);
    // Record 182 of the entry buffer holds the newest draw. After an import of 200 draws that is
    // draw 199, so a buffer still filled from the sample draws would fail here.
    QCOMPARE(run.state().entryBuffer.record(182), run.state().archive.draw(drawCount - 1)); // what the views read
    QVERIFY(QFile::exists(run.storePath()));
    // Compared as a whole, so the part about built-in sample draws must be gone.
    QCOMPARE(run.mainWindow().windowTitle(), QStringLiteral("Velmora State 'KENO' Analyzer"));
}

// The answers are indices into the two choices checked below: 0 is "Import the Good Lines" and 1
// is "Cancel".
void TestResultsMenu::badLinesAreListedAndLeftOutOnlyWhenAsked_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("cancelled") << 1;
    QTest::newRow("the good lines imported") << 0;
}

void TestResultsMenu::badLinesAreListedAndLeftOutOnlyWhenAsked()
{
    QFETCH(int, answer);
    // Starting from the user's own history makes the import add to it, where the sample draws
    // would have been replaced.
    ShellFixture run(test::ownHistory());
    // Read before the import, as the reference for whether the store was rewritten.
    const QByteArray stored = test::readFile(run.storePath());
    m_file = fixture("weekly-without-dates.csv");
    m_answers = {answer};
    QVERIFY(run.choose(command::kImportResults));
    QCOMPARE(m_questions.size(), 1);
    QVERIFY2(m_questions[0].contains("2 lines of the file are no draws"), qPrintable(m_questions[0]));
    QCOMPARE(m_choices[0], QStringList({"Import the Good Lines", "Cancel"}));
    QCOMPARE(m_details[0], QStringLiteral("weekly-without-dates.csv:3: the line has no date\n"
                                          "weekly-without-dates.csv:5: the line has no date"));
    // The file has two good lines: 1538 + 2 = 1540 when they are accepted, and no change when the
    // user cancels.
    QCOMPARE(run.state().archive.DrawCount(), answer == 0 ? 1540 : 1538);
    // Two truth values are compared, so the check works both ways: after a cancel the bytes must
    // be the same, and after an import they must differ.
    QCOMPARE(test::readFile(run.storePath()) == stored, answer != 0);
    if (answer == 0)
        QVERIFY2(m_messages.value(0).endsWith("added: 2 draws; the history holds 1540 draws"),
                 qPrintable(m_messages.value(0)));
}

// Both readings of 02/03/1997 are stored in ISO form, so the first date alone shows which part was
// taken as the month.
void TestResultsMenu::slashDatesAreAskedWithTheirTwoReadings_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("first"); // the first date stored, or empty when cancelled
    QTest::newRow("month first") << 0 << "1997-02-03";
    QTest::newRow("day first") << 1 << "1997-03-02";
    QTest::newRow("cancelled") << 2 << "";
}

void TestResultsMenu::slashDatesAreAskedWithTheirTwoReadings()
{
    QFETCH(int, answer);
    QFETCH(QString, first);
    ShellFixture run(test::ownHistory());
    m_file = fixture("ambiguous-slashes.csv");
    m_answers = {answer};
    QVERIFY(run.choose(command::kImportResults));
    QCOMPARE(m_questions.size(), 1);
    QCOMPARE(m_questions[0],
             QStringLiteral("The dates of ambiguous-slashes.csv can be read two ways: no day above 12 tells "
                            "whether the month or the day comes first. Is 02/03/1997 February 3, 1997 or "
                            "March 2, 1997?"));
    QCOMPARE(m_choices[0], QStringList({"February 3, 1997", "March 2, 1997", "Cancel"}));
    QVERIFY(!m_messages.join('\n').contains("--date-format")); // a flag of the companion program only
    // A cancelled question ends the import without a word: neither an error nor a summary may
    // follow it.
    if (first.isEmpty()) {
        QCOMPARE(run.state().archive.DrawCount(), 1538);
        QCOMPARE(m_messages, QStringList());
        return;
    }
    QCOMPARE(run.state().archive.DrawCount(), 1541);
    // The old draws take the indices 0 to 1537, so 1538 is the first of the three added.
    QCOMPARE(QString::fromStdString(isoDate(run.state().archive.dateOf(1538))), first);
}

void TestResultsMenu::replaceHistoryKeepsTheOldOneAside_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("replaced") << 0;
    QTest::newRow("cancelled") << 1;
}

// Runs the replacement once to the end and once up to the cancel, and compares the store with its
// earlier bytes in both cases. What is kept aside must be an exact copy of the old store, not
// merely a file with the right name.
void TestResultsMenu::replaceHistoryKeepsTheOldOneAside()
{
    QFETCH(int, answer);
    ShellFixture run(test::ownHistory());
    const QByteArray stored = test::readFile(run.storePath());
    m_file = fixture("chinese-header.csv");
    m_answers = {answer};
    QVERIFY(run.choose(command::kReplaceHistory));
    QCOMPARE(m_questions,
             QStringList({"The 1538 stored draws will be set aside, kept beside the store under a new name, "
                          "and the 200 draws of chinese-header.csv will take their place."}));
    QCOMPARE(m_choices[0], QStringList({"Replace History", "Cancel"}));
    const QDir folder = QFileInfo(run.storePath()).absoluteDir();
    // Listed after the command has run, so the same list proves one kept file after a replacement
    // and none after a cancel.
    const QStringList aside = folder.entryList({"draws.vla.replaced-*"}, QDir::Files);
    if (answer != 0) {
        QCOMPARE(test::readFile(run.storePath()), stored);
        QCOMPARE(aside, QStringList());
        QCOMPARE(run.state().archive.DrawCount(), 1538);
        return;
    }
    QCOMPARE(run.state().archive.DrawCount(), 200);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(test::readFile(folder.filePath(aside.first())), stored);
    QVERIFY2(m_messages.value(0).endsWith("replaced: the history holds 200 draws instead of 1538; those are kept as "
                                          + folder.filePath(aside.first())),
             qPrintable(m_messages.value(0)));
}

void TestResultsMenu::newestDrawsOfALongerHistory_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("the newest imported") << 0;
    QTest::newRow("cancelled") << 1;
}

// A file of more draws than a store holds: the user is asked whether to keep the newest.
void TestResultsMenu::newestDrawsOfALongerHistory()
{
    QFETCH(int, answer);
    QTemporaryDir folder;
    m_file = folder.filePath("long.csv");
    // One draw more than the limit, 32768 in place of 32767, is the smallest file that brings up
    // the question.
    QVERIFY(test::writeFile(m_file, test::historyCsv(kMaxDrawCount + 1)));
    m_answers = {answer};
    ShellFixture run;
    QVERIFY(run.choose(command::kImportResults));
    QCOMPARE(m_questions, QStringList({"long.csv holds more draws than the 32767 a history can hold. Import its newest "
                                       "32767 draws and leave out the older ones?"}));
    if (answer != 0) {
        QCOMPARE(run.state().archive.DrawCount(), 1538);
        QVERIFY(!QFile::exists(run.storePath()));
        return;
    }
    QCOMPARE(run.state().archive.DrawCount(), kMaxDrawCount);
    // One draw is too many and the oldest is the one dropped, so the history now begins a day
    // after kFirstDrawCivilDay.
    QCOMPARE(run.state().archive.dayOf(0), kFirstDrawCivilDay + 1);
    QVERIFY2(m_messages.value(0).contains("older draws left out: 1 (the history keeps the newest 32767)"),
             qPrintable(m_messages.value(0)));
}

// The texts that name the start of the history must follow the imported draws and not the first
// date of the sample. Title, frequency chart, period menu and gap table are checked in turn,
// because each has its own wording of the date.
void TestResultsMenu::replacedHistoryNamesItsOwnFirstDate()
{
    // 200 draws every other day from Friday January 2, 2004, as a results file gives them.
    QTemporaryDir folder;
    QByteArray csv = "Draw Date;Winning Numbers\n";
    // 200 draws are enough to pass the minimum of 182. With a step of two days the last one, d =
    // 199, falls 398 days after the first.
    for (int d = 0; d < 200; ++d) {
        csv += QByteArray::fromStdString(isoDate(dateOfCivilDay(civilDay(2004, 1, 2) + 2 * d))) + ';';
        // Twenty consecutive numbers starting at d % 61 + 1: d = 0 gives 1 to 20, d = 60 gives 61
        // to 80, and d = 61 starts again at 1. The numbers therefore stay within 1 to 80 and are
        // distinct within a draw.
        for (int k = 1; k <= 20; ++k)
            csv += QByteArray::number(d % 61 + k) + ' '; // up to 80, as a real history has
        csv += '\n';
    }
    m_file = folder.filePath("results.csv");
    QVERIFY(test::writeFile(m_file, csv));
    ShellFixture run;
    QVERIFY(run.choose(command::kImportResults)); // in place of the stand-in
    QCOMPARE(run.state().archive.DrawCount(), 200);
    QCOMPARE(run.mainWindow().windowTitle(), QStringLiteral("Velmora State 'KENO' Analyzer"));
    QCOMPARE(analyseFrequencyChart(run.state()).fromText, std::string("Friday January 2, 2004"));
    run.click(button::kSkippingHabitTable); // the Skipping Habit Table, whose period menu names the first date
    QCOMPARE(run.top().menuAction(command::timePeriod(6))->text(), QStringLiteral("Since Jan. 2, 2004"));
    QCOMPARE(analyseGaps(run.state().archive, 1, 6).sinceText, std::string("  Draws since January 2, 2004"));
}

// Begins with the sample draws and no store file, so a store that exists afterwards could only
// come from the refused import.
void TestResultsMenu::refusedFileChangesNothing()
{
    ShellFixture run;
    m_file = fixture("twenty-of-seventy.csv");
    QVERIFY(run.choose(command::kImportResults));
    QCOMPARE(run.state().archive.DrawCount(), 1538);
    QVERIFY2(m_messages.value(0).contains("no number above 70 in 40 draws"), qPrintable(m_messages.value(0)));
    QVERIFY(!QFile::exists(run.storePath()));
}

void TestResultsMenu::exportWritesWhatTheCompanionWrites()
{
    ShellFixture run;
    QTemporaryDir folder;
    m_file = folder.filePath("history.csv");
    QVERIFY(run.choose(command::kExportResults));
    // The expected text is formatted from the archive in memory and compared byte for byte, so a
    // difference in line ends or encoding fails as well.
    const std::string expected = formatHistoryCsv(run.state().archive);
    QCOMPARE(test::readFile(m_file), QByteArray::fromStdString(expected));
    QVERIFY(m_messages.value(0).contains("1538 draws written"));
}

// The three items act on the whole history, and an open feature window must grey them in the main
// window's menu. The second loop shows that leaving the feature window gives them back.
void TestResultsMenu::greyedWhileAFeatureWindowIsOpen()
{
    ShellFixture run;
    run.click(button::kFrequencyAnalyses);
    for (const CommandId item : {command::kImportResults, command::kReplaceHistory, command::kExportResults})
        QVERIFY(!run.mainWindow().isMenuItemEnabled(item));
    run.click(button::kExitFeature);
    for (const CommandId item : {command::kImportResults, command::kReplaceHistory, command::kExportResults})
        QVERIFY(run.mainWindow().isMenuItemEnabled(item));
}

// Supplies main(). The moc file included after it is needed because the Q_OBJECT class is defined
// in this source file, and it must come after the class.
QTEST_MAIN(TestResultsMenu)
#include "tst_results_menu.moc"
