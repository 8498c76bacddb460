// One save through a save path of the windowed program, for the crash-state test: the store as
// the entry window stores a draw, or the settings file as "Show Chance Band" keeps the choice.
// Says "saved" on standard output once the save returned success.
//
//   save_once store STORE
//   save_once settings

#include "archive/draw_store.h"
#include "shell/settings.h"
#include "store_changes.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    vl::Result<void> saved;
    if (argc == 3 && !std::strcmp(argv[1], "store")) {
        vl::DrawStore store(QString::fromLocal8Bit(argv[2]));
        const vl::Result<vl::DrawStore::Stored> loaded = store.load();
        if (!loaded || !loaded->archive) {
            std::fprintf(stderr, "save_once: no sound store to change\n");
            return 1;
        }
        saved = store.save(vl::test::nextArchive(*loaded->archive, 0));
    } else if (argc == 2 && !std::strcmp(argv[1], "settings")) {
        saved = vl::saveChanceBandShown(true);
    } else {
        std::fprintf(stderr, "usage: save_once store STORE | save_once settings\n");
        return 2;
    }
    if (saved.failed()) {
        std::fprintf(stderr, "save_once: %s\n", qPrintable(saved.failure().text()));
        return 1;
    }
    std::fputs("saved\n", stdout);
    return 0;
}
