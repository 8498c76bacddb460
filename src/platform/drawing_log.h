#pragma once

#include "platform/surface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vl::platform {

// A surface that keeps what is asked of it, in order, to be compared with another paint's and
// drawn later onto any surface, as if the paint had been drawn there itself. A window paints
// into one first, so that a paint that asks for the same drawing as the last leaves its image
// as it is. A pen, brush or colour is kept only where a drawing uses it, so that a paint that
// selects a pen and the one before it again around each line keeps the line alone.
class DrawingLog final : public Surface
{
public:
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

    // Empty again, as a fresh log, keeping the room it has taken.
    void clear();

    // The same calls, with the same arguments, on `target`. The pictures drawn must still exist.
    void drawOnto(Surface &target) const;

    // The same drawing: the same drawing calls with the same arguments, each with the same pen,
    // brush and colours in force, each picture in the same state.
    bool operator==(const DrawingLog &other) const { return m_calls == other.m_calls && m_texts == other.m_texts; }

private:
    enum class Call : std::int32_t;
    template <typename... Arguments>
    void add(Call call, Arguments... arguments);
    // Keeps the pen (with the brush, or with the text colours) in force where it is not yet.
    void usePen();
    void useBrush();
    void useTextColours();

    // Each call and its arguments as integers; the texts, one after another, in m_texts.
    std::vector<std::int32_t> m_calls;
    std::string m_texts;
    std::vector<const Picture *> m_pictures;
    // A fresh surface's: a black width-1 pen, a white brush, black text on white.
    struct InForce
    {
        Pen pen{};
        Brush brush{};
        Rgb textColour{0, 0, 0};
        Rgb background{255, 255, 255};
    };
    // What the paint selected, and what the calls kept so far leave in force.
    InForce m_selected, m_kept;
};

} // namespace vl::platform
