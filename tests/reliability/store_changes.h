#pragma once

#include "archive/draw_archive.h"

namespace vl::test {

// A start archive of 182 plain draws, for a store that does not exist yet.
DrawArchive firstArchive();

// The n-th change of the crash driver's loop, the same for the driver and for the test that
// checks what the driver left: mostly an append, every third step a replace of one of the
// last 182 draws. Only the archive and n decide it.
DrawArchive nextArchive(const DrawArchive &archive, int n);

} // namespace vl::test
