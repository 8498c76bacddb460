#include "gfx/primitives.h"
#include "platform/button_style.h"
#include "platform/drawing_log.h"
#include "platform/font.h"
#include "platform/image_surface.h"
#include "platform/picture.h"
#include "platform/recording_surface.h"
#include "platform/window.h"
#include "shell/ids.h"
#include "views/window_catalog.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStaticText>
#include <QStyleOptionButton>
#include <QTest>

#include <array>
#include <functional>
#include <optional>

using namespace vl;
using namespace vl::gfx;
using platform::ImageSurface;

namespace {

QImage whiteImage(int w = 200, int h = 400)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// `image` with the text in blue on `paper` as Qt draws it where textOut writes it at `at`
// (inside `clip` where it is not null).
QImage drawnByQt(QImage image, const QString &text, QPoint at, QRect clip, Rgb paper)
{
    QPainter p(&image);
    if (!clip.isNull())
        p.setClipRect(clip);
    const int height = platform::kTextLeading + QFontMetrics(platform::windowFont()).height();
    const int width = QFontMetrics(platform::windowFont()).horizontalAdvance(text);
    p.fillRect(QRect(at.x(), at.y(), width, height), QColor(paper.r, paper.g, paper.b));
    p.setFont(platform::windowFont());
    p.setPen(QColor(blue.r, blue.g, blue.b));
    p.drawStaticText(at + QPoint(0, platform::kTextLeading), QStaticText(text));
    p.end();
    return image;
}

bool isColour(const QImage &image, int x, int y, Rgb c)
{
    return image.pixel(x, y) == qRgb(c.r, c.g, c.b);
}

// A redraw's clip across the boxes and lines that the tests below draw.
constexpr QRect kAcross(12, 24, 30, 60);

// What `draw` leaves on a white 200 x 100 image of `format`, whole or within `clip` where it is
// not null, as an RGB32 image: an image of a format the surface writes one to one, or of one
// whose drawing it leaves to Qt.
QImage drawnOn(QImage::Format format, QRect clip, const std::function<void(ImageSurface &)> &draw)
{
    QImage image(200, 100, format);
    image.fill(Qt::white);
    {
        ImageSurface s(image, clip);
        draw(s);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

// A window whose paint frames the client area and fills the chart area in a colour that the
// test changes between paints.
class ProbeWindow final : public platform::Window
{
public:
    ProbeWindow() : platform::Window(nullptr, QStringLiteral("probe"), {}) { addButton(1013, "Exit", 7, 395, 625, 40); }
    Rgb fill = blue;

protected:
    void paint(platform::Surface &s) override
    {
        DrawFilledBox(s, 1, 1, 637, 439, 3, red);
        const platform::Pen previous = s.selectPen({platform::PenStyle::Solid, 1, fill});
        const platform::Brush previousBrush = s.selectBrush({fill});
        s.rectangle(0, 0, 638, 440); // the whole client area: clipping decides what changes
        s.selectBrush(previousBrush);
        s.selectPen(previous);
    }
};

// Every kind of call, each argument taken from `a`, so that a test can change any one of them.
struct Arguments
{
    PenStyle style = PenStyle::Dotted;
    std::int16_t width = 2;
    int x = 40, closed = 1, count = 3;
    Rgb colour = orange, background = cyan;
    const char *text = "17 Draws";
};

void paintEveryCall(platform::Surface &s, const Arguments &a, const platform::Picture &picture)
{
    s.selectPen({a.style, a.width, a.colour});
    s.selectBrush({a.background});
    s.moveTo(a.x, 10);
    s.lineTo(150, 90);
    const std::array<Point, 4> points{{{a.x, 100}, {90, 140}, {130, 110}, {60, 180}}};
    s.polyline(points, a.closed != 0);
    s.rectangle(10, 200, a.x + 60, 260);
    s.setTextColour(a.colour);
    s.setBackgroundColour(a.background);
    s.textOut(a.x, 280, a.text, 8);
    s.textOut(20, 370, a.text, a.count); // below all the rest
    s.drawPicture(a.x, 320, picture);
}

} // namespace

Q_DECLARE_METATYPE(Arguments)

class TestPrimitives : public QObject
{
    Q_OBJECT

private slots:
    void lineLeavesItsEndPoint_data();
    void lineLeavesItsEndPoint();
    void everyWidthLeavesItsEndPoint_data();
    void everyWidthLeavesItsEndPoint();
    void dottedLineIsOnePixelDots();
    void graphPeaksDoNotOvershoot();
    void boxWithSwappedCorners_data();
    void boxWithSwappedCorners();
    void filledBoxIsSilverInside();
    void primitivesRestorePenAndBrush();
    void boxIsWhatQtStrokes_data();
    void boxIsWhatQtStrokes();
    void lineIsWhatQtFills_data();
    void lineIsWhatQtFills();
    void textIsWhatDrawingItLeaves_data();
    void textIsWhatDrawingItLeaves();
    void figureCutByTheClipIsWholeLater();
    void buttonCaptionIsQtsDrawing_data();
    void buttonCaptionIsQtsDrawing();
    void invalidateChartAreaKeepsFrameAndButtons();
    void screenShowsTheImageAfterEveryPaint();
    void drawingThatChangesNothingIsNotSent();
    void drawingLogDrawsWhatItWasAsked();
    void drawingLogsDifferInAnyArgument_data();
    void drawingLogsDifferInAnyArgument();
    void wholePaintOfTheSameDrawingKeepsTheImage();
};

void TestPrimitives::lineLeavesItsEndPoint_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("vertical axis") << QPoint(40, 5) << QPoint(40, 356);
    QTest::newRow("upward bar") << QPoint(47, 355) << QPoint(47, 31);
    QTest::newRow("horizontal") << QPoint(10, 20) << QPoint(150, 20);
    QTest::newRow("leftward") << QPoint(150, 30) << QPoint(10, 30);
    QTest::newRow("short tick") << QPoint(37, 100) << QPoint(39, 100);
}

void TestPrimitives::lineLeavesItsEndPoint()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QImage image = whiteImage();
    {
        ImageSurface s(image);
        DrawLine(s, from.x(), from.y(), to.x(), to.y(), PenStyle::Solid, 1, black);
    }
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    const QPoint dir((to.x() - from.x()) / steps, (to.y() - from.y()) / steps);
    for (int i = 0; i < steps; ++i) {
        const QPoint p = from + dir * i;
        QVERIFY2(isColour(image, p.x(), p.y(), black), qPrintable(QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y())));
    }
    QVERIFY(isColour(image, to.x(), to.y(), {255, 255, 255}));
    QVERIFY(isColour(image, (from - dir).x(), (from - dir).y(), {255, 255, 255}));
    // Exactly the pixels of the line are painted.
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += isColour(image, x, y, black);
    QCOMPARE(painted, steps);
}

