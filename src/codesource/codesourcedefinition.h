#pragma once

#include "ui/windowdefinition.h"

// The code source window: the link box under its heading, the three advice buttons and the
// advice box.
inline const WindowDefinition codeSourceDefinition{
    "tools",
    "Tools",
    7275,
    3825,
    false,
    {
        {"Shape1", ControlKind::Shape, "", {240, 240, 6735, 855}},
        {"lblcode", ControlKind::Label, "URL to codes -", {960, 360, 1080, 195}},
        {"txtlink", ControlKind::TextBox, "Click for link", {360, 600, 6495, 285}, "URL to codes"},
        {"Shape2", ControlKind::Shape, "", {0, 1200, 1695, 1935}},
        {"cmdlink", ControlKind::Button, "Invalid Link", {120, 1440, 1455, 375}},
        {"cmdhelp", ControlKind::Button, "I dont understand", {120, 1920, 1455, 375}},
        {"cmd", ControlKind::Button, "Help !", {120, 2400, 1455, 375}},
        {"txttools", ControlKind::ReadOnlyBox, "", {1920, 1200, 4575, 1935}, "Advice"},
    },
    {"txttools", "cmd", "cmdlink", "cmdhelp", "txtlink"},
    {
        {"mnufile", "File", {{"mnuexit", "Exit"}}},
        {"mnutools", "Tools", {{"mnucodes", "Get Codes "}}},
        {"mnuHelp", "Help", {{"mnugeneral", "General"}}},
        {"mnuabout", "About", {{"mnuversion", "Version"}, {"mnucredits", "Credits"}}},
    },
};
