// vl-cli's commands but render, linked with no window library: a command that came to need
// code of the windows would not link here. Each runs in this process, as vl-cli runs it.

#include "cli/commands.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <unistd.h>

class TestCommandsWithoutWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyCommandButRender_data();
    void everyCommandButRender();

private:
    QTemporaryDir m_home;
};

namespace {

// Runs `command` with standard output in a file; gives its exit code and what it wrote.
std::pair<int, QByteArray> runCaptured(int (*command)(const QStringList &), const QStringList &arguments,
                                       const QString &outputPath)
{
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    std::FILE *file = std::fopen(qPrintable(outputPath), "w");
    dup2(fileno(file), STDOUT_FILENO);
    const int code = command(arguments);
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::fclose(file);
    QFile written(outputPath);
    written.open(QIODevice::ReadOnly);
    return {code, written.readAll()};
}

} // namespace

void TestCommandsWithoutWindows::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_DATA_HOME", m_home.filePath("data").toLocal8Bit());
}

void TestCommandsWithoutWindows::everyCommandButRender_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("jsonField"); // a field the JSON must hold; empty: not JSON
    for (const char *view :
         {"frequency", "regression", "conjunction", "overdue", "skipping", "chart", "trend", "patterns", "calendar"})
        QTest::addRow("report %s", view) << QStringList{"report", view, "--json"} << "view";
    QTest::newRow("stats") << QStringList{"stats", "--json"} << "degreesOfFreedom";
    QTest::newRow("odds") << QStringList{"odds", "--json"} << "odds";
    QTest::newRow("check") << QStringList{"check", "3,17,42,66", "--json"} << "tickets";
    QTest::newRow("export") << QStringList{"export", "-"} << "";
}

void TestCommandsWithoutWindows::everyCommandButRender()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, jsonField);
    const QString name = arguments.takeFirst();
    arguments.prepend("vl-cli " + name);
    const auto command = name == "report"  ? vl::cli::runReport
                         : name == "stats" ? vl::cli::runStats
                         : name == "odds"  ? vl::cli::runOdds
                         : name == "check" ? vl::cli::runCheck
                                           : vl::cli::runExport;
    const auto [code, out] = runCaptured(command, arguments, m_home.filePath("out"));
    QCOMPARE(code, 0);
    if (jsonField.isEmpty()) {
        QVERIFY(out.startsWith("date,n1,"));
        QCOMPARE(out.count('\n'), 1 + 1538);
    } else {
        QVERIFY2(QJsonDocument::fromJson(out).object().contains(jsonField), out.left(200).constData());
    }
}

QTEST_GUILESS_MAIN(TestCommandsWithoutWindows)
#include "tst_commands_without_windows.moc"
