/*
 * Describes the code source window as data: its object name, caption, client size, its controls
 * with their kinds, captions and rectangles, a list of control names, and its menus, the shared
 * ones built from SharedItems. The definition and the window's code both refer to controls through
 * the CodeSourceNames constants, so changing a string here changes both sides together.
 */
#pragma once

#include "ui/shareditems.h"
#include "ui/windowdefinition.h"

// The names the code finds the code source window and its controls by.
namespace CodeSourceNames {

// The window's object name; its caption in the definition is Tools.
inline constexpr const char *window = "tools";
inline constexpr const char *link = "txtlink";
inline constexpr const char *invalidLinkButton = "cmdlink";
inline constexpr const char *notUnderstoodButton = "cmdhelp";
inline constexpr const char *helpButton = "cmd";
// The read-only box that both advice buttons write into.
inline constexpr const char *advice = "txttools";

} // namespace CodeSourceNames

// The code source window: the link box under its heading, the three advice buttons and the
// advice box.
inline const WindowDefinition codeSourceDefinition{
    CodeSourceNames::window,
    "Tools",
    7275,
    3825,
    false,
    {
        {"Shape1", ControlKind::Shape, "", {240, 240, 6735, 855}},
        {"lblcode", ControlKind::Label, "URL to codes -", {960, 360, 1080, 195}},
        {CodeSourceNames::link, ControlKind::TextBox, "Click for link", {360, 600, 6495, 285}, "URL to codes"},
        {"Shape2", ControlKind::Shape, "", {0, 1200, 1695, 1935}},
        {CodeSourceNames::invalidLinkButton, ControlKind::Button, "Invalid Link", {120, 1440, 1455, 375}},
        {CodeSourceNames::notUnderstoodButton, ControlKind::Button, "I dont understand", {120, 1920, 1455, 375}},
        {CodeSourceNames::helpButton, ControlKind::Button, "Help !", {120, 2400, 1455, 375}},
        {CodeSourceNames::advice, ControlKind::ReadOnlyBox, "", {1920, 1200, 4575, 1935}, "Advice"},
    },
    {CodeSourceNames::advice, CodeSourceNames::helpButton, CodeSourceNames::invalidLinkButton,
     CodeSourceNames::notUnderstoodButton, CodeSourceNames::link},
    {
        {"mnufile", "File", {{SharedItems::exit, "Exit", SharedCommand::Exit}}},
        {"mnutools", "Tools", {{SharedItems::codes, "Get Codes ", SharedCommand::CodeSource}}},
        {"mnuHelp", "Help", {{SharedItems::general, "General", SharedCommand::Help}}},
        SharedItems::aboutMenu("About"),
    },
};
