#include "shell_fixture.h"

#include "analysis/chance_overlay.h"
#include "archive/builtin_history.h"
#include "layout/palette.h"
#include "platform/font.h"
#include "platform/image_surface.h"
#include "platform/message_box.h"
#include "platform/recording_surface.h"
#include "shell/ids.h"
#include "shell/settings.h"
#include "views/conjunction_analyzer.h"
#include "views/frequency_chart.h"
#include "views/window_catalog.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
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
            for (const ButtonId id : path.buttons)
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
    void textsStayWholeOverTheBand();
    void limitsStaySeenUnderTheGuides();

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
    const StartUp next = startProgram(readStartFiles(DrawStore(data.filePath("draws.vla"))), windowRegistry());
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
    const StartUp start = startProgram(readStartFiles(DrawStore(data.filePath("draws.vla"))), windowRegistry());
    QVERIFY(!start.program->state.chanceBandShown);
    const Result<void> saved = saveChanceBandShown(true);
    QVERIFY(saved.failed() && saved.failure().text().contains(pipe));
    QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
}

// The Conjunction Analyzer of number 52 over 6 months, whose upper limit runs along the row of
// the titles: every text of the window is whole over the band, not a pixel of it struck
// through.
void TestChanceBand::textsStayWholeOverTheBand()
{
    EntryBuffer buffer;
    LoadEntryBuffer(builtinHistory(), buffer);
    const ConjunctionAnalysis a = analyseConjunction(buffer, 52, 1, true);
    const QFontMetrics metrics(platform::windowFont());
    QVERIFY(std::any_of(a.chance->rules.begin(), a.chance->rules.end(),
                        [&](const ChanceOverlay::Rule &r) { return r.y >= 3 && r.y < 3 + metrics.height(); }));
    QImage image(638, 440, QImage::Format_RGB32);
    platform::RecordingSurface recorded;
    {
        platform::ImageSurface s(image);
        paintConjunctionAnalyzer(s, a);
        paintConjunctionAnalyzer(recorded, a);
    }
    const QRgb blue = qRgb(palette::blue.r, palette::blue.g, palette::blue.b);
    int texts = 0;
    for (const auto &text : recorded.texts()) {
        if (text.colour == palette::blue) // the band's own line
            continue;
        const QRect box(text.at.x, text.at.y, metrics.horizontalAdvance(QString::fromStdString(text.text)),
                        metrics.height());
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                QVERIFY2(image.pixel(x, y) != blue,
                         qPrintable(
                             QStringLiteral("\"%1\" at (%2,%3)").arg(QString::fromStdString(text.text)).arg(x).arg(y)));
        ++texts;
    }
    QVERIFY(texts > 100);
}

// The Frequency Chart at draw 181, where counts equal the band's limits: the dotted magenta
// guides run along the limits, and a limit still shows, at least a quarter of its row blue.
void TestChanceBand::limitsStaySeenUnderTheGuides()
{
    const FrequencyChart c = analyseFrequencyChart(builtinHistory(), 181, "", true);
    QImage image(638, 440, QImage::Format_RGB32);
    {
        platform::ImageSurface s(image);
        paintFrequencyChart(s, c);
    }
    const QRgb blue = qRgb(palette::blue.r, palette::blue.g, palette::blue.b),
               magenta = qRgb(palette::magenta.r, palette::magenta.g, palette::magenta.b);
    int limits = 0, underAGuide = 0;
    for (const ChanceOverlay::Rule &rule : c.chance->rules) {
        if (!rule.limit)
            continue;
        int blues = 0, magentas = 0;
        for (int x = 52; x < 630; ++x) {
            blues += image.pixel(x, rule.y) == blue;
            magentas += image.pixel(x, rule.y) == magenta;
        }
        QVERIFY2(4 * blues >= 630 - 52, qPrintable(QStringLiteral("row %1: %2 blue pixels").arg(rule.y).arg(blues)));
        ++limits;
        underAGuide += magentas > 0;
    }
    QCOMPARE(limits, 2);
    QVERIFY(underAGuide > 0); // the case of the guides along a limit was met
}

QTEST_MAIN(TestChanceBand)
#include "tst_chance_band.moc"
