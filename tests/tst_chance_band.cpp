#include "shell_fixture.h"

#include "platform/message_box.h"
#include "shell/ids.h"
#include "shell/settings.h"
#include "views/window_catalog.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace vl;
using vl::test::ShellFixture;

namespace {

// Opens the window of `name` from the main window, as its buttons do.
AnalyzerWindow &open(ShellFixture &run, const char *name)
{
    for (const WindowPath &path : windowPaths())
        if (QLatin1String(path.name) == QLatin1String(name))
            for (int id : path.buttons)
                run.click(id);
    return run.top();
}

} // namespace

class TestChanceBand : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { platform::setMessageSink({}); }
    void switchesOnAndOff_data();
    void switchesOnAndOff();
    void survivesARestart();
    void failedSaveIsReported();
    void namedPipeAtTheSettingsIsLeftAlone();

private:
    std::unique_ptr<QTemporaryDir> m_config;
};

// Each test keeps its settings in a folder of its own.
void TestChanceBand::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", m_config->path().toLocal8Bit());
}

void TestChanceBand::switchesOnAndOff_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("Frequency Analyzer") << "frequency";
    QTest::newRow("Conjunction Analyzer") << "conjunction";
    QTest::newRow("Frequency Chart") << "chart";
}

// Off, the chart is what it always was; on, the band is drawn and the item checked; off again,
// the picture is exactly the first one.
void TestChanceBand::switchesOnAndOff()
{
    QFETCH(QString, window);
    ShellFixture run;
    AnalyzerWindow &chart = open(run, qPrintable(window));
    QAction *item = chart.menuAction(command::kShowChanceBand);
    QVERIFY(item && item->isCheckable() && !item->isChecked());
    const QImage off = chart.backingImage();
    QVERIFY(run.choose(command::kShowChanceBand));
    QVERIFY(run.state().chanceBandShown);
    QVERIFY(item->isChecked());
    const QImage on = chart.backingImage();
    QVERIFY(on != off);
    chart.repaintAll(); // a full paint draws the same band
    QCOMPARE(chart.backingImage(), on);
    QVERIFY(run.choose(command::kShowChanceBand));
    QVERIFY(!item->isChecked());
    QCOMPARE(chart.backingImage(), off);
}

void TestChanceBand::survivesARestart()
{
    QTemporaryDir data;
    {
        ShellFixture run;
        open(run, "frequency");
        QVERIFY(run.choose(command::kShowChanceBand));
    }
    QVERIFY(loadChanceBandShown());
    const StartUp next = startProgram(DrawStore(data.filePath("draws.vla")), windowRegistry());
    QVERIFY(next.program->state.chanceBandShown);
    auto *main = new MainWindow(*next.program);
    main->open();
    main->button(button::kConjunctionAnalyses)->click();
    auto &conjunction = *static_cast<AnalyzerWindow *>(platform::Window::focusWindow());
    QVERIFY(conjunction.menuAction(command::kShowChanceBand)->isChecked());
    main->closeWindow();
    ShellFixture::settle();
}

// A setting that cannot be written is said, with the file; the band still changes for now.
void TestChanceBand::failedSaveIsReported()
{
    const QString blocked = m_config->filePath("not-a-folder");
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("XDG_CONFIG_HOME", blocked.toLocal8Bit());
    QStringList said;
    platform::setMessageSink([&](const QString &, const QString &text) { said << text; });
    ShellFixture run;
    open(run, "chart");
    QVERIFY(run.choose(command::kShowChanceBand));
    QVERIFY(run.state().chanceBandShown);
    QCOMPARE(said.size(), 1);
    QVERIFY2(said[0].contains(blocked + "/VL/vl.ini"), qPrintable(said[0]));
    QVERIFY(!loadChanceBandShown());
}

// A named pipe where the settings belong would block a read for ever: the start goes on with
// the band off, and a change says why it is not kept.
void TestChanceBand::namedPipeAtTheSettingsIsLeftAlone()
{
    QVERIFY(QDir().mkpath(m_config->filePath("VL")));
    const QString pipe = m_config->filePath("VL/vl.ini");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QTemporaryDir data;
    const StartUp start = startProgram(DrawStore(data.filePath("draws.vla")), windowRegistry());
    QVERIFY(!start.program->state.chanceBandShown);
    const auto problem = saveChanceBandShown(true);
    QVERIFY(problem && problem->contains(pipe));
    QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
}

QTEST_MAIN(TestChanceBand)
#include "tst_chance_band.moc"
