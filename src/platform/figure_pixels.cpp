#include "platform/figure_pixels.h"

#include "platform/font.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vl::platform {
namespace {

constexpr std::size_t kPlaces = FigureGlyphs::kCharacters.size() * 64; // each symbol at each 64th

std::size_t placeOf(const FigureGlyphs::Placed &glyph)
{
    return std::size_t(glyph.symbol) * 64 + std::size_t(glyph.pen % 64);
}

// Each glyph stands in a cell of its own on the canvas, the text's box at (kMargin, kMargin) in
// it, with room around it wider than any glyph of the window font reaches.
constexpr int kSymbols = int(FigureGlyphs::kCharacters.size());
constexpr int kMargin = 16, kCell = 2 * kMargin;

// Every figure character's glyph in `colour` on `background`, its pen `fraction` 64ths of a
// pixel right of its box's left edge: all of them at once, on one canvas for all (it stays in
// the processor's caches and keeps its paint engine), as a glyph is drawn the same wherever it
// stands on whole pixels.
const QImage &drawnAt(int fraction, QColor colour, QColor background)
{
    static QImage canvas(kSymbols * kCell, 3 * kMargin, QImage::Format_RGB32);
    canvas.fill(background);
    QPainter painter(&canvas);
    painter.setPen(colour);
    painter.drawGlyphRun(QPointF(kMargin, kMargin + kTextLeading), figureGlyphs().apart(fraction / 64.0, kCell));
    return canvas;
}

// The pixels that a glyph's drawing may change, found where it is drawn white on black, the
// most it can change a pixel: without colours, so measured once for all. Not usable where it
// reaches its cell's edge, which leaves its reach unknown.
struct Reach
{
    bool usable = false;
    QRect rect;
};

const Reach &reachOf(std::size_t place)
{
    static std::array<Reach, kPlaces> reaches;
    static std::array<bool, 64> measured{};
    const int fraction = int(place % 64);
    if (!measured[std::size_t(fraction)]) {
        measured[std::size_t(fraction)] = true;
        const QImage &canvas = drawnAt(fraction, Qt::white, Qt::black);
        for (int symbol = 0; symbol < kSymbols; ++symbol) {
            const QRect cell(symbol * kCell, 0, kCell, canvas.height());
            const QRect ink = inkBounds(canvas, cell, qRgb(0, 0, 0));
            Reach &reach = reaches[std::size_t(symbol) * 64 + std::size_t(fraction)];
            if (ink.isEmpty()) {
                reach.usable = true; // a space
                continue;
            }
            reach.usable = ink.left() > cell.left() && ink.top() > cell.top() && ink.right() < cell.right()
                           && ink.bottom() < cell.bottom();
            reach.rect = ink.translated(-cell.left() - kMargin, -kMargin);
        }
        // A glyph at its cell's edge may reach into its neighbours' cells, whose pixels are then
        // not theirs alone.
        std::array<bool, kSymbols> atEdge{};
        for (std::size_t symbol = 0; symbol < atEdge.size(); ++symbol)
            atEdge[symbol] = !reaches[symbol * 64 + std::size_t(fraction)].usable;
        for (std::size_t symbol = 0; symbol < atEdge.size(); ++symbol)
            if ((symbol > 0 && atEdge[symbol - 1]) || (symbol + 1 < atEdge.size() && atEdge[symbol + 1]))
                reaches[symbol * 64 + std::size_t(fraction)].usable = false;
    }
    return reaches[place];
}

// Every glyph drawn so far in one colour on one background, the pixels of all of them in one
// run of memory, which a figure's few glyphs then read without chasing pointers.
struct GlyphsInColours
{
    std::array<std::int32_t, kPlaces> start; // where a place's pixels start; -1 not yet drawn
    std::vector<QRgb> pixels;
    GlyphsInColours() { start.fill(-1); }
};

// A megabyte or two in the few colours of the views; all given back past four, between figures.
constexpr std::size_t kMostPixels = (std::size_t(4) << 20) / sizeof(QRgb);
std::size_t keptPixels = 0;

GlyphsInColours &glyphsIn(QRgb colour, QRgb background)
{
    static std::unordered_map<std::uint64_t, std::unique_ptr<GlyphsInColours>> kept;
    static std::uint64_t lastKey = 0;
    static GlyphsInColours *last = nullptr;
    if (keptPixels > kMostPixels) {
        kept.clear();
        keptPixels = 0;
        last = nullptr;
    }
    const std::uint64_t key = std::uint64_t(colour) << 32 | background;
    if (!last || key != lastKey) {
        std::unique_ptr<GlyphsInColours> &glyphs = kept[key];
        if (!glyphs)
            glyphs = std::make_unique<GlyphsInColours>();
        lastKey = key;
        last = glyphs.get();
    }
    return *last;
}

// Every glyph at the fraction, each usable one's pixels kept at the end of the run.
void drawAt(int fraction, QColor colour, QColor background, GlyphsInColours &drawn)
{
    const QImage &canvas = drawnAt(fraction, colour, background);
    for (int symbol = 0; symbol < kSymbols; ++symbol) {
        const std::size_t place = std::size_t(symbol) * 64 + std::size_t(fraction);
        const QRect &reach = reachOf(place).rect;
        drawn.start[place] = std::int32_t(drawn.pixels.size());
        for (int y = reach.top(); y <= reach.bottom(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(canvas.constScanLine(y + kMargin))
                              + std::ptrdiff_t(symbol) * kCell + kMargin;
            drawn.pixels.insert(drawn.pixels.end(), row + reach.left(), row + reach.right() + 1);
        }
        keptPixels += std::size_t(reach.width()) * std::size_t(reach.height());
    }
}

} // namespace

QRect inkBounds(const QImage &image, QRect area, QRgb paper)
{
    int left = area.right() + 1, right = area.left() - 1, top = area.bottom() + 1, bottom = area.top() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            if (row[x] != paper) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    return right < left ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

bool figureGlyphPixels(std::span<const FigureGlyphs::Placed> placed, int width, int height, Rgb colour, Rgb background,
                       std::span<GlyphPixels> glyphs)
{
    const QColor pen(colour.r, colour.g, colour.b), paper(background.r, background.g, background.b);
    GlyphsInColours &drawn = glyphsIn(pen.rgb(), paper.rgb());
    int free = 0; // the first column that no glyph before may change
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const std::size_t place = placeOf(placed[i]);
        const Reach &reach = reachOf(place);
        if (!reach.usable)
            return false;
        glyphs[i] = {reach.rect, nullptr};
        if (reach.rect.isEmpty())
            continue;
        const int left = placed[i].pen / 64;
        if (left + reach.rect.left() < free || left + reach.rect.right() >= width || reach.rect.top() < 0
            || reach.rect.bottom() >= height)
            return false;
        free = left + reach.rect.right() + 1;
        if (drawn.start[place] < 0)
            drawAt(placed[i].pen % 64, pen, paper, drawn);
    }
    // Only now, with no more glyphs to draw into the run, are places in it handed out.
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (!glyphs[i].reach.isEmpty())
            glyphs[i].pixels = drawn.pixels.data() + drawn.start[placeOf(placed[i])];
    return true;
}

} // namespace vl::platform
