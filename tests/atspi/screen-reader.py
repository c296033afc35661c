#!/usr/bin/python3
"""What a screen reader meets: the real program on the AT-SPI bus.

Walks the accessible tree of the three windows and checks every control's role and name, tabs
through the main window and checks the focus events, chooses an option with an arrow key, then
types in the work pane, presses Transfer and checks the text and caret events and both panes'
text, then the boxes and rows of a long text, the edits of an assistive tool and the menu titles
that F10 and the arrow keys reach. What to expect comes from the windows' definitions, as the
build prints them.

Usage: screen-reader.py PROGRAM DEFINITIONS_JSON (on an X server, inside a D-Bus session)
"""

import json
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

import roles

TIMEOUT = 30
failures = []


def fail(message):
    print(f"FAIL: {message}")
    failures.append(message)


def expect(holds, failure, success):
    """Says what was found: the success when it holds, else the failure, which counts."""
    if holds:
        print(success)
    else:
        fail(failure)


def pump_until(condition, what):
    """Runs the event loop until condition() holds, for at most TIMEOUT seconds."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + TIMEOUT
    while not condition():
        if time.monotonic() > deadline:
            fail(f"timed out waiting for {what}")
            return False
        context.iteration(False)
        time.sleep(0.01)
    return True


# Filled from the definitions by load_definitions().
APPLICATION = None
WINDOWS = {}

# The role a screen reader gives each kind of control; shapes are not there to a screen reader.
ROLES = {
    "Label": "label", "Heading": "label", "Button": "push button", "Option": "radio button",
    "TextBox": "text", "ReadOnlyBox": "text", "List": "list", "Picture": "image", "Pane": "text",
}


def load_definitions(path):
    global APPLICATION, WINDOWS
    with open(path, encoding="utf-8") as file:
        definitions = json.load(file)
    APPLICATION = definitions["application"]
    WINDOWS = definitions["windows"]


def spoken(window, name):
    """(role, name) of a control, by its name in the window's definition, as a screen reader has it."""
    for control in WINDOWS[window]["controls"]:
        if control["name"] == name:
            return ROLES.get(control["kind"]), control["accessibleName"] or control["caption"]
    raise KeyError(f"no {name} in the definition of {window}")


def caption(window):
    return WINDOWS[window]["caption"]


def expected_controls(window):
    """(role, name) of every control a screen reader finds named in a window, menus included."""
    expected = set()
    for control in WINDOWS[window]["controls"]:
        role, name = spoken(window, control["name"])
        if role and name:
            expected.add((role, name))
    for menu in WINDOWS[window]["menus"]:
        expected.add(("menu item", menu["caption"]))
        expected.update(("menu item", item["caption"]) for item in menu["items"] if item["caption"])
    return expected


def menu_item(window, name):
    """The caption of a menu item, by its name in the window's definition."""
    for menu in WINDOWS[window]["menus"]:
        for item in menu["items"]:
            if item["name"] == name:
                return item["caption"]
    raise KeyError(f"no menu item {name} in the definition of {window}")


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APPLICATION:
            return app
    return None


def frame(title):
    app = application()
    if app is None:
        return None
    for window in app:
        if window is not None and roles.name_of(window.getRole()) == "frame" and window.name == title:
            return window
    return None


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def controls(window):
    """(role, name) of every named control in a window, menus included."""
    return {(roles.name_of(child.getRole()), child.name) for child in descendants(window) if child.name}


def expect_controls(title, expected):
    window = frame(title)
    if window is None:
        fail(f"no window {title!r}")
        return
    found = controls(window)
    for control in expected:
        if control not in found:
            fail(f"{title}: no {control[0]} named {control[1]!r}")
    print(f"checked {len(expected)} controls of {title!r}")


def named(window, role, name):
    for child in descendants(window):
        if roles.name_of(child.getRole()) == role and child.name == name:
            return child
    return None


def control(window, definition, name):
    """The accessible of a control, by its name in the definition of the window."""
    return named(window, *spoken(definition, name))


def press(accessible):
    action = accessible.queryAction()
    for index in range(action.nActions):
        if action.getName(index) in ("press", "Press", "click", "activate"):
            action.doAction(index)
            return
    fail(f"{accessible.name!r} offers no press action")


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def check_states(main):
    final = control(main, "frm1", "Text2")
    wip = control(main, "frm1", "Text1")
    if final is None or wip is None:
        fail("the panes are missing")
        return
    if final.getState().contains(pyatspi.STATE_EDITABLE):
        fail("the final pane is editable to a screen reader")
    if not wip.getState().contains(pyatspi.STATE_EDITABLE):
        fail("the work pane is not editable to a screen reader")
    for name in ("opt1", "opt"):
        option = control(main, "frm1", name)
        if option is not None and option.getState().contains(pyatspi.STATE_CHECKED):
            fail(f"{option.name!r} is checked at start")


