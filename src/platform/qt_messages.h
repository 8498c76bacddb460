#pragma once

namespace vl::platform {

// Keeps Qt's own notes and warnings from the user, and passes its critical and fatal
// messages on to stderr as "<program>: ...". Installed before the application object, whose
// creation already warns when the session has no runtime folder.
void installQtMessageFilter(const char *program);

} // namespace vl::platform
