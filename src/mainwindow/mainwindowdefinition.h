/*
 * Names the main window's controls and File menu items, the lines Guided Mode lists, and the
 * window's layout, tab order and menus. MainWindow finds each control and item by these names and
 * connects them.
 */
#pragma once

#include "ui/shareditems.h"
#include "ui/windowdefinition.h"

// The names the code finds the main window and its controls by.
namespace MainWindowNames {

inline constexpr const char *window = "frm1";
// The editable pane that Open fills and Transfer copies from.
inline constexpr const char *wipPane = "Text1";
// Set read-only by MainWindow; it receives the opened file or the transferred text, and Save
// writes its text.
inline constexpr const char *finalPane = "Text2";
// Both New and its menu item clear both panes.
inline constexpr const char *newButton = "New";
// The button reads the chosen file once into the WIP pane and copies that into the final pane on
// success.
inline constexpr const char *openButton = "Open";
inline constexpr const char *saveButton = "Save";
// Transfer copies the WIP pane into the final pane, passing a CR LF to copyFrom.
inline constexpr const char *transferButton = "transfer";
// Clears only the WIP pane, as its menu item does.
inline constexpr const char *resetWipButton = "Command4";
// Clears only the final pane, as its menu item does.
inline constexpr const char *resetFinalButton = "resetfinal";
// Clicking it empties the guide list.
inline constexpr const char *normalMode = "opt1";
// Each click adds all of guideLines to the list again, so repeated clicks repeat the lines.
inline constexpr const char *guidedMode = "opt";
inline constexpr const char *guide = "lst";
// A picture label; clicking it shows the thank-you message.
inline constexpr const char *logo = "Image1";
inline constexpr const char *newItem = "mnunew";
// Unlike the Open button, this item reads the file once for each pane; a failed read leaves that
// pane's text as it was.
inline constexpr const char *openItem = "mnuopen";
// Like the Save button, it appends the final pane's text to the chosen name with ".tch" added; a
// cancelled dialog writes nothing.
inline constexpr const char *saveItem = "mnuSave";
inline constexpr const char *resetWipItem = "mnureset";
inline constexpr const char *resetFinalItem = "mnufinal";
inline constexpr const char *transferItem = "mnutransfer";
// In both panes' context menus.
inline constexpr const char *showBlanksItem = "show-unwanted-blanks";

} // namespace MainWindowNames

// The lines that Guided Mode adds to the guide list, each time it is chosen.
inline constexpr const char *guideLines[] = {
    "1. Copy and paste the cheats into WIP",
    "2. Edit the file so the spaces can be all the way left.",
    "3. Hit transfer",
    "4. Save File",
    "Note - You do not need to put spaces after the last code !",
    "Note - No spaces can exist after a copied and pasted file !",
};

// The main window: the work-in-progress pane, the final pane, the column of commands, the mode
// options and the guide list.
inline const WindowDefinition mainWindowDefinition{
    MainWindowNames::window,
    "TrickPack Maker",
    10560,
    6600,
    true,
    {
        {"Shape1", ControlKind::Shape, "", {8880, 120, 1575, 3015}},
        {"lblwip", ControlKind::Heading, "WIP -", {480, 120, 585, 240}},
        {MainWindowNames::wipPane, ControlKind::Pane, "", {120, 480, 4455, 4575}, "WIP"},
        {"lblfinal", ControlKind::Heading, "Final File -", {4740, 120, 1125, 240}},
        {MainWindowNames::finalPane, ControlKind::Pane, "", {4680, 480, 4095, 4575}, "Final File"},
        {MainWindowNames::newButton, ControlKind::Button, "New ", {9000, 240, 1335, 375}},
        {MainWindowNames::openButton, ControlKind::Button, "Open", {9000, 720, 1335, 375}},
        {MainWindowNames::saveButton, ControlKind::Button, "Save", {9000, 1200, 1335, 375}},
        {MainWindowNames::transferButton, ControlKind::Button, "Transfer", {9000, 1680, 1335, 375}},
        {MainWindowNames::resetWipButton, ControlKind::Button, "Reset WIP", {9000, 2160, 1335, 375}},
        {MainWindowNames::resetFinalButton, ControlKind::Button, "Reset Final File", {9000, 2640, 1335, 375}},
        {MainWindowNames::normalMode, ControlKind::Option, "Normal Mode", {9000, 3360, 1455, 255}},
        {MainWindowNames::guidedMode, ControlKind::Option, "Guided Mode", {9000, 3840, 1335, 255}},
        {"lblguide", ControlKind::Heading, "Guided Mode -", {360, 5400, 1575, 240}},
        {MainWindowNames::guide, ControlKind::List, "", {2040, 5280, 4575, 1230}, "Guided Mode"},
        {MainWindowNames::logo, ControlKind::Picture, "", {7920, 5640, 1500, 600}, "Trickpack Maker logo"},
    },
    // Transfer comes last although it stands fourth in the column.
    {MainWindowNames::newButton, MainWindowNames::openButton, MainWindowNames::saveButton,
     MainWindowNames::resetWipButton, MainWindowNames::wipPane, MainWindowNames::finalPane,
     MainWindowNames::resetFinalButton, MainWindowNames::guidedMode, MainWindowNames::normalMode,
     MainWindowNames::guide, MainWindowNames::transferButton},
    {
        {"mnufile",
         "File",
         {{MainWindowNames::newItem, "New"},
          {MainWindowNames::openItem, "Open"},
          {MainWindowNames::saveItem, "Save"},
          {MainWindowNames::resetWipItem, "Reset WIP"},
          {MainWindowNames::resetFinalItem, "Reset Final File"},
          {MainWindowNames::transferItem, "Transfer"},
          {"mnu8", nullptr},
          {SharedItems::exit, "Exit", SharedCommand::Exit}}},
        {"mnutools", "Tools", {{SharedItems::mainWindowCodes, "Get Codes !", SharedCommand::CodeSource}}},
        {"mnuinstructions", "Help", {{SharedItems::general, "General", SharedCommand::Help}}},
        SharedItems::aboutMenu("About "),
    },
};
