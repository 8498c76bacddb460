#include "shell/help_boxes.h"

#include "platform/dialog_template.h"
#include "shell/analyzer_window.h"
#include "shell/first_date_texts.h"
#include "shell/program.h"

#include <QDialog>

#include <map>

namespace vl {

QString helpTemplateOf(int command)
{
    static const std::map<int, QString> kTemplates{
        {12, "About"},       {109, "DIALOG_1"},   {110, "DIALOG_2"},   {111, "DIALOG_3"},
        {112, "DIALOG_4"},   {113, "DIALOG_5"},   {1131, "DIALOG_5a"}, {1132, "DIALOG_5b"},
        {114, "DIALOG_6"},   {115, "DIALOG_7"},   {1151, "DIALOG_7a"}, {1152, "DIALOG_7b"},
        {116, "DIALOG_8"},   {1161, "DIALOG_8a"}, {1162, "DIALOG_8b"}, {117, "DIALOG_9"},
        {118, "DIALOG_0"},
    };
    const auto it = kTemplates.find(command);
    return it == kTemplates.end() ? QString() : it->second;
}

void openHelpBox(AnalyzerWindow &window, int command)
{
    const platform::DialogTemplate *dialog = window.program().dialogs().find(helpTemplateOf(command));
    if (!dialog)
        return;
    const auto box = platform::buildDialog(withFirstDate(*dialog, window.state().archive), window.clientArea());
    platform::runModal(*box);
}

} // namespace vl
