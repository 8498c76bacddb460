// Turns the built-in history's CSV into the store's record layout, written out as a C++ array
// that the program compiles in: so start-up takes the draws from its own memory, with neither
// text to parse nor a resource to look up and copy.
//
//   history_image HISTORY.csv OUTPUT.cpp

#include "archive/draw_archive.h"
#include "archive/history_csv.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: history_image HISTORY.csv OUTPUT.cpp\n");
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
    out << "// Made by history_image from " << std::filesystem::path(argv[1]).filename().string() << "; do not edit.\n"
        << "#include \"archive/builtin_history_image.h\"\n\nnamespace vl {\n\n"
        << "const unsigned char kBuiltinHistoryImage[] = {";
    const auto image = archive->image();
    for (std::size_t i = 0; i < image.size(); ++i)
        out << (i % 20 ? " " : "\n    ") << unsigned(image[i]) << ',';
    out << "\n};\nconst std::size_t kBuiltinHistoryBytes = sizeof kBuiltinHistoryImage;\n\n} // namespace vl\n";
    out.close(); // the last bytes are written here: a failure to write them shows after it
    if (!out) {
        std::fprintf(stderr, "history_image: %s cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