void TestPrimitives::everyWidthLeavesItsEndPoint_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to"); // the line is drawn both ways
    const QPoint centre(100, 200);
    const std::pair<const char *, QPoint> directions[] = {{"right", {60, 0}},           {"down", {0, 60}},
                                                          {"right and down", {40, 40}}, {"left and down", {-40, 40}},
                                                          {"steep", {13, 57}},          {"shallow", {57, -13}},
                                                          {"steep left", {-9, -50}},    {"shallow left", {-50, 21}}};
    for (int width = 1; width <= 5; ++width)
        for (const auto &[name, d] : directions)
            QTest::addRow("width %d, %s", width, name) << width << centre << centre + d;
}

// The start point is painted and the end point not, whatever the width and direction; drawn
// the other way round, the line covers the same pixels but for the cross-sections at its ends.
void TestPrimitives::everyWidthLeavesItsEndPoint()
{
    QFETCH(int, width);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    const auto draw = [width](QPoint a, QPoint b) {
        QImage image = whiteImage();
        ImageSurface s(image);
        DrawLine(s, a.x(), a.y(), b.x(), b.y(), PenStyle::Solid, width, black);
        return image;
    };
    const QImage forward = draw(from, to), backward = draw(to, from);
    QVERIFY(isColour(forward, from.x(), from.y(), black));
    QVERIFY(!isColour(forward, to.x(), to.y(), black));
    QVERIFY(isColour(backward, to.x(), to.y(), black));
    QVERIFY(!isColour(backward, from.x(), from.y(), black));
    const bool steep = std::abs(to.y() - from.y()) >= std::abs(to.x() - from.x());
    const auto major = [steep](int x, int y) { return steep ? y : x; };
    int startSection = 0;
    for (int y = 0; y < forward.height(); ++y)
        for (int x = 0; x < forward.width(); ++x) {
            const bool f = isColour(forward, x, y, black), b = isColour(backward, x, y, black);
            startSection += f && major(x, y) == major(from.x(), from.y());
            if (f != b)
                QVERIFY2(major(x, y) == major(from.x(), from.y()) || major(x, y) == major(to.x(), to.y()),
                         qPrintable(QStringLiteral("(%1,%2) is painted one way only").arg(x).arg(y)));
        }
    QCOMPARE(startSection, width); // the pen's full width, across the line
}

