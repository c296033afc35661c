// Prints the windows' definitions for the scripts that drive the real program.
//
// print-definitions shell: shell variables for the end-to-end scripts,
//   twips_per_pixel=15
//   <window>_caption='...'  <window>_client_width=twips  <window>_client_height=twips
//   <window>_tab_order='name ...'
//   <window>_<control>='left top width height'   (twips)
//   <window>_<control>_kind=Kind  <window>_<control>_spoken='...'   (its accessible name, or
//     its caption when it has none: what a screen reader says of it)
//   <window>_<menu item>='menu item'   (places from 0; the item's among the menu's items, separators passed by)
// print-definitions json: the application's name, twips per pixel and every window's whole
//   definition, for the screen-reader check.

#include "codesource/codesourcedefinition.h"
#include "version.h"
#include "help/helpdefinition.h"
#include "mainwindow/mainwindowdefinition.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace {

const WindowDefinition *const windows[] = {&mainWindowDefinition, &codeSourceDefinition, &helpDefinition};

const char *kindName(ControlKind kind);

// TEXT between single quotes, as the shell reads it back: a caption may hold an apostrophe.
std::string shellQuoted(const char *text)
{
    std::string quoted = "'";
    for (const char *at = text; *at; ++at)
        quoted += *at == '\'' ? std::string("'\\''") : std::string(1, *at);
    return quoted + "'";
}

void printShell(const WindowDefinition &window)
{
    std::printf("%s_caption='%s'\n", window.name, window.caption);
    std::printf("%s_client_width=%d\n", window.name, window.clientWidth);
    std::printf("%s_client_height=%d\n", window.name, window.clientHeight);
    std::printf("%s_tab_order='", window.name);
    const char *separator = "";
    for (const char *name : window.tabOrder) {
        std::printf("%s%s", separator, name);
        separator = " ";
    }
    std::printf("'\n");
    for (const ControlDefinition &control : window.controls) {
        std::printf("%s_%s='%d %d %d %d'\n", window.name, control.name, control.place.left, control.place.top,
                    control.place.width, control.place.height);
        std::printf("%s_%s_kind=%s\n", window.name, control.name, kindName(control.kind));
        const char *spoken = *control.accessibleName ? control.accessibleName : control.caption;
        std::printf("%s_%s_spoken=%s\n", window.name, control.name, shellQuoted(spoken).c_str());
    }
    for (size_t menu = 0; menu < window.menus.size(); ++menu) {
        int item = 0;
        for (const MenuItemDefinition &definition : window.menus[menu].items) {
            if (definition.caption)
                std::printf("%s_%s='%zu %d'\n", window.name, definition.name, menu, item++);
        }
    }
}

// The kinds by the names they bear in the source.
const std::pair<ControlKind, const char *> kindNames[] = {
    {ControlKind::Label, "Label"},     {ControlKind::Heading, "Heading"},         {ControlKind::Shape, "Shape"},
    {ControlKind::Button, "Button"},   {ControlKind::Option, "Option"},           {ControlKind::TextBox, "TextBox"},
    {ControlKind::List, "List"},       {ControlKind::ReadOnlyBox, "ReadOnlyBox"}, {ControlKind::Picture, "Picture"},
    {ControlKind::Pane, "Pane"},
};

const char *kindName(ControlKind kind)
{
    for (const auto &[known, name] : kindNames) {
        if (known == kind)
            return name;
    }
    qFatal("a control kind without a name");
}

QJsonObject json(const WindowDefinition &window)
{
    QJsonArray controls;
    for (const ControlDefinition &control : window.controls) {
        controls.append(QJsonObject{
            {"name", control.name},
            {"kind", kindName(control.kind)},
            {"caption", control.caption},
            {"accessibleName", control.accessibleName},
            {"place", QJsonArray{control.place.left, control.place.top, control.place.width, control.place.height}},
        });
    }
    QJsonArray tabOrder;
    for (const char *name : window.tabOrder)
        tabOrder.append(name);
    QJsonArray menus;
    for (const MenuDefinition &menu : window.menus) {
        QJsonArray items;
        for (const MenuItemDefinition &item : menu.items) {
            // A separator's caption is null.
            const QJsonValue caption = item.caption ? QJsonValue(item.caption) : QJsonValue();
            items.append(QJsonObject{{"name", item.name}, {"caption", caption}});
        }
        menus.append(QJsonObject{{"name", menu.name}, {"caption", menu.caption}, {"items", items}});
    }
    return {
        {"caption", window.caption},
        {"clientWidth", window.clientWidth},
        {"clientHeight", window.clientHeight},
        {"minimiseButton", window.minimiseButton},
        {"controls", controls},
        {"tabOrder", tabOrder},
        {"menus", menus},
    };
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "shell") == 0) {
        std::printf("twips_per_pixel=%d\n", TwipsPerPixel);
        for (const WindowDefinition *window : windows)
            printShell(*window);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "json") == 0) {
        QJsonObject byName;
        for (const WindowDefinition *window : windows)
            byName.insert(window->name, json(*window));
        const QJsonObject all{
            {"application", TRICKPACK_APPLICATION_NAME},
            {"twipsPerPixel", TwipsPerPixel},
            {"windows", byName},
        };
        std::fputs(QJsonDocument(all).toJson().constData(), stdout);
        return 0;
    }
    std::fprintf(stderr, "usage: print-definitions shell|json\n");
    return 2;
}
