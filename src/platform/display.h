#pragma once

namespace vl::platform {

// Before the window system is opened: when no display can be reached, says on stderr how to
// get one and returns false, instead of letting the toolkit abort.
bool explainMissingDisplay();

} // namespace vl::platform
