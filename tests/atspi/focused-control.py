#!/usr/bin/python3
"""Which control of a program holds the keyboard focus, as a screen reader finds it.

For each line it reads, the program's process id, it writes one line: the role and the name of
the control that holds the keyboard focus in the program's active window ("text:WIP",
"push button:OK"), or an empty line while there is none or the program is not on the
accessibility bus yet. It keeps running between questions, so that the end-to-end scripts can ask
before every key they type for the cost of a few calls on the bus.

Usage: focused-control.py (inside the D-Bus session whose accessibility bus the program is on)
"""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import roles  # noqa: E402

# Searched as controls, not through: the menus, and the items and cells of lists, tables and
# trees (the file dialog's views), which are many and which the scripts never type into.
NOT_SEARCHED = {Atspi.Role.MENU_BAR, Atspi.Role.LIST, Atspi.Role.TABLE, Atspi.Role.TREE_TABLE, Atspi.Role.TREE}


def application(process):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is not None and app.get_process_id() == process:
            # Every answer from the program itself: nothing here runs the event loop that would
            # keep a cache up to date.
            app.set_cache_mask(Atspi.Cache.NONE)
            return app
    return None


def has(accessible, state):
    return accessible.get_state_set().contains(state)


# Said to have the focus along with the control that has it, whose focus they pass on: a scroll
# area's viewport, a message box's row of buttons.
CONTAINERS = {Atspi.Role.FILLER, Atspi.Role.PANEL}


def search(accessible):
    """The innermost control under accessible that has the focus, containers aside."""
    if accessible.get_role() not in NOT_SEARCHED:
        for index in range(accessible.get_child_count()):
            child = accessible.get_child_at_index(index)
            found = search(child) if child is not None else None
            if found is not None:
                return found
    if accessible.get_role() in CONTAINERS or not has(accessible, Atspi.StateType.FOCUSED):
        return None
    return accessible


def focused(app):
    for index in range(app.get_child_count()):
        window = app.get_child_at_index(index)
        if window is not None and has(window, Atspi.StateType.ACTIVE):
            found = search(window)
            if found is not None:
                return found
    return None


def main():
    app = None
    # The control found last, asked first: the focus mostly stays where it was.
    last = None
    for line in sys.stdin:
        answer = ""
        try:
            if app is None:
                app = application(int(line))
            if app is not None:
                if last is None or not has(last, Atspi.StateType.FOCUSED):
                    last = focused(app)
                if last is not None:
                    answer = f"{roles.name_of(last.get_role())}:{last.get_name()}"
        except GLib.Error:
            # A control or window that went away while it was asked: none holds the focus yet.
            last = None
        print(answer, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
