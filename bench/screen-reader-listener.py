#!/usr/bin/python3
"""Listens to the program as a screen reader does, for trickpack-bench.

On every text change and caret move it asks the object that changed for its caret offset and
the line at the caret, as Orca does before speaking, then prints the event it answered on one
line: "insert|delete OFFSET LENGTH ..." or "caret OFFSET 0 ...", from the event itself, so that
each line names the change it answers whenever it comes. It prints "listening" once its
listeners are registered, and runs until it is killed.

Usage: screen-reader-listener.py (inside a D-Bus session with an accessibility bus)
"""

import ctypes
import os
import signal
import sys

import pyatspi
from gi.repository import Atspi

# Ends with the bench that started it, even while a call to the program is waiting.
PR_SET_PDEATHSIG = 1
ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)
if os.getppid() == 1:
    sys.exit(1)

# Calls wait for a big text's line to be found (libatspi gives up after 0.8 s), but not for ever
# for an answer that never comes.
Atspi.set_timeout(5_000, 15_000)


def answer(event):
    kind = "caret" if event.type.startswith("object:text-caret-moved") else event.type.split(":")[-1]
    heard = f"{kind} {event.detail1} {event.detail2 if kind != 'caret' else 0}"
    try:
        text = event.source.queryText()
        caret = text.caretOffset
        # Qt answers GetTextAtOffset but not the newer GetStringAtOffset.
        line, _, _ = text.getTextAtOffset(caret, pyatspi.TEXT_BOUNDARY_LINE_START)
    except Exception as error:  # an object gone or a call refused: said, not fatal
        say(f"{heard} error {error!r}")
        return
    say(f"{heard} caret={caret} line={len(line)}")


def say(line):
    try:
        print(line, flush=True)
    except BrokenPipeError:  # the bench is gone
        os._exit(1)


for event_type in ("object:text-changed", "object:text-caret-moved"):
    pyatspi.Registry.registerEventListener(answer, event_type)
print("listening", flush=True)
pyatspi.Registry.start()
