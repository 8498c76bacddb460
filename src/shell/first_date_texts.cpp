#include "shell/first_date_texts.h"

#include "archive/calendar.h"
#include "archive/draw_archive.h"

namespace vl {
namespace {

void replaceAll(std::string &text, const std::string &from, const std::string &to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void replaceInNode(platform::MenuNode &node, const DrawArchive &archive)
{
    node.title = withFirstDate(node.title, archive);
    for (platform::MenuNode &child : node.children)
        replaceInNode(child, archive);
}

} // namespace

std::string withFirstDate(std::string text, const DrawArchive &archive)
{
    if (archive.hasDefaultCalendar())
        return text;
    const CalendarDate first = archive.dateOf(0);
    const std::string full = longDateText(first);
    // The longest form first, so that a shorter one does not match inside it.
    replaceAll(text, "Sunday November 8, 1992", std::string(weekdayName(first.weekday)) + ' ' + full);
    replaceAll(text, "November 8, 1992", full);
    replaceAll(text, "Nov. 8, 1992", shortDateText(first));
    return text;
}

platform::MenuResource withFirstDate(platform::MenuResource menu, const DrawArchive &archive)
{
    for (platform::MenuNode &popup : menu.popups)
        replaceInNode(popup, archive);
    return menu;
}

platform::DialogTemplate withFirstDate(platform::DialogTemplate dialog, const DrawArchive &archive)
{
    for (platform::DialogTemplate::Control &control : dialog.controls)
        control.text = QString::fromStdString(withFirstDate(control.text.toStdString(), archive));
    return dialog;
}

} // namespace vl
