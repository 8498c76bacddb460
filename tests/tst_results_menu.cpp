// "Import Results…" and "Export Results…" of the main window, with the file dialogs and boxes
// answered by the test: the same checks as the companion program, nothing changed on refusal,
// the bad lines listed and left out only when the user says so, and the caption telling the
// built-in stand-in from the user's own results.

#include "fixtures.h"
#include "shell_fixture.h"

#include "archive/calendar.h"
#include "archive/history_csv.h"
#include "platform/message_box.h"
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

QString fixture(const char *name)
{
    return QStringLiteral(VL_SOURCE_DIR "/tests/data/results/") + QLatin1String(name);
}

} // namespace

class TestResultsMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void importOntoTheBuiltInHistory_data();
    void importOntoTheBuiltInHistory();
    void badLinesAreListedAndLeftOutOnlyWhenAsked_data();
    void badLinesAreListedAndLeftOutOnlyWhenAsked();
    void replacedHistoryNamesItsOwnFirstDate();
    void refusedFileChangesNothing();
    void exportWritesWhatTheCompanionWrites();
    void greyedWhileAFeatureWindowIsOpen();

private:
    QString m_file;
    QList<bool> m_answers; // to the questions, in turn
    QStringList m_questions, m_details, m_messages;
};

void TestResultsMenu::init()
{
    m_file.clear();
    m_answers.clear();
    m_questions.clear();
    m_details.clear();
    m_messages.clear();
    platform::setFileChoice([this](const QString &, platform::FileUse) { return m_file; });
    platform::setQuestionAnswer([this](const QString &, const QString &text, const QString &details) {
        m_questions << text;
        m_details << details;
        return m_answers.isEmpty() ? false : m_answers.takeFirst();
    });
    platform::setMessageSink([this](const QString &, const QString &text) { m_messages << text; });
}

void TestResultsMenu::cleanup()
{
    platform::setFileChoice({});
    platform::setQuestionAnswer({});
    platform::setMessageSink({});
}

void TestResultsMenu::importOntoTheBuiltInHistory_data()
{
    QTest::addColumn<bool>("replace"); // the answer to "Replace them?"
    QTest::addColumn<int>("drawCount");
    QTest::newRow("added after the stand-in") << false << 1541;
    QTest::newRow("in place of the stand-in") << true << -1;
}

void TestResultsMenu::importOntoTheBuiltInHistory()
{
    QFETCH(bool, replace);
    QFETCH(int, drawCount);
    ShellFixture run;
    QVERIFY(run.mainWindow().windowTitle().contains("built-in sample draws"));
    m_file = fixture("semicolon-newest-first.csv");
    m_answers = {replace};
    QVERIFY(run.choose(command::kImportResults));
    QCOMPARE(m_questions.size(), 1);
    if (replace) { // three draws are no history: refused, nothing changed
        QCOMPARE(run.state().archive.DrawCount(), 1538);
        QVERIFY2(m_messages.value(0).contains("a history needs at least 182 draws"), qPrintable(m_messages.value(0)));
        QVERIFY(!QFile::exists(run.storePath()));
        return;
    }
    QCOMPARE(run.state().archive.DrawCount(), drawCount);
    QCOMPARE(run.state().entryBuffer.record(182), run.state().archive.draw(1540)); // what the views read
    QVERIFY2(m_messages.value(0).contains("draws read: 3 (1997-01-29 to 1997-01-31)"), qPrintable(m_messages.value(0)));
    QVERIFY(QFile::exists(run.storePath()));
    QVERIFY(run.mainWindow().windowTitle().contains("built-in sample draws")); // still mostly the stand-in
}

void TestResultsMenu::badLinesAreListedAndLeftOutOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("leaveOut");
    QTest::newRow("cancelled") << false;
    QTest::newRow("the good lines imported") << true;
}

void TestResultsMenu::badLinesAreListedAndLeftOutOnlyWhenAsked()
{
    QFETCH(bool, leaveOut);
    ShellFixture run;
    m_file = fixture("weekly-without-dates.csv");
    m_answers = {false, leaveOut}; // add after the stand-in; then the bad lines
    QVERIFY(run.choose(command::kImportResults));
    QCOMPARE(m_questions.size(), 2);
    QVERIFY2(m_questions[1].contains("2 lines of the file are no draws"), qPrintable(m_questions[1]));
    QCOMPARE(m_details[1], QStringLiteral("weekly-without-dates.csv:3: the line has no date\n"
                                          "weekly-without-dates.csv:5: the line has no date"));
    QCOMPARE(run.state().archive.DrawCount(), leaveOut ? 1540 : 1538);
    QCOMPARE(QFile::exists(run.storePath()), leaveOut);
}

void TestResultsMenu::replacedHistoryNamesItsOwnFirstDate()
{
    // 200 draws every other day from Friday January 2, 2004, as a results file gives them.
    QTemporaryDir folder;
    QByteArray csv = "Draw Date;Winning Numbers\n";
    for (int d = 0; d < 200; ++d) {
        csv += QByteArray::fromStdString(isoDate(dateOfCivilDay(civilDay(2004, 1, 2) + 2 * d))) + ';';
        for (int k = 1; k <= 20; ++k)
            csv += QByteArray::number(d % 60 + k) + ' ';
        csv += '\n';
    }
    m_file = folder.filePath("results.csv");
    QVERIFY(test::writeFile(m_file, csv));
    ShellFixture run;
    m_answers = {true}; // in place of the stand-in
    QVERIFY(run.choose(command::kImportResults));
    QCOMPARE(run.state().archive.DrawCount(), 200);
    QCOMPARE(run.mainWindow().windowTitle(), QStringLiteral("Velmora State 'KENO' Analyzer"));
    QCOMPARE(analyseFrequencyChart(run.state()).fromText, std::string("Friday January 2, 2004"));
    run.click(button::kSkippingHabitTable); // the Skipping Habit Table, whose period menu names the first date
    QCOMPARE(run.top().menuAction(command::timePeriod(6))->text(), QStringLiteral("Since Jan. 2, 2004"));
    QCOMPARE(analyseGaps(run.state().archive, 1, 6).sinceText, std::string("  Draws since January 2, 2004"));
}

void TestResultsMenu::refusedFileChangesNothing()
{
    ShellFixture run;
    m_file = fixture("every-five-minutes.csv");
    QVERIFY(run.choose(command::kImportResults));
    QCOMPARE(run.state().archive.DrawCount(), 1538);
    QVERIFY2(m_messages.value(0).contains("several draws on 1997-01-29"), qPrintable(m_messages.value(0)));
    QVERIFY(!QFile::exists(run.storePath()));
}

void TestResultsMenu::exportWritesWhatTheCompanionWrites()
{
    ShellFixture run;
    QTemporaryDir folder;
    m_file = folder.filePath("history.csv");
    QVERIFY(run.choose(command::kExportResults));
    const std::string expected = formatHistoryCsv(run.state().archive);
    QCOMPARE(test::readFile(m_file), QByteArray::fromStdString(expected));
    QVERIFY(m_messages.value(0).contains("1538 draws written"));
}

void TestResultsMenu::greyedWhileAFeatureWindowIsOpen()
{
    ShellFixture run;
    run.click(button::kFrequencyAnalyses);
    QVERIFY(!run.mainWindow().isMenuItemEnabled(command::kImportResults));
    QVERIFY(!run.mainWindow().isMenuItemEnabled(command::kExportResults));
    run.click(button::kExitFeature);
    QVERIFY(run.mainWindow().isMenuItemEnabled(command::kImportResults));
}

QTEST_MAIN(TestResultsMenu)
#include "tst_results_menu.moc"
