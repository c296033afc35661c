#pragma once

// A window's fixed definition, as a table: every control's name, kind, caption, place and size
// in twips (1/1440 inch), the tab order and the menu tree. The windows are built from it; the
// code finds controls by the name constants beside each table; the tests read the tables, and
// the scripts that drive the real program read what tests/tools/print-definitions prints of
// them. Nothing else repeats it.

#include <vector>

// Twips to a pixel at 96 dots per inch.
constexpr int TwipsPerPixel = 15;

enum class ControlKind {
    Label,        // sizes itself to its caption, anchored at its top left corner
    Heading,      // a label in the heading font
    Shape,        // a plain rectangle outline with no function
    Button,
    Option,       // the window's option buttons form one group
    TextBox,      // single line, centred text
    ReadOnlyBox,  // multi-line; the user scrolls, selects and copies but does not edit
    List,
    Picture,
    Pane,         // a text pane that holds its text exactly
};

struct Twips
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ControlDefinition
{
    const char *name;
    ControlKind kind;
    const char *caption; // or the initial text
    Twips place;
    const char *accessibleName = "";
};

// The commands of the menu items that every window has, which the window runs itself
// (ProgramWindow); each window connects its own items by their names.
enum class SharedCommand { None, Exit, CodeSource, Help, Version, Credits };

struct MenuItemDefinition
{
    const char *name;
    const char *caption; // nullptr for a separator line
    SharedCommand command = SharedCommand::None;
};

struct MenuDefinition
{
    const char *name;
    const char *caption;
    std::vector<MenuItemDefinition> items;
};

struct WindowDefinition
{
    const char *name;
    const char *caption;
    int clientWidth; // twips
    int clientHeight;
    bool minimiseButton;
    std::vector<ControlDefinition> controls; // from back to front
    std::vector<const char *> tabOrder;      // the first takes the focus
    std::vector<MenuDefinition> menus;
};
