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

// The text naming the history's first date where it names November 8, 1992, in one of three
// forms, longest first: "Wednesday September 30, 2026", "September 30, 2026", "Sep. 30, 2026".
// Form 0 keeps each mention's own form; each step of `form` shortens every mention by one,
// down to the shortest.
std::string namingTheFirstDate(std::string text, const DrawArchive &archive, int form)
{
    const CalendarDate first = archive.dateOf(0);
    const std::string forms[] = {std::string(weekdayName(first.weekday)) + ' ' + longDateText(first),
                                 longDateText(first), shortDateText(first)};
    // The longest form first, so that a shorter one does not match inside it.
    replaceAll(text, "Sunday November 8, 1992", forms[std::min(form, 2)]);
    replaceAll(text, "November 8, 1992", forms[std::min(form + 1, 2)]);
    replaceAll(text, "Nov. 8, 1992", forms[2]);
    return text;
}

} // namespace

std::string withFirstDate(std::string text, const DrawArchive &archive)
{
    if (archive.hasDefaultCalendar())
        return text;
    return namingTheFirstDate(std::move(text), archive, 0);
}

platform::MenuResource withFirstDate(platform::MenuResource menu, const DrawArchive &archive)
{
    for (platform::MenuNode &popup : menu.popups)
        replaceInNode(popup, archive);
    return menu;
}

platform::DialogTemplate withFirstDate(platform::DialogTemplate dialog, const DrawArchive &archive)
{
    if (archive.hasDefaultCalendar())
        return dialog;
    // A control is of a fixed size: the date in the longest of its forms that fits it.
    for (platform::DialogTemplate::Control &control : dialog.controls) {
        const std::string text = control.text.toStdString();
        for (int form = 0; form < 3; ++form) {
            control.text = QString::fromStdString(namingTheFirstDate(text, archive, form));
            if (platform::textFitsControl(dialog, control, control.text))
                break;
        }
    }
    return dialog;
}

} // namespace vl
