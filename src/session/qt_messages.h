#pragma once

namespace vl {

// Keeps the few notes of Qt's that a user can do nothing about from the user (no runtime
// folder, the offscreen platform's limits) and lets every other message of Qt's through, as
// Qt prints it, so that QT_LOGGING_RULES and QT_DEBUG_PLUGINS work; a display that does not
// answer ends the program with exit code 1 and says so. Installed before the application
// object, whose creation already warns when the session has no runtime folder.
void installQtMessageFilter(const char *program);

} // namespace vl
