/*
 * Records drawing calls in one list per kind of shape. Selecting a pen, brush or colour only
 * changes the current state, and each drawing call copies what it needs of it, so later selections
 * leave earlier records alone. Order is kept within a list, not between lists.
 */
#include "platform/recording_surface.h"

#include "platform/picture.h"

#include <algorithm>
#include <utility>

namespace vl::platform {

Pen RecordingSurface::selectPen(Pen pen)
{
    return std::exchange(m_pen, pen);
}
Brush RecordingSurface::selectBrush(Brush brush)
{
    return std::exchange(m_brush, brush);
}
void RecordingSurface::moveTo(int x, int y)
{
    m_current = {x, y};
}

// Moving the current point makes successive calls chain: moveTo(0,0), lineTo(5,0), lineTo(5,9)
// records a second line from (5,0).
void RecordingSurface::lineTo(int x, int y)
{
    m_lines.push_back({m_current, {x, y}, m_pen});
    m_current = {x, y};
}

void RecordingSurface::polyline(std::span<const Point> points, bool closed)
{
    // The span only borrows the caller's points, so they are copied.
    m_paths.push_back({{points.begin(), points.end()}, closed, m_pen});
}

void RecordingSurface::rectangle(int left, int top, int right, int bottom)
{
    m_rectangles.push_back({left, top, right, bottom, m_pen, m_brush});
}

void RecordingSurface::setTextColour(Rgb colour)
{
    m_textColour = colour;
}
void RecordingSurface::setBackgroundColour(Rgb colour)
{
    m_background = colour;
}

void RecordingSurface::textOut(int x, int y, std::string_view text, int count)
{
    // A negative count becomes 0 before the unsigned conversion, which would make it huge; a count
    // of 10 on "abc" gives 3.
    const std::size_t shown = std::min<std::size_t>(std::max(count, 0), text.size());
    m_texts.push_back({{x, y}, std::string(text.substr(0, shown)), m_textColour, m_background});
}

void RecordingSurface::drawPicture(int x, int y, const Picture &picture)
{
    m_pictures.push_back({{x, y}, picture.name().toStdString()});
}

std::vector<std::string> RecordingSurface::textsAt(int x, int y) const
{
    std::vector<std::string> found;
    for (const Text &t : m_texts)
        if (t.at == Point{x, y})
            found.push_back(t.text);
    return found;
}

} // namespace vl::platform
