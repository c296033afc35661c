#pragma once

#include "windowdefinition.h"

// The names of the menu items that every window has and ProgramWindow runs.
namespace SharedItems {

inline constexpr const char *exit = "mnuexit";
// Get Codes: the main window's item bears a name of its own.
inline constexpr const char *codes = "mnucodes";
inline constexpr const char *mainWindowCodes = "mnuDatabase";
inline constexpr const char *general = "mnugeneral";
inline constexpr const char *version = "mnuversion";
inline constexpr const char *credits = "mnucredits";

// The About menu that every window ends with; only its caption differs.
inline MenuDefinition aboutMenu(const char *caption)
{
    return {"mnuabout",
            caption,
            {{version, "Version", SharedCommand::Version}, {credits, "Credits", SharedCommand::Credits}}};
}

} // namespace SharedItems
