// Decodes the pictures' PNG files into the pixels the windows draw from, written out as a C++
// table that the program compiles in: so a window takes its pictures from the program's own
// memory, with no file to decode and no pixels to convert at start.
//
//   picture_pixels OUTPUT.cpp NAME=FILE.png...

#include <QImage>
#include <QString>

#include <cstdio>
#include <fstream>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: picture_pixels OUTPUT.cpp NAME=FILE.png...\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << "// Made by picture_pixels from the pictures' PNG files; do not edit.\n"
        << "#include \"platform/picture_pixels.h\"\n\n#include <iterator>\n\nnamespace vl::platform {\nnamespace {\n";
    QStringList table;
    for (int i = 2; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const qsizetype equals = argument.indexOf('=');
        const QString name = argument.left(equals), path = argument.mid(equals + 1);
        const QImage file(path);
        if (equals <= 0 || file.isNull()) {
            std::fprintf(stderr, "picture_pixels: %s is no NAME=FILE.png of a picture\n", argv[i]);
            return 1;
        }
        // Converted as the windows keep a picture: premultiplied where it has transparency.
        const bool alpha = file.hasAlphaChannel();
        const QImage image = file.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        const QString array = QStringLiteral("k") + name + QStringLiteral("Pixels");
        out << "\nconst std::uint32_t " << array.toStdString() << "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const std::uint32_t *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                out << (x % 8 ? " " : "\n    ") << "0x" << std::hex << line[x] << std::dec << ',';
        }
        out << "\n};\n";
        table << QStringLiteral("    {\"%1\", %2, %3, %4, %5},\n")
                     .arg(name)
                     .arg(image.width())
                     .arg(image.height())
                     .arg(alpha ? QStringLiteral("true") : QStringLiteral("false"), array);
    }
    out << "\n} // namespace\n\nconst PicturePixels kPicturePixels[] = {\n"
        << table.join(QString()).toStdString() << "};\n"
        << "const std::size_t kPicturePixelCount = std::size(kPicturePixels);\n\n} // namespace vl::platform\n";
    out.close(); // the last bytes are written here: a failure to write them shows after it
    if (!out) {
        std::fprintf(stderr, "picture_pixels: %s cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
