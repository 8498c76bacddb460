#pragma once

namespace vl::platform {

// Passes Qt's messages on to stderr as "<program>: warning: ...", but for the notes that say
// nothing to a user: that the offscreen platform cannot raise a window, or that the session
// has no runtime folder (Qt then takes one of its own; the program keeps nothing there).
// Installed before the application object, whose creation says the latter.
void installQtMessageFilter(const char *program);

} // namespace vl::platform
