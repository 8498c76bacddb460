/*
 * Records drawing calls as one flat list of 32-bit words and replays them in order onto another
 * Surface. Texts and pictures are kept in lists of their own, which the replay walks in step with
 * their calls. Selecting a pen, brush or colour only notes it in m_selected; the next call that
 * draws with it writes it, and only if it differs from m_kept, the last one written.
 */
#include "platform/drawing_log.h"

#include "platform/picture.h"

#include <utility>

namespace vl::platform {

// A call is its tag and then its arguments in the order given here. The words carry no separators,
// so the recording method and its case in drawOnto must agree on order and number, or every later
// call is misread.
enum class DrawingLog::Call : std::int32_t {
    Pen,        // style, width, colour
    Brush,      // colour
    MoveTo,     // x, y
    LineTo,     // x, y
    Polyline,   // closed, count, then x, y of each point
    Rectangle,  // left, top, right, bottom
    TextColour, // colour
    Background, // colour
    Text,       // x, y, count, length of the text in m_texts
    Picture,    // x, y, the picture's cache key in two halves
};

namespace {

std::int32_t packed(Rgb c)
{
    // Red goes to bits 16 to 23, green to 8 to 15 and blue to the lowest: violet (127, 0, 255)
    // becomes 0x7F00FF.
    return std::int32_t(c.r) << 16 | std::int32_t(c.g) << 8 | std::int32_t(c.b);
}

Rgb unpacked(std::int32_t c)
{
    return {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)};
}

} // namespace

template <typename... Arguments>
void DrawingLog::add(Call call, Arguments... arguments)
{
    m_calls.push_back(std::int32_t(call));
    (m_calls.push_back(std::int32_t(arguments)), ...);
}

void DrawingLog::usePen()
{
    // A pen selected and replaced before anything is drawn leaves no trace in the log.
    if (const Pen &pen = m_selected.pen; pen != m_kept.pen) {
        add(Call::Pen, pen.style, pen.width, packed(pen.colour));
        m_kept.pen = pen;
    }
}

void DrawingLog::useBrush()
{
    // A rectangle takes the pen as well as the brush, so both must be up to date.
    usePen();
    if (m_selected.brush != m_kept.brush) {
        add(Call::Brush, packed(m_selected.brush.colour));
        m_kept.brush = m_selected.brush;
    }
}

void DrawingLog::useTextColours()
{
    if (m_selected.textColour != m_kept.textColour) {
        add(Call::TextColour, packed(m_selected.textColour));
        m_kept.textColour = m_selected.textColour;
    }
    if (m_selected.background != m_kept.background) {
        add(Call::Background, packed(m_selected.background));
        m_kept.background = m_selected.background;
    }
}

Pen DrawingLog::selectPen(Pen pen)
{
    // Hands back the pen selected before, so that a caller can restore it.
    return std::exchange(m_selected.pen, pen);
}

Brush DrawingLog::selectBrush(Brush brush)
{
    return std::exchange(m_selected.brush, brush);
}

void DrawingLog::moveTo(int x, int y)
{
    // Draws nothing itself, so it writes no pen.
    add(Call::MoveTo, x, y);
}

void DrawingLog::lineTo(int x, int y)
{
    usePen();
    add(Call::LineTo, x, y);
}

void DrawingLog::polyline(std::span<const Point> points, bool closed)
{
    usePen();
    // Three points take nine words: the tag, closed, the count and three pairs.
    add(Call::Polyline, closed, points.size());
    for (const Point p : points) {
        m_calls.push_back(p.x);
        m_calls.push_back(p.y);
    }
}

void DrawingLog::rectangle(int left, int top, int right, int bottom)
{
    useBrush();
    add(Call::Rectangle, left, top, right, bottom);
}

void DrawingLog::setTextColour(Rgb colour)
{
    m_selected.textColour = colour;
}

void DrawingLog::setBackgroundColour(Rgb colour)
{
    m_selected.background = colour;
}

void DrawingLog::textOut(int x, int y, std::string_view text, int count)
{
    useTextColours();
    // The count is recorded as given, apart from the text's real length, which the replay needs to
    // find where the next text begins in m_texts.
    add(Call::Text, x, y, count, text.size());
    m_texts.append(text);
}

void DrawingLog::drawPicture(int x, int y, const Picture &picture)
{
    // The cache key names the image's pixels: another picture, or the same one changed, has
    // another key.
    const qint64 key = picture.image().cacheKey();
    // Each argument is cut to 32 bits, so the shifted key gives its upper half and the plain key
    // its lower.
    add(Call::Picture, x, y, key >> 32, key);
    // Only the address is kept: the picture must still exist when the log is replayed.
    m_pictures.push_back(&picture);
}

void DrawingLog::clear()
{
    m_calls.clear();
    m_texts.clear();
    m_pictures.clear();
    // Both go back to the defaults together. A pen or colour equal to its default is then not
    // written, so a replay counts on a target that starts with the same defaults.
    m_selected = m_kept = InForce{};
}

void DrawingLog::drawOnto(Surface &target) const
{
    std::size_t text = 0, picture = 0;
    for (auto at = m_calls.begin(); at != m_calls.end();) {
        // Each call of next moves on by one word. The order in which function arguments are
        // evaluated is not fixed, so at most one next may stand in a call's argument list; the
        // others are read into variables first. A braced list does read from left to right.
        const auto next = [&at] { return *at++; };
        switch (Call(next())) {
        case Call::Pen: {
            const auto style = PenStyle(next());
            const auto width = std::int16_t(next());
            target.selectPen({style, width, unpacked(next())});
            break;
        }
        case Call::Brush:
            target.selectBrush({unpacked(next())});
            break;
        case Call::MoveTo: {
            const int x = next();
            target.moveTo(x, next());
            break;
        }
        case Call::LineTo: {
            const int x = next();
            target.lineTo(x, next());
            break;
        }
        case Call::Polyline: {
            const bool closed = next() != 0;
            const auto count = std::size_t(next());
            std::vector<Point> points(count);
            for (Point &p : points) {
                p.x = next();
                p.y = next();
            }
            target.polyline(points, closed);
            break;
        }
        case Call::Rectangle: {
            const int left = next(), top = next(), right = next();
            target.rectangle(left, top, right, next());
            break;
        }
        case Call::TextColour:
            target.setTextColour(unpacked(next()));
            break;
        case Call::Background:
            target.setBackgroundColour(unpacked(next()));
            break;
        case Call::Text: {
            const int x = next(), y = next(), count = next();
            const auto length = std::size_t(next());
            target.textOut(x, y, std::string_view(m_texts).substr(text, length), count);
            text += length;
            break;
        }
        case Call::Picture: {
            const int x = next(), y = next();
            // Without this step the key's halves would be read as the next call's tag.
            at += 2; // the cache key, for comparing only
            target.drawPicture(x, y, *m_pictures[picture++]);
            break;
        }
        }
    }
}

} // namespace vl::platform