class FocusHeard:
    """The names of what gets the focus, as a screen reader hears them, while in a with block."""

    def __init__(self):
        self.names = []

    def _on_focus(self, event):
        if event.detail1 == 1 and event.source is not None:
            self.names.append(event.source.name)

    def __enter__(self):
        pyatspi.Registry.registerEventListener(self._on_focus, "object:state-changed:focused")
        return self.names

    def __exit__(self, *exception):
        pyatspi.Registry.deregisterEventListener(self._on_focus, "object:state-changed:focused")


def check_tab_order(main):
    """Tab from the first control in the main window's tab order round to it again."""
    order = WINDOWS["frm1"]["tabOrder"]
    first = spoken("frm1", order[0])[1]
    # By the names a screen reader speaks, from the control after the first.
    expected = [spoken("frm1", name)[1] for name in order[1:] + order[:1]]

    def after_start():
        """The focus events after the first, which may still be arriving when Tab is first pressed."""
        start = 0
        while start < len(focused) and focused[start] == first:
            start += 1
        return focused[start:]

    start = control(main, "frm1", order[0])
    pump_until(lambda: start.getState().contains(pyatspi.STATE_FOCUSED), f"the focus on {first!r}")
    with FocusHeard() as focused:
        for expected_count in range(1, len(expected) + 1):
            xdotool("key", "Tab")
            if not pump_until(lambda: len(after_start()) >= expected_count, f"focus event {expected_count}"):
                break
    expect(after_start()[: len(expected)] == expected, f"focus went {focused}, expected {expected}",
           "focus events follow the tab order")


def check_arrow_keys(main):
    """Down on Normal Mode chooses Guided Mode, which fills the guide list."""
    normal = control(main, "frm1", "opt1")
    guided = control(main, "frm1", "opt")
    guide = control(main, "frm1", "lst")
    normal.queryComponent().grabFocus()
    pump_until(lambda: normal.getState().contains(pyatspi.STATE_FOCUSED), "the focus on Normal Mode")
    xdotool("key", "Down")
    if pump_until(lambda: guided.getState().contains(pyatspi.STATE_CHECKED) and guide.childCount == 6,
                  "Down to choose Guided Mode and fill the guide"):
        print("the arrow keys choose an option")


def check_typing_and_transfer(main):
    """Typing and Transfer are heard, and both panes read back exactly."""
    wip_name = spoken("frm1", "Text1")[1]
    final_name = spoken("frm1", "Text2")[1]
    events = []

    def on_text(event):
        if event.source is not None and event.source.name in (wip_name, final_name):
            events.append((event.type, event.source.name))

    for kind in ("object:text-changed", "object:text-caret-moved"):
        pyatspi.Registry.registerEventListener(on_text, kind)
    wip = control(main, "frm1", "Text1")
    wip.queryComponent().grabFocus()
    xdotool("type", "--delay", "20", "ab")
    pump_until(lambda: ("object:text-caret-moved", wip_name) in events, "the caret event of typing")
    press(control(main, "frm1", "transfer"))
    pump_until(lambda: ("object:text-changed:insert", final_name) in events, "the final pane's text event")
    if ("object:text-changed:insert", wip_name) not in events:
        fail("typing in the work pane is not heard")

    def text_of(name):
        text = control(main, "frm1", name).queryText()
        return text.getText(0, text.characterCount)

    if text_of("Text1") != "ab":
        fail(f"the work pane reads {text_of('Text1')!r}")
    if text_of("Text2") != "ab\r\n":
        fail(f"the final pane reads {text_of('Text2')!r}")
    # One attribute run covers the whole text, so a line is read to its end.
    text = wip.queryText()
    _, start, end = text.getAttributeRun(1, False)
    if (start, end) != (0, text.characterCount):
        fail(f"the attribute run covers {start}-{end} of {text.characterCount}")
    print("typing and Transfer are heard")


