#pragma once

#include "platform/menu_resource.h"
#include "shell/shared_state.h"

namespace vl {

// What every window of one run shares: the state and the user-interface resources.
struct Program
{
    explicit Program(DrawArchive archive);

    SharedState state;
    platform::MenuResources menus;
};

} // namespace vl
