// Draws the title picture "BITMAP_1" (256 x 136) and the icon "VL" (32 x 32, and at 256 x 256
// for launchers) in the sixteen picture colours and writes them as 16-colour indexed PNG files.
//
//   make_pictures OUTPUT_DIRECTORY

#include "layout/palette.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

QColor colour(vl::Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

QFont boldFont(int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoAntialias); // every pixel stays one of the sixteen colours
    return font;
}

// Every pixel mapped to the nearest of the sixteen colours, stored with that colour table.
QImage toSixteenColours(const QImage &drawn)
{
    QList<QRgb> table;
    for (const auto &named : vl::palette::kPictureColours)
        table << qRgb(named.rgb.r, named.rgb.g, named.rgb.b);
    QImage indexed(drawn.size(), QImage::Format_Indexed8);
    indexed.setColorTable(table);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb p = drawn.pixel(x, y);
            int best = 0, bestDistance = INT_MAX;
            for (int i = 0; i < table.size(); ++i) {
                const int dr = qRed(p) - qRed(table[i]), dg = qGreen(p) - qGreen(table[i]),
                          db = qBlue(p) - qBlue(table[i]);
                const int distance = dr * dr + dg * dg + db * db;
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = i;
                }
            }
            indexed.setPixel(x, y, uint(best));
        }
    }
    return indexed;
}

// A keno ball: a disc with a lighter rim and a letter or number on it.
void drawBall(QPainter &p, QRect box, vl::Rgb fill, const QString &label, int fontSize)
{
    using namespace vl::palette;
    p.setPen(QPen(colour(black), 1));
    p.setBrush(colour(fill));
    p.drawEllipse(box);
    p.setPen(QPen(colour(silver), 1));
    p.setBrush(Qt::NoBrush);
    p.drawArc(box.adjusted(4, 4, -4, -4), 100 * 16, 70 * 16);
    p.setFont(boldFont(fontSize));
    p.setPen(colour(yellow));
    p.drawText(box, Qt::AlignCenter, label);
}

QImage titlePicture()
{
    using namespace vl::palette;
    QImage image(256, 136, QImage::Format_RGB32);
    image.fill(colour(navy));
    QPainter p(&image);
    // Frame: a yellow line inside a red one.
    p.setPen(QPen(colour(red), 2));
    p.drawRect(QRect(1, 1, 253, 133));
    p.setPen(QPen(colour(yellow), 1));
    p.drawRect(QRect(4, 4, 247, 127));

    p.setFont(boldFont(22));
    p.setPen(QColor(Qt::white));
    p.drawText(QRect(0, 8, 256, 30), Qt::AlignCenter, QStringLiteral("VELMORA STATE"));
    p.setPen(QPen(colour(red), 2));
    p.drawLine(28, 40, 227, 40);

    p.setFont(boldFont(12));
    p.setPen(colour(cyan));
    p.drawText(QRect(0, 44, 256, 16), Qt::AlignCenter, QStringLiteral("D A I L Y"));

    const vl::Rgb balls[] = {red, green, blue, purple};
    const QString letters[] = {QStringLiteral("K"), QStringLiteral("E"), QStringLiteral("N"), QStringLiteral("O")};
    for (int i = 0; i < 4; ++i)
        drawBall(p, QRect(40 + 46 * i, 62, 40, 40), balls[i], letters[i], 24);

    // A strip of the board: twenty of eighty marked.
    for (int i = 0; i < 20; ++i) {
        const QRect cell(28 + 10 * i, 110, 8, 8);
        p.setPen(colour(silver));
        p.setBrush(i % 3 == 0 || i % 7 == 2 ? colour(yellow) : colour(navy));
        p.drawRect(cell);
    }
    p.end();
    return toSixteenColours(image);
}

// The icon, drawn on a 32 x 32 grid; larger sizes draw the same design scaled, not a
// blown-up bitmap.
QImage icon(int size = 32)
{
    using namespace vl::palette;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour(navy));
    QPainter p(&image);
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(colour(red), 1));
    p.drawRect(QRect(0, 0, 31, 31));
    p.drawRect(QRect(1, 1, 29, 29));
    p.setPen(QPen(colour(yellow), 1));
    p.setBrush(colour(red));
    p.drawEllipse(QRect(22, 3, 6, 6));
    p.setFont(boldFont(17));
    p.setPen(colour(yellow));
    p.drawText(QRect(1, 7, 30, 22), Qt::AlignCenter, QStringLiteral("VL"));
    p.end();
    return toSixteenColours(image);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures OUTPUT_DIRECTORY\n");
        return 2;
    }
    if (QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")) < 0) {
        std::fprintf(stderr, "make_pictures: DejaVu Sans Bold (fonts-dejavu-core) is missing\n");
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!titlePicture().save(out.filePath(QStringLiteral("BITMAP_1.png")))
        || !icon().save(out.filePath(QStringLiteral("VL.png")))
        || !icon(256).save(out.filePath(QStringLiteral("VL-256.png")))) {
        std::fprintf(stderr, "make_pictures: cannot write to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