// A 4-pixel graph line with a sharp peak (as the Trend Graph draws) reaches no further above
// the peak than half its width; a mitre join would spike several pixels past it.
void TestPrimitives::graphPeaksDoNotOvershoot()
{
    QImage image = whiteImage();
    {
        ImageSurface s(image);
        const platform::Pen previous = s.selectPen({PenStyle::Solid, 4, navy});
        const platform::Point peak[] = {{100, 300}, {106, 100}, {112, 300}};
        s.polyline(peak, false);
        s.selectPen(previous);
    }
    int top = image.height();
    for (int y = 0; y < image.height() && top == image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isColour(image, x, y, navy))
                top = y;
    QVERIFY2(top >= 100 - 2, qPrintable(QString::number(top)));
    QVERIFY(top <= 100);
}

void TestPrimitives::dottedLineIsOnePixelDots()
{
    QImage image = whiteImage();
    {
        ImageSurface s(image);
        DrawLine(s, 41, 50, 101, 50, PenStyle::Dotted, 1, magenta);
    }
    int dots = 0;
    for (int x = 41; x < 101; ++x)
        dots += isColour(image, x, 50, magenta);
    QVERIFY(dots >= 25 && dots <= 35);
    for (int x = 41; x < 100; ++x)
        QVERIFY(!(isColour(image, x, 50, magenta) && isColour(image, x + 1, 50, magenta)));
}

void TestPrimitives::boxWithSwappedCorners_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("width 1") << 1;
    QTest::newRow("width 3") << 3;
    QTest::newRow("width 5") << 5;
}

void TestPrimitives::boxWithSwappedCorners()
{
    QFETCH(int, width);
    QImage straight = whiteImage(), swappedBoth = whiteImage(), swappedX = whiteImage();
    {
        ImageSurface a(straight), b(swappedBoth), c(swappedX);
        DrawBox(a, 20, 30, 120, 90, width, blue);
        DrawBox(b, 120, 90, 20, 30, width, blue);
        DrawBox(c, 120, 30, 20, 90, width, blue);
    }
    QCOMPARE(swappedBoth, straight);
    QCOMPARE(swappedX, straight);
    QVERIFY(isColour(straight, 20, 30, blue));
    QVERIFY(isColour(straight, 120, 90, blue));
    QVERIFY(isColour(straight, 70, 60, {255, 255, 255})); // the inside is not painted
}

void TestPrimitives::filledBoxIsSilverInside()
{
    QImage image = whiteImage(700, 460);
    {
        ImageSurface s(image);
        DrawFilledBox(s, 1, 1, 637, 439, 3, red);
    }
    QVERIFY(isColour(image, 1, 200, red));
    QVERIFY(isColour(image, 300, 1, red));
    QVERIFY(isColour(image, 300, 200, silver));
    QVERIFY(isColour(image, 650, 200, {255, 255, 255}));
}

