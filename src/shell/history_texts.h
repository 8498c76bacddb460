#pragma once

#include "platform/dialog_template.h"
#include "platform/menu_resource.h"

#include <string>

namespace vl {

class DrawArchive;

// The resource texts as the stored history has them say:
//  - those that name the first draw's date ("Since Nov. 8, 1992", "from Sunday November 8,
//    1992") name the history's own first date, in the same form;
//  - for a game drawn several times a day, those that name a period by months and weeks
//    ("Past 3 Weeks", "6 Months") name it by its draws ("Last 21 Draws", "182 Draws").
// In a box, a control gets the longest form that it holds. With the default calendar they read
// exactly as written.
std::string forHistory(std::string text, const DrawArchive &archive);
platform::MenuResource forHistory(platform::MenuResource menu, const DrawArchive &archive);
platform::DialogTemplate forHistory(platform::DialogTemplate dialog, const DrawArchive &archive);

} // namespace vl
