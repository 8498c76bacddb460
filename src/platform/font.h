#pragma once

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

} // namespace vl::platform
