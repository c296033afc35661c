#pragma once

#include "ui/shareditems.h"
#include "ui/windowdefinition.h"

// The names the code finds the help window and its controls by.
namespace HelpNames {

inline constexpr const char *window = "Help";
inline constexpr const char *heading = "lbltext";
inline constexpr const char *answer = "txt";
inline constexpr const char *none = "Option1";
inline constexpr const char *wontLoad = "opt";
inline constexpr const char *dontWork = "opt2";
inline constexpr const char *whereToGet = "opt3";
inline constexpr const char *howToEnter = "Option4";
inline constexpr const char *howToSaveAndLoad = "Option6";
inline constexpr const char *whereToPut = "Option5";
inline constexpr const char *furtherHelpButton = "cmd";

} // namespace HelpNames

// The help window: seven topic options in a frame, the answer box under its heading and the
// Further Help button.
inline const WindowDefinition helpDefinition{
    HelpNames::window,
    "Help",
    7530,
    4125,
    true,
    {
        {"lblhelp", ControlKind::Heading, "Help Files -", {240, 120, 1215, 240}},
        {HelpNames::heading, ControlKind::Label, "", {4530, 360, 75, 195}},
        {"Shape1", ControlKind::Shape, "", {120, 600, 2775, 2775}},
        {HelpNames::answer, ControlKind::ReadOnlyBox, "", {3120, 600, 4215, 3135}, "Answer"},
        {HelpNames::none, ControlKind::Option, "None", {240, 840, 2055, 195}},
        {HelpNames::wontLoad, ControlKind::Option, "My cheats won't load", {240, 1080, 1935, 255}},
        {HelpNames::dontWork, ControlKind::Option, "My cheats don't work", {240, 1440, 1815, 255}},
        {HelpNames::whereToGet, ControlKind::Option, "Where do I get cheats ?", {240, 1800, 2055, 255}},
        {HelpNames::howToEnter, ControlKind::Option, "How do I enter cheats ?", {240, 2160, 2055, 255}},
        {HelpNames::howToSaveAndLoad, ControlKind::Option, "How do I save and load ?", {240, 2520, 2175, 255}},
        {HelpNames::whereToPut, ControlKind::Option, "Where do I put the trickpack ?", {240, 2880, 2535, 255}},
        {HelpNames::furtherHelpButton, ControlKind::Button, "Further Help", {600, 3480, 1575, 375}},
    },
    // "None" comes last although it stands at the top, and where to put the trickpack before how to
    // save and load.
    {HelpNames::wontLoad, HelpNames::dontWork, HelpNames::whereToGet, HelpNames::howToEnter, HelpNames::whereToPut,
     HelpNames::howToSaveAndLoad, HelpNames::answer, HelpNames::furtherHelpButton, HelpNames::none},
    {
        {"mnufile", "File", {{SharedItems::exit, "Exit", SharedCommand::Exit}}},
        {"mnutools", "Tools", {{SharedItems::codes, "Get Codes", SharedCommand::CodeSource}}},
        {"mnuHelp", "Help", {{SharedItems::general, "General", SharedCommand::Help}}},
        SharedItems::aboutMenu("About"),
    },
};
