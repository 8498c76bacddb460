#pragma once

#include "platform/surface.h"

#include <string>
#include <vector>

namespace vl::platform {

// A surface that draws nothing and keeps the list of what was asked of it, with the pen,
// brush and colours in force at each call, so a test can say "the bar of 73 runs from
// (x,355) to (x,31)" without comparing pixels.
class RecordingSurface final : public Surface
{
public:
    struct Line
    {
        Point from, to;
        Pen pen;
    };
    struct Path
    {
        std::vector<Point> points;
        bool closed;
        Pen pen;
    };
    struct Rectangle
    {
        int left, top, right, bottom;
        Pen pen;
        Brush brush;
    };
    struct Text
    {
        Point at;
        std::string text;
        Rgb colour, background;
    };
    struct PictureCopy
    {
        Point at;
        std::string name;
    };

    Pen selectPen(Pen pen) override;
    Brush selectBrush(Brush brush) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void polyline(std::span<const Point> points, bool closed) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void setTextColour(Rgb colour) override;
    void setBackgroundColour(Rgb colour) override;
    void textOut(int x, int y, std::string_view text, int count) override;
    void drawPicture(int x, int y, const Picture &picture) override;

    const std::vector<Line> &lines() const { return m_lines; }
    const std::vector<Path> &paths() const { return m_paths; }
    const std::vector<Rectangle> &rectangles() const { return m_rectangles; }
    const std::vector<Text> &texts() const { return m_texts; }
    const std::vector<PictureCopy> &pictures() const { return m_pictures; }

    // The texts written at one point, in order.
    std::vector<std::string> textsAt(int x, int y) const;

    Pen currentPen() const { return m_pen; }
    Brush currentBrush() const { return m_brush; }

private:
    Pen m_pen{};
    Brush m_brush{};
    Rgb m_textColour{0, 0, 0};
    Rgb m_background{255, 255, 255};
    Point m_current{};
    std::vector<Line> m_lines;
    std::vector<Path> m_paths;
    std::vector<Rectangle> m_rectangles;
    std::vector<Text> m_texts;
    std::vector<PictureCopy> m_pictures;
};

} // namespace vl::platform
