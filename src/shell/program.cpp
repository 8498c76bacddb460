/*
 * Loads what a run starts from and keeps the archive in memory in step with the store's file.
 * `readStartFiles` turns the store into an archive and a possible notice, and `startProgram` moves
 * these into a `Program`. After that, `storeDraw` and `replaceHistory` change the history by
 * saving first and touching the shared state only on success.
 */
#include "shell/program.h"

#include "archive/builtin_history.h"
#include "shell/settings.h"

#include <QFile>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace vl {
namespace {

// How long a start waits for an import to finish, and how often it looks.
constexpr int kImportWaitMs = 3000, kLockPollMs = 50;

// A table compiled into the program: a fault in it is a build fault, so this aborts then.
template <typename Table>
Table loadTable(const QString &resource)
{
    QFile file(resource);
    // A resource that does not open becomes a failure too, so it ends in the same message and
    // abort as one that does not parse.
    Result<Table> table = file.open(QIODevice::ReadOnly) ? Table::parse(file.readAll())
                                                         : Result<Table>(Failure{QStringLiteral("missing")});
    if (!table) {
        std::fprintf(stderr, "vl: the resource %s is damaged (%s)\n", qPrintable(resource),
                     qPrintable(table.failure().text()));
        std::abort();
    }
    return std::move(*table);
}

} // namespace

Program::Program(DrawArchive archive, DrawStore drawStore, const WindowRegistry &windowRegistry)
    : state(std::move(archive)), windows(windowRegistry),
      menus(loadTable<platform::MenuResources>(QStringLiteral(":/vl/menus.json"))), store(std::move(drawStore))
{}

const platform::DialogTemplates &Program::dialogs()
{
    // Filled once and never reset, so the returned reference holds for as long as the `Program`
    // does.
    if (!m_dialogs)
        m_dialogs = loadTable<platform::DialogTemplates>(QStringLiteral(":/vl/dialogs.json"));
    return *m_dialogs;
}

Result<void> Program::storeDraw(int entryPosition, const DrawRecord &record)
{
    // The change is made on copies of both the archive and the buffer; any early return drops them
    // and leaves the shared state as it was.
    DrawArchive archive = state.archive;
    EntryBuffer buffer = state.entryBuffer;
    if (entryPosition == kEntrySlot) {
        // Asked before the append, so that an archive that can take no next draw is reported
        // without a write to the file.
        if (const auto noNextDraw = archive.whyNoNextDraw())
            return Failure{QString::fromStdString(DrawArchive::noNextDrawText(*noNextDraw))};
        AppendDraw(archive, buffer, record);
    } else {
        ReplaceDraw(archive, buffer, entryPosition, record);
    }
    if (Result<void> saved = store.save(archive); saved.failed())
        return saved;
    state.archive = std::move(archive);
    state.entryBuffer = buffer;
    return {};
}

Result<void> Program::replaceHistory(DrawArchive archive, DrawStore::OldFile old)
{
    if (Result<void> saved = store.save(archive, old); saved.failed())
        return saved;
    state.archive = std::move(archive);
    // Reads `state.archive`, since the parameter has been moved from. Without this step the buffer
    // would still hold draws of the former history.
    LoadEntryBuffer(state.archive, state.entryBuffer);
    return {};
}

StartLock lockStoreAtStart(DrawStore &store)
{
    // Tries for the lock anew at each call. Only a `Busy` failure counts as busy; any other
    // failure ends the wait and gives `Go`.
    const auto busy = [&store] {
        const Result<void> locked = store.lock();
        return locked.failed() && locked.failure().kind == Failure::Kind::Busy;
    };
    bool isBusy = busy();
    // Polls only while the holder is not another running program, which would not let go soon.
    // With 3000 ms and steps of 50 ms that is at most 60 further tries; the time the tries
    // themselves take is not counted.
    for (int waited = 0;
         isBusy && store.storeLock().otherHolder() != StoreLock::Holder::Program && waited < kImportWaitMs;
         waited += kLockPollMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kLockPollMs));
        isBusy = busy();
    }
    if (!isBusy)
        return StartLock::Go;
    // The holder is asked for again, as it can have changed during the wait.
    return store.storeLock().otherHolder() == StoreLock::Holder::Program ? StartLock::AlreadyRunning
                                                                         : StartLock::ImportInProgress;
}

StartFiles readStartFiles(DrawStore store)
{
    Result<DrawStore::Stored> loaded = store.load();
    // The built-in history steps in both when the load failed and when it succeeded but found no
    // stored archive. Only the failure produces a notice.
    DrawArchive archive = loaded && loaded->archive ? std::move(*loaded->archive) : builtinHistory();
    // The store is moved here, so what follows must use `files.store` and no longer `store`.
    StartFiles files{std::move(store), std::move(archive), loadChanceBandShown(), {}, {}};
    if (!loaded) {
        const bool damaged = loaded.failure().kind == Failure::Kind::Unusable;
        files.notice = QStringLiteral("The saved draws in %1 cannot be %2: %3.\n\n")
                           .arg(files.store.path(), damaged ? QStringLiteral("used") : QStringLiteral("read"),
                                loaded.failure().reason);
        // An empty `keptAside` means the file was not set aside, and the notice then says that
        // saving is off.
        files.notice +=
            files.store.keptAside().isEmpty()
                ? QStringLiteral("The file was left where it is, and saving is off so that it is not overwritten.")
                : QStringLiteral("The file was kept unchanged as %1.").arg(files.store.keptAside());
        files.notice += QStringLiteral("\n\nThe program starts from its built-in history.");
        files.noticeTitle = QStringLiteral("Saved draws not loaded");
    } else if (const Result<void> locked = files.store.lock(); locked.failed()) {
        // The draws did load; only saving is off.
        files.notice = QStringLiteral("The draws you enter cannot be saved: %1.").arg(locked.failure().reason);
        files.noticeTitle = QStringLiteral("Draws cannot be saved");
    }
    return files;
}

StartUp startProgram(StartFiles files, const WindowRegistry &windows)
{
    // Only the members named here are moved from; `chanceBandShown` is still valid to read below.
    StartUp result{std::make_unique<Program>(std::move(files.archive), std::move(files.store), windows),
                   std::move(files.notice), std::move(files.noticeTitle)};
    result.program->state.chanceBandShown = files.chanceBandShown;
    return result;
}

} // namespace vl