// A box with a solid outline, filled or not, is written as fills where the surface writes the
// image one to one: the same pixels as Qt's stroke, which draws it on any other image.
void TestPrimitives::boxIsWhatQtStrokes_data()
{
    QTest::addColumn<QRect>("corners"); // left, top, right, bottom as the primitive takes them
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("filled"); // a rectangle, or a closed path round the corners
    const std::pair<const char *, QRect> boxes[] = {
        {"a box", QRect(QPoint(10, 20), QPoint(60, 45))},
        {"swapped corners", QRect(QPoint(60, 45), QPoint(10, 20))},
        {"two pixels wide", QRect(QPoint(30, 30), QPoint(32, 80))},
        {"seven pixels wide", QRect(QPoint(30, 30), QPoint(37, 80))},
        {"one pixel high", QRect(QPoint(5, 90), QPoint(150, 91))},
        {"two pixels high", QRect(QPoint(5, 80), QPoint(150, 82))},
        {"empty", QRect(QPoint(40, 40), QPoint(40, 70))},
        {"past the image", QRect(QPoint(-5, -5), QPoint(250, 120))},
    };
    for (const auto &[name, corners] : boxes)
        for (const int width : {1, 2, 3, 4, 5})
            for (const bool filled : {true, false})
                QTest::addRow("%s, width %d, %s", name, width, filled ? "filled" : "outlined")
                    << corners << width << filled;
}

void TestPrimitives::boxIsWhatQtStrokes()
{
    QFETCH(QRect, corners);
    QFETCH(int, width);
    QFETCH(bool, filled);
    const auto draw = [&](ImageSurface &s) {
        s.selectPen({PenStyle::Solid, std::int16_t(width), red});
        s.selectBrush({yellow});
        if (filled)
            s.rectangle(corners.left(), corners.top(), corners.right(), corners.bottom());
        else
            DrawBox(s, corners.left(), corners.top(), corners.right(), corners.bottom(), width, red);
    };
    // Whole, and cut by a redraw's clip across the boxes' edges.
    for (const QRect &clip : {QRect(), kAcross})
        QCOMPARE(drawnOn(QImage::Format_RGB32, clip, draw), drawnOn(QImage::Format_ARGB32_Premultiplied, clip, draw));
}

// A solid line is written into the image's rows where the surface writes the image one to one:
// the same pixels as Qt's fills, which draw it on any other image, whole and cut by a clip.
void TestPrimitives::lineIsWhatQtFills_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("width");
    QTest::newRow("a column down") << QPoint(20, 10) << QPoint(20, 70) << 1;
    QTest::newRow("a column up") << QPoint(31, 90) << QPoint(31, 5) << 1;
    QTest::newRow("a column past the image") << QPoint(40, -20) << QPoint(40, 150) << 1;
    QTest::newRow("a column two wide") << QPoint(25, 15) << QPoint(25, 80) << 2;
    QTest::newRow("a column three wide up, at the left edge") << QPoint(0, 90) << QPoint(0, 5) << 3;
    QTest::newRow("a column of no length") << QPoint(30, 40) << QPoint(30, 40) << 2;
    QTest::newRow("a row") << QPoint(5, 40) << QPoint(150, 40) << 1;
    QTest::newRow("a row three wide, leftward") << QPoint(150, 50) << QPoint(5, 50) << 3;
    QTest::newRow("sloped") << QPoint(8, 12) << QPoint(60, 85) << 1;
}

void TestPrimitives::lineIsWhatQtFills()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, width);
    const auto draw = [&](ImageSurface &s) {
        DrawLine(s, from.x(), from.y(), to.x(), to.y(), PenStyle::Solid, width, red);
    };
    for (const QRect &clip : {QRect(), kAcross})
        QCOMPARE(drawnOn(QImage::Format_RGB32, clip, draw), drawnOn(QImage::Format_ARGB32_Premultiplied, clip, draw));
}

