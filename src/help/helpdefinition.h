#pragma once

#include "ui/windowdefinition.h"

// The help window: seven topic options in a frame, the answer box under its heading and the
// Further Help button.
inline const WindowDefinition helpDefinition{
    "Help",
    "Help",
    7530,
    4125,
    true,
    {
        {"lblhelp", ControlKind::Heading, "Help Files -", {240, 120, 1215, 240}},
        {"lbltext", ControlKind::Label, "", {4530, 360, 75, 195}},
        {"Shape1", ControlKind::Shape, "", {120, 600, 2775, 2775}},
        {"txt", ControlKind::ReadOnlyBox, "", {3120, 600, 4215, 3135}, "Answer"},
        {"Option1", ControlKind::Option, "None", {240, 840, 2055, 195}},
        {"opt", ControlKind::Option, "My cheats won't load", {240, 1080, 1935, 255}},
        {"opt2", ControlKind::Option, "My cheats don't work", {240, 1440, 1815, 255}},
        {"opt3", ControlKind::Option, "Where do I get cheats ?", {240, 1800, 2055, 255}},
        {"Option4", ControlKind::Option, "How do I enter cheats ?", {240, 2160, 2055, 255}},
        {"Option6", ControlKind::Option, "How do I save and load ?", {240, 2520, 2175, 255}},
        {"Option5", ControlKind::Option, "Where do I put the trickpack ?", {240, 2880, 2535, 255}},
        {"cmd", ControlKind::Button, "Further Help", {600, 3480, 1575, 375}},
    },
    // "None" comes last although it stands at the top, and Option5 before Option6.
    {"opt", "opt2", "opt3", "Option4", "Option5", "Option6", "txt", "cmd", "Option1"},
    {
        {"mnufile", "File", {{"mnuexit", "Exit"}}},
        {"mnutools", "Tools", {{"mnucodes", "Get Codes"}}},
        {"mnuHelp", "Help", {{"mnugeneral", "General"}}},
        {"mnuabout", "About", {{"mnuversion", "Version"}, {"mnucredits", "Credits"}}},
    },
};
