#pragma once

#include "archive/draw_archive.h"

namespace vl {

// The history shipped with the program (resources/history.csv, compiled in as its record
// layout), as an archive. The resource is part of the build, so a fault in it is a build
// fault: this aborts then.
DrawArchive builtinHistory();

// True while a history begins with the built-in one: the stand-in, perhaps with draws the user
// added or corrected since, rather than real results.
bool startsWithBuiltinHistory(const DrawArchive &archive);

} // namespace vl
