#!/usr/bin/python3
"""What a screen reader meets: the real program on the AT-SPI bus.

Walks the accessible tree of the three windows and checks every control's role and name, tabs
through the main window and checks the focus events, chooses an option with an arrow key, then
types in the work pane, presses Transfer and checks the text and caret events and both panes'
text.

Usage: screen-reader.py PROGRAM (on an X server, inside a D-Bus session)
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 30
failures = []


def fail(message):
    print(f"FAIL: {message}")
    failures.append(message)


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


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Trickpack Maker":
            return app
    return None


def frame(title):
    app = application()
    if app is None:
        return None
    for window in app:
        if window is not None and window.getRoleName() == "frame" and window.name == title:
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
    return {(child.getRoleName(), child.name) for child in descendants(window) if child.name}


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
        if child.getRoleName() == role and child.name == name:
            return child
    return None


def press(accessible):
    action = accessible.queryAction()
    for index in range(action.nActions):
        if action.getName(index) in ("press", "Press", "click", "activate"):
            action.doAction(index)
            return
    fail(f"{accessible.name!r} offers no press action")


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


MENUS = [("menu item", caption) for caption in ("File", "Tools", "Help", "Exit", "General", "Version", "Credits")]
MAIN = MENUS + [
    ("menu item", "About "), ("menu item", "Get Codes !"), ("menu item", "New"), ("menu item", "Open"),
    ("menu item", "Save"), ("menu item", "Reset WIP"), ("menu item", "Reset Final File"),
    ("menu item", "Transfer"),
    ("push button", "New "), ("push button", "Open"), ("push button", "Save"), ("push button", "Transfer"),
    ("push button", "Reset WIP"), ("push button", "Reset Final File"),
    ("radio button", "Normal Mode"), ("radio button", "Guided Mode"),
    ("list", "Guided Mode"), ("text", "WIP"), ("text", "Final File"),
    ("image", "Trickpack Maker logo"),
    ("label", "WIP -"), ("label", "Final File -"), ("label", "Guided Mode -"),
]
TOOLS = MENUS + [
    ("menu item", "About"), ("menu item", "Get Codes "),
    ("label", "URL to codes -"), ("text", "URL to codes"), ("text", "Advice"),
    ("push button", "Invalid Link"), ("push button", "I dont understand"), ("push button", "Help !"),
]
HELP = MENUS + [
    ("menu item", "About"), ("menu item", "Get Codes"),
    ("label", "Help Files -"), ("text", "Answer"), ("push button", "Further Help"),
] + [("radio button", caption) for caption in (
    "None", "My cheats won't load", "My cheats don't work", "Where do I get cheats ?",
    "How do I enter cheats ?", "How do I save and load ?", "Where do I put the trickpack ?")]

# The main window's tab order, by the names a screen reader speaks, from the control after New.
TAB_ORDER = ["Open", "Save", "Reset WIP", "WIP", "Final File", "Reset Final File", "Guided Mode",
             "Normal Mode", "Guided Mode", "Transfer", "New "]


def check_states(main):
    final = named(main, "text", "Final File")
    wip = named(main, "text", "WIP")
    if final is None or wip is None:
        fail("the panes are missing")
        return
    if final.getState().contains(pyatspi.STATE_EDITABLE):
        fail("the final pane is editable to a screen reader")
    if not wip.getState().contains(pyatspi.STATE_EDITABLE):
        fail("the work pane is not editable to a screen reader")
    for name in ("Normal Mode", "Guided Mode"):
        option = named(main, "radio button", name)
        if option is not None and option.getState().contains(pyatspi.STATE_CHECKED):
            fail(f"{name!r} is checked at start")


def check_tab_order(main):
    focused = []

    def on_focus(event):
        if event.detail1 == 1 and event.source is not None:
            focused.append(event.source.name)

    def after_start():
        """The focus events after New, which may still be arriving when Tab is first pressed."""
        start = 0
        while start < len(focused) and focused[start] == "New ":
            start += 1
        return focused[start:]

    new = named(main, "push button", "New ")
    pump_until(lambda: new.getState().contains(pyatspi.STATE_FOCUSED), "the focus on New")
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    for expected_count in range(1, len(TAB_ORDER) + 1):
        xdotool("key", "Tab")
        if not pump_until(lambda: len(after_start()) >= expected_count, f"focus event {expected_count}"):
            break
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    if after_start()[: len(TAB_ORDER)] != TAB_ORDER:
        fail(f"focus went {focused}, expected {TAB_ORDER}")
    else:
        print("focus events follow the tab order")


def check_arrow_keys(main):
    """Down on Normal Mode chooses Guided Mode, which fills the guide list."""
    normal = named(main, "radio button", "Normal Mode")
    guided = named(main, "radio button", "Guided Mode")
    guide = named(main, "list", "Guided Mode")
    normal.queryComponent().grabFocus()
    pump_until(lambda: normal.getState().contains(pyatspi.STATE_FOCUSED), "the focus on Normal Mode")
    xdotool("key", "Down")
    if pump_until(lambda: guided.getState().contains(pyatspi.STATE_CHECKED) and guide.childCount == 6,
                  "Down to choose Guided Mode and fill the guide"):
        print("the arrow keys choose an option")


def check_typing_and_transfer(main):
    """Typing and Transfer are heard, and both panes read back exactly."""
    events = []

    def on_text(event):
        if event.source is not None and event.source.name in ("WIP", "Final File"):
            events.append((event.type, event.source.name))

    for kind in ("object:text-changed", "object:text-caret-moved"):
        pyatspi.Registry.registerEventListener(on_text, kind)
    wip = named(main, "text", "WIP")
    wip.queryComponent().grabFocus()
    xdotool("type", "--delay", "20", "ab")
    pump_until(lambda: ("object:text-caret-moved", "WIP") in events, "the caret event of typing")
    press(named(main, "push button", "Transfer"))
    pump_until(lambda: ("object:text-changed:insert", "Final File") in events, "the final pane's text event")
    if ("object:text-changed:insert", "WIP") not in events:
        fail("typing in the work pane is not heard")

    def text_of(name):
        text = named(main, "text", name).queryText()
        return text.getText(0, text.characterCount)

    if text_of("WIP") != "ab":
        fail(f"the work pane reads {text_of('WIP')!r}")
    if text_of("Final File") != "ab\r\n":
        fail(f"the final pane reads {text_of('Final File')!r}")
    # One attribute run covers the whole text, so a line is read to its end.
    text = wip.queryText()
    _, start, end = text.getAttributeRun(1, False)
    if (start, end) != (0, text.characterCount):
        fail(f"the attribute run covers {start}-{end} of {text.characterCount}")
    print("typing and Transfer are heard")


def main():
    program = subprocess.Popen([sys.argv[1]], env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    try:
        if not pump_until(lambda: frame("TrickPack Maker") is not None, "the main window on the bus"):
            apps = [(app.name, app.childCount) for app in pyatspi.Registry.getDesktop(0) if app is not None]
            print(f"applications on the bus: {apps}")
            return 1
        main_window = frame("TrickPack Maker")
        expect_controls("TrickPack Maker", MAIN)
        check_states(main_window)

        press(named(main_window, "menu item", "Get Codes !"))
        if pump_until(lambda: frame("Tools") is not None, "the code source window"):
            expect_controls("Tools", TOOLS)
        press(named(main_window, "menu item", "General"))
        if pump_until(lambda: frame("Help") is not None, "the help window"):
            expect_controls("Help", HELP)

        xdotool("search", "--sync", "--onlyvisible", "--name", "^TrickPack Maker$", "windowfocus", "--sync")
        named(main_window, "push button", "New ").queryComponent().grabFocus()
        check_tab_order(main_window)
        check_arrow_keys(main_window)
        check_typing_and_transfer(main_window)
    finally:
        program.kill()
        program.wait()
    print(f"{len(failures)} failed" if failures else "screen reader OK")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
