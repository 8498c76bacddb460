#include "platform/menu_resource.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vl::platform {
namespace {

struct Reader
{
    QJsonObject shared;
    std::string error;

    std::optional<MenuNode> node(const QJsonValue &value)
    {
        if (value.isArray()) {
            const QJsonArray item = value.toArray();
            if (item.size() != 2 || !item[0].isDouble() || !item[1].isString()) {
                error = "an item must be [command, \"text\"]";
                return std::nullopt;
            }
            return MenuNode{item[1].toString().toStdString(), item[0].toInt(), {}, false};
        }
        if (value.isString()) {
            const QJsonValue named = shared.value(value.toString());
            if (!named.isObject()) {
                error = "no shared pop-up " + value.toString().toStdString();
                return std::nullopt;
            }
            return node(named);
        }
        const QJsonObject popup = value.toObject();
        if (!popup.value("title").isString() || !popup.value("items").isArray()) {
            error = "a pop-up needs a title and items";
            return std::nullopt;
        }
        MenuNode result{popup.value("title").toString().toStdString(), 0, {}, popup.value("right").toBool()};
        for (const QJsonValue &child : popup.value("items").toArray()) {
            auto parsed = node(child);
            if (!parsed)
                return std::nullopt;
            result.children.push_back(std::move(*parsed));
        }
        return result;
    }
};

} // namespace

std::optional<MenuResources> MenuResources::parse(const QByteArray &json, std::string *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    Reader reader{document.object().value("popups").toObject(), {}};
    MenuResources resources;
    if (document.isNull())
        reader.error = parseError.errorString().toStdString();
    const QJsonObject menus = document.object().value("menus").toObject();
    for (auto it = menus.begin(); reader.error.empty() && it != menus.end(); ++it) {
        MenuResource menu;
        for (const QJsonValue &popup : it.value().toArray()) {
            auto parsed = reader.node(popup);
            if (!parsed)
                break;
            menu.popups.push_back(std::move(*parsed));
        }
        resources.m_menus.emplace(it.key().toStdString(), std::move(menu));
    }
    if (!reader.error.empty()) {
        if (error)
            *error = reader.error;
        return std::nullopt;
    }
    return resources;
}

const MenuResource *MenuResources::find(std::string_view name) const
{
    const auto it = m_menus.find(name);
    return it == m_menus.end() ? nullptr : &it->second;
}

std::vector<std::string> MenuResources::names() const
{
    std::vector<std::string> result;
    for (const auto &[name, menu] : m_menus)
        result.push_back(name);
    return result;
}

} // namespace vl::platform