// A text is written on its own background box, and later ones of the same text and colours are
// copies of the first: every one must be what drawing its glyphs there leaves, clip and all.
void TestPrimitives::textIsWhatDrawingItLeaves_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRect>("clip"); // none when null
    QTest::addColumn<int>("scale");  // device pixels a pixel: at 2 every writing draws the glyphs
    QTest::newRow("a caption") << "Wednesday September 30, 2026 (32767 Draws)" << QPoint(51, 20) << QRect() << 1;
    QTest::newRow("descenders, odd place") << "Typically (gjpqy)" << QPoint(13, 97) << QRect() << 1;
    QTest::newRow("a count") << "1538" << QPoint(301, 250) << QRect() << 1;
    QTest::newRow("figures set glyph by glyph")
        << "  -0.1234 {25.00%} 1/7 (9) [40] <3> #5 *6; 8:11, +2 = 10" << QPoint(7, 145) << QRect() << 1;
    // Up to 32 characters a figure is put together out of its glyphs' pixels, where no glyph
    // reaches into a pixel of another's, as "/" and "7" do.
    QTest::newRow("figures put together") << "{25.00%} -0.1234 (9) [40] <3>" << QPoint(7, 145) << QRect() << 1;
    QTest::newRow("the other signs") << "#5 *6; 8:11, +2 = 10" << QPoint(33, 121) << QRect() << 1;
    QTest::newRow("glyphs that share pixels") << "00/7-" << QPoint(7, 145) << QRect() << 1;
    QTest::newRow("figures past the image's edge") << " -12.50%" << QPoint(-9, -4) << QRect() << 1;
    QTest::newRow("figures cut by the clip") << "  12.50%" << QPoint(40, 60) << QRect(0, 0, 58, 66) << 1;
    QTest::newRow("figures, scaled") << "{25.00%} -0.1234" << QPoint(51, 20) << QRect() << 2;
    QTest::newRow("Latin-1 beyond ASCII")
        << QString::fromLatin1("Ziehung f\xfcr M\xe4rz: 17\xb0 \xb1 2 \xd7 3") << QPoint(20, 140) << QRect() << 1;
    QTest::newRow("cut by the clip") << "Select Start-Date for the Graph" << QPoint(40, 60) << QRect(0, 0, 120, 66)
                                     << 1;
    QTest::newRow("cut on its left and top") << "Select Start-Date" << QPoint(40, 60) << QRect(70, 64, 200, 100) << 1;
    QTest::newRow("past the image's edge") << "October 23, 2082" << QPoint(-20, -4) << QRect() << 1;
    QTest::newRow("empty") << "" << QPoint(5, 5) << QRect() << 1;
    // A "T" reaches a pixel left of its box.
    QTest::newRow("a glyph past its box") << "Tested Number:" << QPoint(30, 40) << QRect() << 1;
    QTest::newRow("a glyph past its box, over another colour") << "Tue" << QPoint(30, 143) << QRect() << 1;
    QTest::newRow("a glyph past its box, cut by the clip") << "Thu" << QPoint(40, 60) << QRect(40, 0, 100, 100) << 1;
    QTest::newRow("a caption, scaled") << "Wednesday September 30, 2026 (32767 Draws)" << QPoint(51, 20) << QRect()
                                       << 2;
    QTest::newRow("cut by the clip, scaled")
        << "Select Start-Date for the Graph" << QPoint(40, 60) << QRect(0, 0, 120, 66) << 2;
}

void TestPrimitives::textIsWhatDrawingItLeaves()
{
    QFETCH(QString, text);
    QFETCH(QPoint, at);
    QFETCH(QRect, clip);
    QFETCH(int, scale);
    const QByteArray latin1 = text.toLatin1();
    const QImage start = [&] {
        QImage image = whiteImage(400 * scale, 300 * scale);
        image.setDevicePixelRatio(scale);
        QPainter(&image).fillRect(0, 150, 400, 150, Qt::darkCyan); // a text half over another colour
        return image;
    }();
    // On white, the image's own colour, the background all round the box is the text's.
    for (const Rgb &paper : {silver, yellow, Rgb{255, 255, 255}}) {
        const QImage expected = drawnByQt(start, text, at, clip, paper);
        // The first writing and the copies after it.
        for (int pass = 0; pass < 3; ++pass) {
            QImage image = start;
            {
                ImageSurface s(image, clip);
                s.setTextColour(blue);
                s.setBackgroundColour(paper);
                s.textOut(at.x(), at.y(), latin1.toStdString(), int(latin1.size()));
            }
            QVERIFY2(image == expected, qPrintable(QStringLiteral("pass %1").arg(pass)));
        }
    }
}

