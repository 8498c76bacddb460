// Turns the built-in history's CSV into the store's record layout, which the program embeds:
// so start-up copies the draws instead of parsing text.
//
//   history_image HISTORY.csv OUTPUT

#include "archive/draw_archive.h"
#include "archive/history_csv.h"

#include <cstdio>
#include <fstream>
#include <iterator>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: history_image HISTORY.csv OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    vl::Result<std::vector<vl::DrawRecord>> parsed = vl::parseHistoryCsv(text);
    if (!parsed) {
        std::fprintf(stderr, "history_image: %s\n",
                     qPrintable(parsed.failure().inFile(QString::fromLocal8Bit(argv[1])).text()));
        return 1;
    }
    const auto archive = vl::DrawArchive::fromDraws(*parsed);
    if (!archive) {
        std::fprintf(stderr, "history_image: %s: not 182..32767 draws\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    const auto image = archive->image();
    out.write(reinterpret_cast<const char *>(image.data()), std::streamsize(image.size()));
    return out ? 0 : 1;
}
