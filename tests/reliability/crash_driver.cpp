// Saves changes to a store in a loop, through the program's own save path, and writes the
// number of each save that returned success on standard output before it goes on. The crash
// test kills it at random moments and checks what the store then holds.
//
//   crash_driver STORE

#include "archive/draw_store.h"
#include "store_changes.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: crash_driver STORE\n");
        return 2;
    }
    vl::DrawStore store(QString::fromLocal8Bit(argv[1]));
    const vl::Result<vl::DrawStore::Stored> loaded = store.load();
    if (!loaded) {
        std::fprintf(stderr, "crash_driver: the store cannot be used: %s\n", qPrintable(loaded.failure().reason));
        return 1;
    }
    vl::DrawArchive archive = loaded->archive ? *loaded->archive : vl::test::firstArchive();
    for (int n = 0;; ++n) {
        const vl::DrawArchive next = vl::test::nextArchive(archive, n);
        if (const vl::Result<void> saved = store.save(next); saved.failed()) {
            std::fprintf(stderr, "crash_driver: %s\n", qPrintable(saved.failure().text()));
            return 1;
        }
        std::printf("%d\n", n);
        std::fflush(stdout);
        archive = next;
    }
}
