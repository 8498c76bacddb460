// Windows on a screen of two device pixels per pixel (run with QT_SCALE_FACTOR=2): drawn
// sharp at the device's resolution, laid out where they are in pixels.

#include "shell_fixture.h"

#include <QPushButton>
#include <QTest>

using namespace vl;
using vl::test::ShellFixture;

class TestHighDensity : public QObject
{
    Q_OBJECT

private slots:
    void sharpAtTwiceTheDensity();
};

void TestHighDensity::sharpAtTwiceTheDensity()
{
    ShellFixture run;
    run.click(button::kFrequencyAnalyses);
    AnalyzerWindow &window = run.top();
    const QImage &image = window.backingImage();
    QCOMPARE(image.devicePixelRatio(), 2.0);
    QCOMPARE(image.size(), QSize(2 * 638, 2 * 440));
    QCOMPARE(window.clientArea()->size(), QSize(638, 440)); // the layout stays in pixels
    QCOMPARE(window.button(button::kExitFeature)->geometry(), QRect(527, 395, 105, 40));

    // The short tick of ruler value 35 (one pixel wide, at y = 355 - 12) is two device
    // pixels tall, and only two.
    const QRgb purple = qRgb(127, 0, 127);
    const int y = 2 * (355 - 12);
    QCOMPARE(image.pixel(2 * 38, y), purple);
    QCOMPARE(image.pixel(2 * 38, y + 1), purple);
    QVERIFY(image.pixel(2 * 38, y - 1) != purple);
    QVERIFY(image.pixel(2 * 38, y + 2) != purple);

    // Text is drawn at the device's resolution: a 1x bitmap blown up would make every
    // aligned 2 x 2 block of the title one colour.
    int mixedBlocks = 0;
    for (int by = 2 * 5; by < 2 * 20; by += 2)
        for (int bx = 2 * 425; bx < 2 * 600; bx += 2) {
            const QRgb c = image.pixel(bx, by);
            mixedBlocks +=
                image.pixel(bx + 1, by) != c || image.pixel(bx, by + 1) != c || image.pixel(bx + 1, by + 1) != c;
        }
    QVERIFY2(mixedBlocks > 50, qPrintable(QString::number(mixedBlocks)));
}

QTEST_MAIN(TestHighDensity)
#include "shell/ids.h"
#include "tst_high_density.moc"
