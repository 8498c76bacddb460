#include "shell/program.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace vl {
namespace {

platform::MenuResources loadMenus()
{
    QFile file(QStringLiteral(":/vl/menus.json"));
    std::string error = "missing";
    std::optional<platform::MenuResources> menus;
    if (file.open(QIODevice::ReadOnly))
        menus = platform::MenuResources::parse(file.readAll(), &error);
    if (!menus) {
        // A resource compiled into the program: a fault here is a build fault.
        std::fprintf(stderr, "vl: the menu resources are damaged (%s)\n", error.c_str());
        std::abort();
    }
    return *menus;
}

} // namespace

Program::Program(DrawArchive archive) : state(std::move(archive)), menus(loadMenus()) {}

} // namespace vl