void TestPrimitives::primitivesRestorePenAndBrush()
{
    platform::RecordingSurface s;
    const platform::Pen pen{PenStyle::Dotted, 2, orange};
    const platform::Brush brush{cyan};
    s.selectPen(pen);
    s.selectBrush(brush);
    DrawLine(s, 0, 0, 10, 10, PenStyle::Solid, 4, red);
    DrawBox(s, 0, 0, 10, 10, 3, blue);
    DrawFilledBox(s, 0, 0, 10, 10, 5, green);
    QCOMPARE(s.currentPen(), pen);
    QCOMPARE(s.currentBrush(), brush);
    // Each call drew with its own pen.
    QCOMPARE(s.lines().at(0).pen, (platform::Pen{PenStyle::Solid, 4, red}));
    QCOMPARE(s.paths().at(0).pen, (platform::Pen{PenStyle::Solid, 3, blue}));
    QCOMPARE(s.rectangles().at(0).pen, (platform::Pen{PenStyle::Solid, 5, green}));
    QCOMPARE(s.rectangles().at(0).brush, platform::Brush{silver});
}

void TestPrimitives::figureCutByTheClipIsWholeLater()
{
    // A figure written cut short by the clip is whole when written again without it: a repaint
    // of part of a window, and then of the whole.
    const std::string figure = "  98.76%";
    const QImage start = whiteImage(200, 100);
    const QImage expected = drawnByQt(start, QString::fromStdString(figure), QPoint(40, 60), QRect(), silver);
    QImage image = start;
    for (const QRect clip : {QRect(0, 0, 58, 66), QRect()}) {
        ImageSurface s(image, clip);
        s.setTextColour(blue);
        s.setBackgroundColour(silver);
        s.textOut(40, 60, figure, int(figure.size()));
    }
    QCOMPARE(image, expected);
}

void TestPrimitives::buttonCaptionIsQtsDrawing_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<qreal>("scale");
    const int raised = QStyle::State_Enabled | QStyle::State_Raised;
    QTest::newRow("raised") << raised << 1.0;
    QTest::newRow("pressed") << int(QStyle::State_Enabled | QStyle::State_Sunken) << 1.0;
    QTest::newRow("hovered") << (raised | QStyle::State_MouseOver) << 1.0;
    QTest::newRow("focused") << (raised | QStyle::State_HasFocus) << 1.0;
    QTest::newRow("disabled") << int(QStyle::State_Raised) << 1.0;
    QTest::newRow("raised, scaled") << raised << 2.0;
    QTest::newRow("raised, scaled by 1.25") << raised << 1.25;
}