def check_menus_by_ear(main):
    """F10 and the arrow keys tell each menu title they reach, never the pane behind."""
    titles = [menu["caption"] for menu in WINDOWS["frm1"]["menus"]]
    wip = control(main, "frm1", "Text1")
    wip.queryComponent().grabFocus()
    pump_until(lambda: wip.getState().contains(pyatspi.STATE_FOCUSED), "the focus on the work pane")
    with FocusHeard() as focused:
        xdotool("key", "F10")
        pump_until(lambda: titles[0] in focused, f"the focus on the menu title {titles[0]!r}")
        xdotool("key", "Right")
        pump_until(lambda: titles[1] in focused, f"the focus on the menu title {titles[1]!r}")
        heard = list(focused)
        xdotool("key", "Escape")
        pump_until(lambda: wip.getState().contains(pyatspi.STATE_FOCUSED), "the focus back on the work pane")
    expect(heard == titles[:2], f"F10 and Right told {heard}, expected {titles[:2]}", "the menu titles are heard")


def check_reading_and_editing(main):
    """Boxes where the characters are, rows for lines, and edits from an assistive tool."""
    wip = control(main, "frm1", "Text1")
    final = control(main, "frm1", "Text2")
    lines = "".join(f"{line:03} abcdefghij\n" for line in range(300))
    wrapped = "word " * 400
    wip.queryEditableText().setTextContents(lines + wrapped)
    text = wip.queryText()
    if text.getText(0, -1) != (lines + wrapped).replace("\n", "\r\n"):
        fail("the work pane's text was not set by its editable-text interface, with CR LF breaks")
    text.setCaretOffset(0)
    # A screen reader looks for the rows shown between the window's top and bottom: what is not
    # shown stands outside them, on its side.
    window = main.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pane = wip.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y, width, height = text.getCharacterExtents(1, pyatspi.DESKTOP_COORDS)
    if not (pane.x <= x and x + width <= pane.x + pane.width and pane.y <= y and y + height <= pane.y + pane.height) \
            or width <= 1:
        fail(f"the first letter's box {x},{y} {width}x{height} is not a glyph's in the pane {pane}")
    below = text.characterCount - 10
    x, y, width, height = text.getCharacterExtents(below, pyatspi.DESKTOP_COORDS)
    if y <= window.y + window.height:
        fail(f"a character below the view has the box {x},{y} {width}x{height}, inside the window {window}")
    # A line is a row on screen: the wrapped line's first row is shorter than the line.
    start = text.characterCount - len(wrapped)
    row, row_start, row_end = text.getTextAtOffset(start + 3, pyatspi.TEXT_BOUNDARY_LINE_START)
    if row_start != start or not 0 < len(row) < len(wrapped) or not row.startswith("word word"):
        fail(f"the wrapped line's first row reads {row_start}-{row_end} {row!r}")
    # Edits, as a user's keys make them; the final pane refuses them.
    wip.queryEditableText().setTextContents("ab cd")
    wip.queryEditableText().insertText(2, "XY", 2)
    wip.queryEditableText().deleteText(0, 1)
    if text.getText(0, -1) != "bXY cd":
        fail(f"the work pane reads {text.getText(0, -1)!r} after an insertion and a deletion")
    before = final.queryText().getText(0, -1)
    final.queryEditableText().insertText(0, "x", 1)
    if final.queryText().getText(0, -1) != before:
        fail("the final pane took an assistive tool's insertion")
    print("boxes, rows and edits as a screen reader meets them")


def main():
    load_definitions(sys.argv[2])
    program = subprocess.Popen([sys.argv[1]], env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    try:
        if not pump_until(lambda: frame(caption("frm1")) is not None, "the main window on the bus"):
            apps = [(app.name, app.childCount) for app in pyatspi.Registry.getDesktop(0) if app is not None]
            print(f"applications on the bus: {apps}")
            return 1
        main_window = frame(caption("frm1"))
        expect_controls(caption("frm1"), expected_controls("frm1"))
        check_states(main_window)

        press(named(main_window, "menu item", menu_item("frm1", "mnuDatabase")))
        if pump_until(lambda: frame(caption("tools")) is not None, "the code source window"):
            expect_controls(caption("tools"), expected_controls("tools"))
        press(named(main_window, "menu item", menu_item("frm1", "mnugeneral")))
        if pump_until(lambda: frame(caption("Help")) is not None, "the help window"):
            expect_controls(caption("Help"), expected_controls("Help"))

        xdotool("search", "--sync", "--onlyvisible", "--name", f"^{caption('frm1')}$", "windowfocus", "--sync")
        control(main_window, "frm1", WINDOWS["frm1"]["tabOrder"][0]).queryComponent().grabFocus()
        check_tab_order(main_window)
        check_arrow_keys(main_window)
        check_typing_and_transfer(main_window)
        check_reading_and_editing(main_window)
        check_menus_by_ear(main_window)
    finally:
        program.kill()
        program.wait()
    print(f"{len(failures)} failed" if failures else "screen reader OK")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
