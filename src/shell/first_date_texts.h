#pragma once

#include "platform/dialog_template.h"
#include "platform/menu_resource.h"

#include <string>

namespace vl {

class DrawArchive;

// The texts that name the first draw's date ("Since Nov. 8, 1992", "from Sunday November 8,
// 1992") name the history's own first date, in the same form; in a box, in a shorter form
// where the control would not hold that one. With the default calendar they read exactly as
// written.
std::string withFirstDate(std::string text, const DrawArchive &archive);
platform::MenuResource withFirstDate(platform::MenuResource menu, const DrawArchive &archive);
platform::DialogTemplate withFirstDate(platform::DialogTemplate dialog, const DrawArchive &archive);

} // namespace vl
