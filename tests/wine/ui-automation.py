#!/usr/bin/python3
"""What a Windows screen reader meets: the program under Wine, asked through UI Automation.

Walks the main window, the code source window, the help window and the Version box, and checks
every control's control type, name and automation id against the windows' definitions; tabs
through the main window and checks where the focus goes; reads a pane's text through the text
pattern where Wine offers it. The windows are opened with the program's own menus, by keys.

Usage: ui-automation.py PROGRAM.exe CLIENT.exe DEFINITIONS_JSON (on an X server, with WINE,
WINESERVER and a ready WINEPREFIX in the environment; ui-automation.sh gives all three)
"""

import json
import os
import re
import subprocess
import sys
import time

# Seconds a condition gets to hold: Wine answers UI Automation's questions slowly, a window's
# walk taking seconds on a busy machine.
TIMEOUT = 90
failures = []

# The control type UI Automation gives each kind of control; shapes are no controls to it.
CONTROL_TYPES = {
    "Label": "Text", "Heading": "Text", "Button": "Button", "Option": "RadioButton",
    "TextBox": "Edit", "ReadOnlyBox": "Edit", "List": "List", "Picture": "Image", "Pane": "Edit",
}
# The client area the windows hold their controls in, by its object name: a control's
# automation id is the object names from its window down, joined with dots.
CLIENT = "client"
# The box About > Version shows, and its message.
VERSION_BOX = "Trickpack"
VERSION_TEXT = re.compile(r"Version [0-9]+(\.[0-9]+)*")


def fail(message):
    print(f"FAIL: {message}")
    failures.append(message)


class Unanswered(Exception):
    """The client could not answer: no such window (yet), or a call Wine refused."""


def unescaped(text):
    return re.sub(r"\\(.)", lambda match: {"t": "\t", "n": "\n", "r": "\r"}.get(match[1], match[1]), text)


