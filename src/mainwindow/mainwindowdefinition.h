#pragma once

#include "ui/windowdefinition.h"

// The main window: the work-in-progress pane, the final pane, the column of commands, the mode
// options and the guide list.
inline const WindowDefinition mainWindowDefinition{
    "frm1",
    "TrickPack Maker",
    10560,
    6600,
    true,
    {
        {"Shape1", ControlKind::Shape, "", {8880, 120, 1575, 3015}},
        {"lblwip", ControlKind::Heading, "WIP -", {480, 120, 585, 240}},
        {"Text1", ControlKind::Pane, "", {120, 480, 4455, 4575}, "WIP"},
        {"lblfinal", ControlKind::Heading, "Final File -", {4740, 120, 1125, 240}},
        {"Text2", ControlKind::Pane, "", {4680, 480, 4095, 4575}, "Final File"},
        {"New", ControlKind::Button, "New ", {9000, 240, 1335, 375}},
        {"Open", ControlKind::Button, "Open", {9000, 720, 1335, 375}},
        {"Save", ControlKind::Button, "Save", {9000, 1200, 1335, 375}},
        {"transfer", ControlKind::Button, "Transfer", {9000, 1680, 1335, 375}},
        {"Command4", ControlKind::Button, "Reset WIP", {9000, 2160, 1335, 375}},
        {"resetfinal", ControlKind::Button, "Reset Final File", {9000, 2640, 1335, 375}},
        {"opt1", ControlKind::Option, "Normal Mode", {9000, 3360, 1455, 255}},
        {"opt", ControlKind::Option, "Guided Mode", {9000, 3840, 1335, 255}},
        {"lblguide", ControlKind::Heading, "Guided Mode -", {360, 5400, 1575, 240}},
        {"lst", ControlKind::List, "", {2040, 5280, 4575, 1230}, "Guided Mode"},
        {"Image1", ControlKind::Picture, "", {7920, 5640, 1500, 600}, "Trickpack Maker logo"},
    },
    // Transfer comes last although it stands fourth in the column.
    {"New", "Open", "Save", "Command4", "Text1", "Text2", "resetfinal", "opt", "opt1", "lst", "transfer"},
    {
        {"mnufile",
         "File",
         {{"mnunew", "New"},
          {"mnuopen", "Open"},
          {"mnuSave", "Save"},
          {"mnureset", "Reset WIP"},
          {"mnufinal", "Reset Final File"},
          {"mnutransfer", "Transfer"},
          {"mnu8", nullptr},
          {"mnuexit", "Exit"}}},
        {"mnutools", "Tools", {{"mnuDatabase", "Get Codes !"}}},
        {"mnuinstructions", "Help", {{"mnugeneral", "General"}}},
        {"mnuabout", "About ", {{"mnuversion", "Version"}, {"mnucredits", "Credits"}}},
    },
};