void TestPrimitives::buttonCaptionIsQtsDrawing()
{
    // Every caption of the windows' buttons, at its button's size and one pixel more each way
    // (a half pixel of centring), drawn by the buttons' style and by the application's.
    QFETCH(int, state);
    QFETCH(qreal, scale);
    const auto drawn = [&](const QStyle &style, const QString &caption, QSize size) {
        QImage image(size * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        QStyleOptionButton option;
        option.state = QStyle::State(state);
        option.rect = QRect(QPoint(), size);
        option.text = caption;
        option.palette = QApplication::palette();
        option.palette.setColor(QPalette::ButtonText, QColor(0, 0, 160)); // no other role's colour
        option.fontMetrics = QFontMetrics(platform::windowFont());
        QPainter painter(&image);
        painter.setFont(platform::windowFont());
        style.drawControl(QStyle::CE_PushButton, &option, &painter);
        return image;
    };
    int compared = 0;
    for (const WindowPath &path : windowPaths())
        for (const ButtonDef &b :
             path.buttons.empty() ? std::vector<ButtonDef>() : windowRegistry().windowOf(path.appMode).buttons)
            for (const QSize grown : {QSize(0, 0), QSize(1, 1)}) {
                const QString caption = QString::fromLatin1(b.caption);
                const QSize size = QSize(b.width, b.height) + grown;
                QCOMPARE(drawn(platform::buttonStyle(), caption, size), drawn(*QApplication::style(), caption, size));
                ++compared;
            }
    QVERIFY(compared > 20);
}

void TestPrimitives::invalidateChartAreaKeepsFrameAndButtons()
{
    ProbeWindow window;
    window.open();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage before = window.clientArea()->grab().toImage();
    window.fill = yellow;
    InvalidateChartArea(window);
    QTest::qWait(20);
    const QImage after = window.clientArea()->grab().toImage();
    QCOMPARE(after.size(), before.size());
    const QRect chart(QPoint(3, 3), QPoint(636, 393));
    const QRect buttons = window.button(int(button::kExitFeature))->geometry();
    int changedInside = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const bool same = after.pixel(x, y) == before.pixel(x, y);
            if (chart.contains(x, y))
                changedInside += !same;
            else
                QVERIFY2(same, qPrintable(QStringLiteral("(%1,%2) changed").arg(x).arg(y)));
        }
    }
    QCOMPARE(changedInside, chart.width() * chart.height());
    QVERIFY(!chart.contains(buttons.topLeft()));
    window.closeWindow();
}

// After paints that change all, part or nothing of the picture, what the screen holds of the
// client area (the platform's own backing store) is the window's image, but where the button
// covers it: every drawing reaches the screen.
void TestPrimitives::screenShowsTheImageAfterEveryPaint()
{
    ProbeWindow window;
    window.open();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto screenMatches = [&] {
        QTest::qWait(20);
        const QPoint origin = window.clientArea()->mapTo(&window, QPoint(0, 0));
        const QImage shown =
            window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage &image = window.backingImage();
        const QRect button = window.button(int(button::kExitFeature))->geometry();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!button.contains(x, y) && shown.pixel(origin + QPoint(x, y)) != image.pixel(x, y))
                    return QStringLiteral("(%1,%2) differs").arg(x).arg(y);
        return QString();
    };
    QCOMPARE(screenMatches(), QString());
    window.fill = yellow;
    InvalidateChartArea(window); // part of it
    QCOMPARE(screenMatches(), QString());
    window.repaintAll(); // nothing changes
    QCOMPARE(screenMatches(), QString());
    window.fill = blue;
    window.repaintAll(); // all of it
    QCOMPARE(screenMatches(), QString());
    {
        const auto surface = window.obtainSurface(); // a few pixels, outside a paint
        DrawLine(*surface, 200, 100, 203, 100, platform::PenStyle::Solid, 1, green);
    }
    QCOMPARE(screenMatches(), QString());
    {
        // Every kind of drawing, outside a paint: what reaches the screen is what it drew.
        const platform::Picture picture = platform::Picture::load(QStringLiteral("VL"));
        const auto surface = window.obtainSurface();
        paintEveryCall(*surface, {PenStyle::Solid, 7, 300, 0, 8, red, green, "Drawn"}, picture);
    }
    QCOMPARE(screenMatches(), QString());
    window.closeWindow();
}

