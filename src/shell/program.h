#pragma once

#include "archive/draw_store.h"
#include "platform/dialog_template.h"
#include "platform/menu_resource.h"
#include "session/shared_state.h"
#include "shell/window_def.h"

#include <memory>
#include <optional>

namespace vl {

// What every window of one run shares: the state, the user-interface resources and the store
// that keeps the draws between runs.
class Program
{
public:
    Program(DrawArchive archive, DrawStore store, const WindowRegistry &windows);

    // Stores a complete draw as `EntryBuffer` record `entryPosition`: one of the last 182
    // (1..182, replaced) or the next draw (183, appended). The file is written first; memory
    // changes only once it holds the new draws, so the two never disagree. Fails, with the
    // reason, when nothing was stored.
    Result<void> storeDraw(int entryPosition, const DrawRecord &record);
    // Makes `archive` the whole history (an import), in the same order: the file, then memory;
    // `old` says whether the file it replaces is kept aside (see DrawStore::save).
    Result<void> replaceHistory(DrawArchive archive, DrawStore::OldFile old);

    SharedState state;
    const WindowRegistry windows;
    // The Help and About boxes' templates, read when the first box opens.
    const platform::DialogTemplates &dialogs();

    platform::MenuResources menus;
    DrawStore store;

private:
    std::optional<platform::DialogTemplates> m_dialogs;
};

// The store's lock is also what keeps the windowed program to one running copy. An import
// holding it is given a few seconds to finish. A lock that cannot be had at all still lets the
// program start (`Go`), with saving off: the start-up notice says why.
enum class StartLock { Go, AlreadyRunning, ImportInProgress };
StartLock lockStoreAtStart(DrawStore &store);

// Start-up, in two steps. The first reads what the program starts from: the draws from the
// store, or the built-in history when there is no store file yet, or it is damaged or cannot
// be read; and the settings. It needs no window, so the program runs it on a thread of its
// own while Qt finds the windows' font. The second makes the program of it; `notice` then says
// once what was wrong, where the file was kept, and whether saving is off, under
// `noticeTitle`.
struct StartFiles
{
    DrawStore store;
    DrawArchive archive;
    bool chanceBandShown = false;
    QString notice;
    QString noticeTitle;
};
StartFiles readStartFiles(DrawStore store);

struct StartUp
{
    std::unique_ptr<Program> program;
    QString notice;
    QString noticeTitle;
};
StartUp startProgram(StartFiles files, const WindowRegistry &windows);

} // namespace vl
