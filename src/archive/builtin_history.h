#pragma once

#include "archive/draw_archive.h"

namespace vl {

// The history shipped with the program (resources/history.csv, compiled in as its record
// layout), as an archive. The resource is part of the build, so a fault in it is a build
// fault: this aborts then.
DrawArchive builtinHistory();

} // namespace vl
