#pragma once

#include "archive/failure.h"

#include <QByteArray>
#include <QJsonObject>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vl::platform {

// One node of a menu: an item (command != 0) or a pop-up holding further nodes.
struct MenuNode
{
    std::string title;
    int command = 0;
    std::vector<MenuNode> children;
    bool atRightEdge = false; // a pop-up placed at the right edge of the menu bar
    bool checkable = false;   // an item that shows a check mark when on
};

struct MenuResource
{
    std::vector<MenuNode> popups; // left to right
};

// The named menus of the program, read from a JSON table: shared pop-ups under "popups"
// (named, so several menus can carry the same one), menus under "menus" as lists of pop-ups
// or names of shared pop-ups. An item is [command, "text"], or [command, "text", "check"] for
// one with a check mark; a pop-up is {"title", "items"}.
// Each menu is built the first time it is asked for, so start-up builds only the main menu;
// a menu with a fault is not found (the tests ask for every one).
class MenuResources
{
public:
    static Result<MenuResources> parse(const QByteArray &json);
    const MenuResource *find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    QJsonObject m_shared, m_table;
    mutable std::map<std::string, MenuResource, std::less<>> m_built;
};

} // namespace vl::platform
