/*
 * Turns the JSON menu table into trees of nodes, in two stages. Parsing the table only checks that
 * the JSON reads and that there is at least one menu; the content of each menu is checked when it
 * is first looked up. A lookup goes to the menus already built, then to the raw table, where a
 * recursive reader turns each value into a node and stops at the first fault.
 */
#include "platform/menu_resource.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vl::platform {
namespace {

struct Reader
{
    // Implicitly shared by Qt, so giving each reader its own copy does not duplicate the table.
    QJsonObject shared;
    std::string error;

    // The JSON type picks the case: an array is an item, a string names a shared pop-up, and
    // anything else is read as a pop-up object. So [7, "Grid", "check"] gives a checkable item
    // with command 7, while a third element other than "check" is an error.
    std::optional<MenuNode> node(const QJsonValue &value)
    {
        if (value.isArray()) {
            const QJsonArray item = value.toArray();
            const bool checkItem = item.size() == 3 && item[2] == QLatin1String("check");
            if ((item.size() != 2 && !checkItem) || !item[0].isDouble() || !item[1].isString()) {
                error = "an item must be [command, \"text\"] or [command, \"text\", \"check\"]";
                return std::nullopt;
            }
            return MenuNode{item[1].toString().toStdString(), item[0].toInt(), {}, false, checkItem};
        }
        if (value.isString()) {
            const QJsonValue named = shared.value(value.toString());
            if (!named.isObject()) {
                error = "no shared pop-up " + value.toString().toStdString();
                return std::nullopt;
            }
            return node(named);
        }
        // A value that is no object becomes an empty one here, and so fails the test for title and
        // items.
        const QJsonObject popup = value.toObject();
        if (!popup.value("title").isString() || !popup.value("items").isArray()) {
            error = "a pop-up needs a title and items";
            return std::nullopt;
        }
        // Command 0 marks the node as a pop-up; without a "right" entry the flag is false.
        MenuNode result{popup.value("title").toString().toStdString(), 0, {}, popup.value("right").toBool()};
        for (const auto &child : popup.value("items").toArray()) {
            auto parsed = node(child);
            // One bad child fails the whole pop-up, and through it the menu; the error text is
            // already set.
            if (!parsed)
                return std::nullopt;
            result.children.push_back(std::move(*parsed));
        }
        return result;
    }
};

} // namespace

namespace {

std::optional<MenuResource> buildMenu(Reader &reader, const QJsonValue &popups)
{
    MenuResource menu;
    for (const auto &popup : popups.toArray()) {
        auto parsed = reader.node(popup);
        if (!parsed)
            return std::nullopt;
        menu.popups.push_back(std::move(*parsed));
    }
    return menu;
}

} // namespace

Result<MenuResources> MenuResources::parse(const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    MenuResources resources;
    // A document that failed to parse gives empty objects, so both reads can come before the null
    // check.
    resources.m_shared = document.object().value("popups").toObject();
    resources.m_table = document.object().value("menus").toObject();
    Reader reader{resources.m_shared, {}};
    if (document.isNull())
        reader.error = parseError.errorString().toStdString();
    if (resources.m_table.isEmpty() && reader.error.empty())
        reader.error = "no menus";
    if (!reader.error.empty())
        return Failure{QString::fromStdString(reader.error)};
    return resources;
}

const MenuResource *MenuResources::find(std::string_view name) const
{
    // The map compares with std::less<>, so a string_view is looked up without making a string.
    if (const auto it = m_built.find(name); it != m_built.end())
        return &it->second;
    const QJsonValue popups = m_table.value(QString::fromUtf8(name.data(), qsizetype(name.size())));
    if (!popups.isArray())
        return nullptr;
    Reader reader{m_shared, {}};
    auto menu = buildMenu(reader, popups);
    // Map nodes stay put when others are added, so a returned pointer outlasts later lookups. A
    // faulty menu is not kept: each request for it builds and fails again, and the reader's error
    // text is dropped.
    return menu ? &m_built.emplace(std::string(name), std::move(*menu)).first->second : nullptr;
}

// Lists the keys of the raw table, so a menu that find() would refuse is named too.
std::vector<std::string> MenuResources::names() const
{
    std::vector<std::string> result;
    for (auto it = m_table.begin(); it != m_table.end(); ++it)
        result.push_back(it.key().toStdString());
    return result;
}

} // namespace vl::platform
