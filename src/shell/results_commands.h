#pragma once

#include "shell/ids.h"

namespace vl {

class MainWindow;

// The main menu's "Import Results…", "Replace History…" and "Export Results…": the importer
// and the export of the companion program, with file dialogs, progress and boxes. An import
// changes nothing unless every check passed, or the user chose to leave the bad lines out; it
// adds to the user's history, and takes the place of the built-in sample draws. A replacement
// keeps the history it replaces beside the store.
void importResults(MainWindow &window, CommandId command);
void exportResults(MainWindow &window, CommandId command);

} // namespace vl
