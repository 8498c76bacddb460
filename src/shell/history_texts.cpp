#include "shell/history_texts.h"

#include "archive/calendar.h"
#include "archive/draw_archive.h"
#include "texts/period_names.h"

namespace vl {
namespace {

void replaceAll(std::string &text, const std::string &from, const std::string &to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void replaceInNode(platform::MenuNode &node, const DrawArchive &archive)
{
    node.title = forHistory(node.title, archive);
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

std::string inForm(const std::string &text, const DrawArchive &archive, int dateForm, bool shorterPeriods)
{
    return namingTheFirstDate(namingPeriods(text, periodNamesOf(archive), shorterPeriods), archive, dateForm);
}

} // namespace

std::string forHistory(std::string text, const DrawArchive &archive)
{
    if (archive.hasDefaultCalendar())
        return text;
    return inForm(text, archive, 0, false);
}

platform::MenuResource forHistory(platform::MenuResource menu, const DrawArchive &archive)
{
    for (platform::MenuNode &popup : menu.popups)
        replaceInNode(popup, archive);
    return menu;
}

platform::DialogTemplate forHistory(platform::DialogTemplate dialog, const DrawArchive &archive)
{
    if (archive.hasDefaultCalendar())
        return dialog;
    // A control is of a fixed size: the first date in the longest of its forms that fits it.
    // The periods keep their "Last" unless a control would not hold it; then every control
    // drops it, so that the box names its periods alike.
    platform::DialogTemplate shown = dialog;
    for (const bool shorterPeriods : {false, true}) {
        bool allFit = true;
        for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
            const std::string text = dialog.controls[i].text.toStdString();
            platform::DialogTemplate::Control &control = shown.controls[i];
            for (int form = 0; form < 3; ++form) {
                control.text = QString::fromStdString(inForm(text, archive, form, shorterPeriods));
                if (platform::textFitsControl(shown, control, control.text))
                    break;
            }
            allFit = allFit && platform::textFitsControl(shown, control, control.text);
        }
        if (allFit)
            break;
    }
    return shown;
}

} // namespace vl
