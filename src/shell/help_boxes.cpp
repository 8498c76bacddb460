/*
 * Finds the dialog template that belongs to a Help or About command, has its texts reworded for
 * the stored history, and runs it as a modal box over the window whose menu was used.
 */
#include "shell/help_boxes.h"

#include "platform/dialog_template.h"
#include "shell/analyzer_window.h"
#include "shell/history_texts.h"
#include "shell/ids.h"
#include "shell/program.h"

#include <QDialog>

#include <map>

namespace vl {

QString helpTemplateOf(CommandId menuCommand)
{
    // Written out because the names follow no single rule: `mainHelp(10)`, command 118, opens
    // "DIALOG_0", not "DIALOG_10".
    static const std::map<CommandId, QString> kTemplates{
        {command::kAbout, "About"},
        {command::mainHelp(1), "DIALOG_1"},
        {command::mainHelp(2), "DIALOG_2"},
        {command::mainHelp(3), "DIALOG_3"},
        {command::mainHelp(4), "DIALOG_4"},
        {command::mainHelp(5), "DIALOG_5"},
        {command::kChartSelectorHelp, "DIALOG_5a"},
        {command::kChartHelp, "DIALOG_5b"},
        {command::mainHelp(6), "DIALOG_6"},
        {command::mainHelp(7), "DIALOG_7"},
        {command::kEntrySelectorHelp, "DIALOG_7a"},
        {command::kEntryHelp, "DIALOG_7b"},
        {command::mainHelp(8), "DIALOG_8"},
        {command::kTrendSelectorHelp, "DIALOG_8a"},
        {command::kTrendHelp, "DIALOG_8b"},
        {command::mainHelp(9), "DIALOG_9"},
        {command::mainHelp(10), "DIALOG_0"},
    };
    const auto it = kTemplates.find(menuCommand);
    return it == kTemplates.end() ? QString() : it->second;
}

void openHelpBox(AnalyzerWindow &window, CommandId menuCommand)
{
    const platform::DialogTemplate *dialog = window.program().dialogs().find(helpTemplateOf(menuCommand));
    // No box opens when no template goes by the name.
    if (!dialog)
        return;
    // `forHistory` takes the template by value, so the shared one keeps its wording and each
    // opening is fitted to the archive as it is then.
    const auto box = platform::buildDialog(forHistory(*dialog, window.state().archive), window.clientArea());
    platform::runModal(*box);
}

} // namespace vl
