#!/usr/bin/env python3
"""Answers the Wayland layer's questions about the windows sway shows, from its tree:
  find TITLE [PID]  the id of a window of that title (of that process, when given)
  geometry ID       its left, top, width and height, inside sway's border and title bar
  title ID          its title
  of PID            the ids of the windows of that process
  focused           the id of the window that has the keyboard
Places are in the compositor's units, which the pointer takes at any scale."""
import json
import subprocess
import sys


def windows():
    tree = json.loads(subprocess.run(["swaymsg", "-r", "-t", "get_tree"], check=True,
                                     capture_output=True, text=True).stdout)
    found = []

    def walk(node):
        if node.get("pid") is not None and node.get("visible", True):
            found.append(node)
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            walk(child)

    walk(tree)
    return found


def by_id(ident):
    for window in windows():
        if str(window["id"]) == ident:
            return window
    sys.exit(1)


def main(command, *args):
    if command == "find":
        for window in windows():
            if window.get("name") == args[0] and (len(args) < 2 or str(window["pid"]) == args[1]):
                print(window["id"])
                return
    elif command == "geometry":
        window = by_id(args[0])
        outer, inner = window["rect"], window["window_rect"]
        print(outer["x"] + inner["x"], outer["y"] + inner["y"], inner["width"], inner["height"])
    elif command == "title":
        print(by_id(args[0]).get("name") or "")
    elif command == "of":
        for window in windows():
            if str(window["pid"]) == args[0]:
                print(window["id"])
    elif command == "focused":
        for window in windows():
            if window.get("focused"):
                print(window["id"])
    else:
        sys.exit(f"unknown question {command}")


if __name__ == "__main__":
    main(*sys.argv[1:])