class Client:
    """The UI Automation client (ui-automation-client.cpp), which keeps running between questions."""

    def __init__(self, wine, program):
        self.process = subprocess.Popen([wine, program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        encoding="utf-8")

    def ask(self, *words):
        self.process.stdin.write("\t".join(words) + "\n")
        self.process.stdin.flush()
        lines = []
        while (line := self.process.stdout.readline()) != "end\n":
            if not line:
                raise SystemExit(f"the client ended, asked {words}")
            lines.append(line.rstrip("\n"))
        if lines and lines[0].startswith("error: "):
            raise Unanswered(lines[0][len("error: "):])
        return lines

    def elements(self, window):
        """(depth, control type, name, automation id) of each element of a window, the window first."""
        elements = []
        for line in self.ask("tree", window):
            depth, control_type, name, automation_id = line.split("\t")
            elements.append((int(depth), control_type, unescaped(name), unescaped(automation_id)))
        return elements

    def focused(self, window):
        """(control type, name, automation id) of the element that holds the focus, or None."""
        line = self.ask("focus", window)[0]
        return tuple(unescaped(field) for field in line.split("\t")) if line else None

    def focus_told(self, window):
        """Where the focus is, for a failure's message."""
        try:
            focused = self.focused(window)
        except Unanswered as reason:
            return f"unknown ({reason})"
        return describe(focused) if focused else "nothing"

    def close(self):
        self.process.stdin.close()
        self.process.wait()


def wait_for(what, condition):
    """Asks condition() until it answers something true, which it returns; None once time is up."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        try:
            answer = condition()
        except Unanswered:
            answer = None
        if answer:
            return answer
        if time.monotonic() > deadline:
            fail(f"timed out waiting for {what}")
            return None
        time.sleep(0.2)


class Definitions:
    def __init__(self, path):
        with open(path, encoding="utf-8") as file:
            self.windows = json.load(file)["windows"]

    def caption(self, window):
        return self.windows[window]["caption"]

    def control(self, window, name):
        """(control type, name, automation id) a control of a window should have."""
        for control in self.windows[window]["controls"]:
            if control["name"] == name:
                return (CONTROL_TYPES[control["kind"]], control["accessibleName"] or control["caption"],
                        f"{window}.{CLIENT}.{name}")
        raise KeyError(f"no {name} in the definition of {window}")

    def controls(self, window):
        """Each control's name and what it should be to UI Automation, shapes left out."""
        return {control["name"]: self.control(window, control["name"])
                for control in self.windows[window]["controls"] if control["kind"] in CONTROL_TYPES}

    def menu_titles(self, window):
        # A menu's title is its menu's action, which bears the menu's name, as the menu does.
        return [("MenuItem", menu["caption"], f"{menu['name']}.{menu['name']}")
                for menu in self.windows[window]["menus"]]

    def menu_keys(self, window, item):
        """The keys that choose a menu item: F10 to the menu bar, Right to the item's menu, Down
        to open it on its first item and on to the item, which the keys pass separators by."""
        for index, menu in enumerate(self.windows[window]["menus"]):
            items = [entry["name"] for entry in menu["items"] if entry["caption"]]
            if item in items:
                return ["F10"] + ["Right"] * index + ["Down"] * (1 + items.index(item)) + ["Return"]
        raise KeyError(f"no menu item {item} in the definition of {window}")


def describe(element):
    control_type, name, automation_id = element
    return f"{control_type} {name!r} (automation id {automation_id!r})"


def check_window(client, definitions, window):
    """Every control of the window, and its menu titles, as its definition has them; False when
    the window never came."""
    title = definitions.caption(window)
    expected = definitions.controls(window)
    titles = definitions.menu_titles(window)
    found = []

    def complete():
        found[:] = [element[1:] for element in client.elements(title)]
        return all(element in found for element in [*expected.values(), *titles])

    if not wait_for(f"the window {title!r} with every control", complete) and not found:
        return False
    if found[0] != ("Window", title, window):
        fail(f"{window}: the window is {describe(found[0])}, expected {describe(('Window', title, window))}")
    by_id = {element[2]: element for element in found if element[2]}
    for name, element in expected.items():
        if element in found:
            continue
        actual = by_id.get(element[2]) or next((other for other in found if other[:2] == element[:2]), None)
        fail(f"{window}: the control {name} is {describe(actual) if actual else 'missing'},"
             f" expected {describe(element)}")
    # Controls of the client area that no definition has: one renamed shows here too.
    prefix = f"{window}.{CLIENT}."
    defined = {f"{prefix}{control['name']}" for control in definitions.windows[window]["controls"]}
    for automation_id, element in by_id.items():
        if automation_id.startswith(prefix) and "." not in automation_id[len(prefix):] \
                and automation_id not in defined:
            fail(f"{window}: {describe(element)} is no control of the definition")
    for menu_title in titles:
        if menu_title not in found:
            fail(f"{window}: no menu title {describe(menu_title)}")
    print(f"checked {len(expected)} controls and {len(titles)} menu titles of {title!r}")
    return True


def check_tab_order(client, definitions):
    """The focus starts on the first control in the main window's tab order, and Tab takes it round
    the order to that control again."""
    title = definitions.caption("frm1")
    order = definitions.windows["frm1"]["tabOrder"]
    first = definitions.control("frm1", order[0])
    if not wait_for(f"the focus on {order[0]}", lambda: client.focused(title) == first):
        fail(f"the focus is on {client.focus_told(title)} at start, expected {order[0]}: {describe(first)}")
        return
    for name in order[1:] + order[:1]:
        expected = definitions.control("frm1", name)
        client.ask("keys", title, "Tab")
        if not wait_for(f"Tab to give {name} the focus", lambda: client.focused(title) == expected):
            fail(f"after Tab the focus is on {client.focus_told(title)}, expected {name}: {describe(expected)}")
            return
    print("Tab follows the tab order")


def print_text(client, definitions, window, name):
    """A box's text as a screen reader reads it: Wine may offer no text pattern, which is told."""
    automation_id = definitions.control(window, name)[2]
    try:
        text = client.ask("text", definitions.caption(window), automation_id)[0]
    except Unanswered as reason:
        fail(f"{window}: {name}'s text could not be asked: {reason}")
        return
    print(f"{window}'s {name}: {text}" if text.startswith("no text pattern")
          else f"{window}'s {name} reads {unescaped(text)!r}")


def open_window(client, definitions, item, title):
    """Chooses a main window's menu item with the keys and waits for the window it opens."""
    client.ask("keys", definitions.caption("frm1"), *definitions.menu_keys("frm1", item))
    return wait_for(f"the window {title!r}", lambda: client.elements(title))


def check_version_box(client, definitions):
    """About > Version: the box, its message and its OK, which closes it."""
    elements = open_window(client, definitions, "mnuversion", VERSION_BOX)
    if not elements:
        return
    found = [element[1:] for element in elements]
    if found[0][:2] != ("Window", VERSION_BOX):
        fail(f"the Version box is {describe(found[0])}")
    if not any(control_type == "Text" and VERSION_TEXT.fullmatch(name) for control_type, name, _ in found):
        fail(f"the Version box tells no version: {found}")
    if ("Button", "OK", "") not in found:
        fail(f"the Version box has no OK button: {found}")
    print(f"checked the Version box: {found}")
    client.ask("keys", VERSION_BOX, "Return")

    def closed():
        try:
            client.elements(VERSION_BOX)
        except Unanswered:
            return True
        return False

    wait_for("the Version box to close", closed)


def main():
    program, client_program, definitions_path = sys.argv[1:4]
    definitions = Definitions(definitions_path)
    wine = os.environ["WINE"]
    application = subprocess.Popen([wine, program])
    client = Client(wine, client_program)
    try:
        if not check_window(client, definitions, "frm1"):
            return 1
        check_tab_order(client, definitions)
        print_text(client, definitions, "frm1", "Text1")
        if open_window(client, definitions, "mnuDatabase", definitions.caption("tools")):
            check_window(client, definitions, "tools")
            print_text(client, definitions, "tools", "txttools")
        if open_window(client, definitions, "mnugeneral", definitions.caption("Help")):
            check_window(client, definitions, "Help")
        check_version_box(client, definitions)
    finally:
        client.close()
        application.kill()
        subprocess.run([os.environ["WINESERVER"], "-k"], check=False)
        application.wait()
    print(f"{len(failures)} failed" if failures else "UI Automation OK")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
