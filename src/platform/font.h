#pragma once

class QFont;

namespace vl::platform {

// The one font of every window: DejaVu Sans, compiled into the program so that text looks the
// same on every machine. Its size is fixed so the texts fit the places the layouts give them.
const QFont &windowFont();

// Registers the compiled-in font file; called once the application object exists.
void installWindowFont();

} // namespace vl::platform
