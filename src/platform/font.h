#pragma once

#include <future>

class QFont;

namespace vl::platform {

// The one font of every window: DejaVu Sans (the system's, or the copy compiled into the
// program), so that text looks the same on every machine. Its size is fixed so the texts fit
// the places the layouts give them. Needs the application object.
const QFont &windowFont();

// Blank rows above the glyphs in every text cell. The layouts were made for a bitmap system
// font whose glyphs start a few rows below the cell's top, and a few views erase old figures
// with boxes that leave the cell's top rows alone; so glyphs must not reach them.
inline constexpr int kTextLeading = 2;

// Registers the compiled-in copy of the font.
void installWindowFont();

// Has the system's font configuration read on a thread of its own: fontconfig's files and
// caches, most of the time that finding the window font takes, read while the application
// object connects to the display, which needs none of it. Called just before the application
// object is made; the caller waits for the reading once it is made, before any font is asked
// for (Qt would read the configuration again beside it) and before the application object can
// go. Not for the offscreen platform, whose application object is made at once: the thread
// there only slows what runs beside it.
std::future<void> readFontConfigurationAhead();

} // namespace vl::platform