void TestPrimitives::drawingThatChangesNothingIsNotSent()
{
    // A frame with its silver inside (wide enough for Qt's fill) and a dotted guide below it,
    // then a bar inside, each drawn twice: what the screen is sent is what changed.
    QImage image = whiteImage();
    const auto draw = [&](std::optional<int> barX) {
        ImageSurface s(image);
        DrawFilledBox(s, 10, 10, 110, 100, 3, red);
        DrawLine(s, 20, 150, 100, 150, PenStyle::Dotted, 1, green);
        if (barX)
            DrawLine(s, *barX, 40, *barX, 90, PenStyle::Solid, 1, blue);
        return s.drawnBounds();
    };
    QCOMPARE(draw({}), QRect(QPoint(9, 9), QPoint(110, 150)));
    QCOMPARE(draw({}), QRect());
    QCOMPARE(draw(60), QRect(QPoint(60, 40), QPoint(60, 89)));
    // Cleared with the inside and drawn anew, the bar leaves its rows across the inside.
    QCOMPARE(draw(60), QRect(QPoint(12, 40), QPoint(107, 89)));
}

// Drawn later from the log, a paint leaves the pixels that drawing it at once leaves.
void TestPrimitives::drawingLogDrawsWhatItWasAsked()
{
    const platform::Picture picture = platform::Picture::load(QStringLiteral("VL"));
    QVERIFY(!picture.isNull());
    QImage direct = whiteImage(), replayed = whiteImage();
    {
        ImageSurface s(direct);
        paintEveryCall(s, {}, picture);
    }
    platform::DrawingLog log;
    paintEveryCall(log, {}, picture);
    {
        ImageSurface s(replayed);
        log.drawOnto(s);
    }
    QVERIFY(direct != whiteImage());
    QCOMPARE(replayed, direct);
}

void TestPrimitives::drawingLogsDifferInAnyArgument_data()
{
    QTest::addColumn<Arguments>("changed");
    const auto with = [](auto change) {
        Arguments a;
        change(a);
        return a;
    };
    QTest::newRow("pen style") << with([](Arguments &a) { a.style = PenStyle::Dashed; });
    QTest::newRow("pen width") << with([](Arguments &a) { a.width = 3; });
    QTest::newRow("a point") << with([](Arguments &a) { a.x = 41; });
    QTest::newRow("closed path") << with([](Arguments &a) { a.closed = 0; });
    QTest::newRow("text count") << with([](Arguments &a) { a.count = 4; });
    QTest::newRow("colour") << with([](Arguments &a) { a.colour = red; });
    QTest::newRow("background") << with([](Arguments &a) { a.background = yellow; });
    QTest::newRow("text") << with([](Arguments &a) { a.text = "17 Draw "; });
}

void TestPrimitives::drawingLogsDifferInAnyArgument()
{
    QFETCH(Arguments, changed);
    const platform::Picture picture = platform::Picture::load(QStringLiteral("VL"));
    platform::DrawingLog first, same, other;
    paintEveryCall(first, {}, picture);
    paintEveryCall(same, {}, picture);
    paintEveryCall(other, changed, picture);
    QVERIFY(first == same);
    QVERIFY(!(first == other));
}

// A whole paint that asks for the drawing the image already holds leaves it as it is; any
// other, or one after a drawing outside a paint, draws it again.
void TestPrimitives::wholePaintOfTheSameDrawingKeepsTheImage()
{
    ProbeWindow window;
    window.open();
    const QImage blueImage = window.backingImage();
    const qint64 drawn = window.backingImage().cacheKey();
    window.repaintAll();
    QCOMPARE(window.backingImage().cacheKey(), drawn);
    window.fill = yellow;
    window.repaintAll();
    QVERIFY(window.backingImage().cacheKey() != drawn);
    QVERIFY(isColour(window.backingImage(), 100, 100, yellow));
    window.fill = blue;
    window.repaintAll();
    QCOMPARE(window.backingImage(), blueImage);
    {
        const auto surface = window.obtainSurface();
        DrawLine(*surface, 200, 100, 203, 100, platform::PenStyle::Solid, 1, green);
    }
    window.repaintAll();
    QCOMPARE(window.backingImage(), blueImage);
    window.fill = yellow;
    InvalidateChartArea(window);
    window.fill = blue;
    window.repaintAll();
    QCOMPARE(window.backingImage(), blueImage);
    window.closeWindow();
}

QTEST_MAIN(TestPrimitives)
#include "tst_primitives.moc"
