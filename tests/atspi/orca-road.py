#!/usr/bin/python3
"""The program as Orca speaks it: the real screen reader on the real program, keys through X.

Starts speech-dispatcher with its dummy output module and Orca, both on a home and settings of
their own made for the run, then the program, and waits at each step for the speech that must
come, read from Orca's debug output: the start, one Tab round the main window, two typed lines
read with Up and Down, a wrapped line read row by row, F10 and Right naming each menu, the
Version box, and flat review reading a line of a 100,000-line text.

Usage: orca-road.py PROGRAM DEFINITIONS_JSON VERSION (on an X server, in a D-Bus session with
the accessibility bus up)
"""

import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

import roles

# Each speech is waited for this long at most: Orca and the program share two busy cores with
# other tests, and the program may run under the sanitizers.
DEADLINE = 90
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*\[?\{", re.DOTALL)


class Speech:
    """What Orca said, in order, read from its debug log as it grows."""

    def __init__(self, path):
        self.path = path
        self.utterances = []
        self.log = ""
        self._pending = ""
        self._offset = 0

    def _read(self):
        with open(self.path, "rb") as log:
            log.seek(self._offset)
            data = log.read()
        self._offset += len(data)
        # The log comes through a terminal, which ends lines with CR LF.
        text = data.decode("utf-8", "replace").replace("\r\n", "\n")
        self.log += text
        self._pending += text
        end = 0
        for match in UTTERANCE.finditer(self._pending):
            self.utterances.append(match.group(1))
            end = match.end()
        self._pending = self._pending[end:]

    def mark(self):
        self._read()
        return len(self.utterances)

    def mark_log(self):
        self._read()
        return len(self.log)

    def wait(self, since, heard, what):
        """Waits until an utterance after since satisfies heard; returns it, or fails."""
        deadline = time.monotonic() + DEADLINE
        while True:
            self._read()
            for utterance in self.utterances[since:]:
                if heard(utterance.strip()):
                    print(f"heard {what}: {utterance.strip()!r}")
                    return utterance.strip()
            if time.monotonic() > deadline:
                raise AssertionError(f"Orca never said {what}; it said {self.utterances[since:]}")
            time.sleep(0.05)

    def handled(self, since, event, detail, what):
        """Waits until Orca has handled an event it may say nothing of, as its log shows: a key
        pressed before then is answered first, and the event, handled late, undoes the answer."""
        # Orca 43 ends an event's handling with "PROCESS OBJECT EVENT", Orca 48 with "FINISHED
        # PRIORITY-n OBJECT EVENT" and the type in capitals.
        done = re.compile(rf"Dequeued {re.escape(event)} [^\n]*\({detail}, ?[^\n]*\n.*?"
                          rf"\^+ (PROCESS|FINISHED PRIORITY-\d+) OBJECT EVENT {re.escape(event)} \^+",
                          re.DOTALL | re.IGNORECASE)
        until(lambda: self._read() or done.search(self.log, since), f"Orca to handle {what}")

    def after(self, keys, heard, what):
        """Presses keys (xdotool key arguments) and waits for what they must make Orca say."""
        since = self.mark()
        xdotool("key", *keys)
        return self.wait(since, heard, what)


def focus_window(caption):
    xdotool("search", "--sync", "--onlyvisible", "--name", f"^{caption}$", "windowfocus", "--sync")


def until(condition, what):
    deadline = time.monotonic() + DEADLINE
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def private_environment(root):
    """A home and XDG folders of the run's own, so that nothing reads or writes the real ones."""
    environment = dict(os.environ)
    for name, folder in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                         ("XDG_CACHE_HOME", "cache"), ("XDG_RUNTIME_DIR", "runtime")):
        path = os.path.join(root, folder)
        os.makedirs(path, mode=0o700)
        environment[name] = path
    # Orca keeps some settings in GSettings: in memory, not in a dconf database.
    environment["GSETTINGS_BACKEND"] = "memory"
    return environment


def start_speech_dispatcher(root, environment):
    """speech-dispatcher with the dummy module alone, on a socket of the run's own."""
    config = os.path.join(root, "speechd")
    os.makedirs(config)
    with open(os.path.join(config, "speechd.conf"), "w", encoding="utf-8") as conf:
        # The dummy module plays one recorded message; ALSA's null device takes its sound.
        conf.write(f'AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\nAudioOutputMethod "alsa"\n'
                   f'AudioALSADevice "null"\nLogDir "{root}"\n')
    socket = os.path.join(root, "speechd.sock")
    server = subprocess.Popen(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
                               "--communication-method", "unix_socket", "--socket-path", socket],
                              env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT,
                              start_new_session=True)
    deadline = time.monotonic() + DEADLINE
    while not os.path.exists(socket):
        if server.poll() is not None or time.monotonic() > deadline:
            raise AssertionError("speech-dispatcher did not open its socket")
        time.sleep(0.05)
    environment["SPEECHD_ADDRESS"] = f"unix_socket:{socket}"
    return server


def start_orca(root, environment):
    """Orca, its debug output written to a terminal: to a file it comes 8 KB at a time."""
    log = os.path.join(root, "orca.log")
    orca = subprocess.Popen(["script", "--quiet", "--flush", "--command", "exec orca --debug-file=/dev/stdout",
                             log], env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.STDOUT, start_new_session=True)
    deadline = time.monotonic() + DEADLINE
    while not os.path.exists(log):
        if orca.poll() is not None or time.monotonic() > deadline:
            raise AssertionError("Orca did not start")
        time.sleep(0.05)
    return orca, Speech(log)


def stop(process):
    """Ends a process started here and every process under it, and waits for them all: an Orca
    still ending keeps the next one from starting. (script runs Orca in a session of its own.)"""
    family = [process.pid, *descendants(process.pid)]
    for pid in family:
        signal_process(pid, signal.SIGTERM)
    try:
        until(lambda: process.poll() is not None and not any(map(running, family)), "the processes to end")
    except AssertionError:
        for pid in family:
            signal_process(pid, signal.SIGKILL)
        process.wait()


def process_status(pid):
    """The fields of /proc/PID/stat after the command's name (state, parent, ...), or None."""
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8", errors="replace") as stat:
            return stat.read().rpartition(")")[2].split()
    except (FileNotFoundError, ProcessLookupError):
        return None


def descendants(pid):
    parents = {}
    for entry in filter(str.isdigit, os.listdir("/proc")):
        status = process_status(entry)
        if status:
            parents.setdefault(int(status[1]), []).append(int(entry))
    found, stack = [], [pid]
    while stack:
        children = parents.get(stack.pop(), [])
        found += children
        stack += children
    return found


def running(pid):
    """Whether the process still runs (one ended but not yet reaped does not)."""
    status = process_status(pid)
    return status is not None and status[0] != "Z"


def signal_process(pid, number):
    try:
        os.kill(pid, number)
    except ProcessLookupError:
        pass


def pane(definitions, name):
    """The accessible of a pane on the bus, by its name in the main window's definition."""
    wanted = next(control["accessibleName"] for control in definitions["windows"]["frm1"]["controls"]
                  if control["name"] == name)
    stack = [app for app in pyatspi.Registry.getDesktop(0)
             if app is not None and app.name == definitions["application"]]
    while stack:
        accessible = stack.pop()
        if roles.name_of(accessible.getRole()) == "text" and accessible.name == wanted:
            return accessible
        stack.extend(child for child in accessible if child is not None)
    raise AssertionError(f"no pane {wanted!r} on the bus")


def spoken_names(definitions):
    """The name Orca speaks for each control of the main window's tab order."""
    window = definitions["windows"]["frm1"]
    controls = {control["name"]: control for control in window["controls"]}
    return [(controls[name]["accessibleName"] or controls[name]["caption"]).strip() for name in window["tabOrder"]]


def place_caret(text, offset):
    text.setCaretOffset(offset)
    until(lambda: text.caretOffset == offset, f"the caret at {offset}")


def focus(speech, pane):
    """Gives the pane the focus, as a click would, and waits for Orca to name it."""
    since = speech.mark()
    pane.queryComponent().grabFocus()
    speech.wait(since, lambda said: said.startswith(pane.name), f"the pane {pane.name!r}")


def road(speech, definitions, version):
    window = definitions["windows"]["frm1"]
    names = spoken_names(definitions)
    # With no window manager, the window is active once it has the keyboard focus.
    focus_window(window["caption"])
    speech.wait(0, lambda said: said.startswith(window["caption"].strip()), "the main window")
    speech.wait(0, lambda said: said.startswith(names[0]), f"the first control, {names[0]!r}")

    for name in names[1:] + names[:1]:
        speech.after(["Tab"], lambda said, name=name: said.startswith(name), f"Tab to {name!r}")

    wip = pane(definitions, "Text1")
    focus(speech, wip)
    xdotool("type", "--delay", "20", "alpha one")
    xdotool("key", "Return")
    since = speech.mark()
    xdotool("type", "--delay", "20", "bravo two")
    speech.wait(since, lambda said: said == "o", "the last letter typed")
    speech.after(["Up"], lambda said: said == "alpha one", "the first line")
    speech.after(["Down"], lambda said: said == "bravo two", "the second line")

    # A line of numbered words, wrapped in the pane: each row is heard alone.
    wrapped = " ".join(f"w{number}" for number in range(400))
    since = speech.mark()
    wip.queryEditableText().setTextContents(wrapped)
    wip.queryText().setCaretOffset(0)
    text = wip.queryText()
    first_row = text.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_LINE_START)
    second_row = text.getTextAtOffset(first_row[2], pyatspi.TEXT_BOUNDARY_LINE_START)
    if not 0 < len(first_row[0]) < len(wrapped):
        raise AssertionError(f"the line is not wrapped: its first row reads {first_row}")
    speech.after(["Down"], lambda said: said == second_row[0].strip(), "the second row of the wrapped line")
    speech.after(["Up"], lambda said: said == first_row[0].strip(), "the first row of the wrapped line")

    titles = [menu["caption"].strip() for menu in window["menus"]]
    # A title is spoken as a sentence, but for one that ends in a blank.
    speech.after(["F10"], lambda said: said.rstrip(".") == titles[0], f"the menu {titles[0]!r}")
    for title in titles[1:]:
        speech.after(["Right"], lambda said, title=title: said.rstrip(".") == title, f"the menu {title!r}")
    about = window["menus"][-1]["items"][0]["caption"]
    speech.after(["Down"], lambda said: said.startswith(about), f"the item {about!r}")
    speech.after(["Return"], lambda said: f"Version {version}" in said, "the Version box")
    speech.after(["Escape"], lambda said: said == "escape", "the Version box closed")
    # With no window manager, the keyboard goes back to the main window only when given, and
    # Orca hears nothing of it: Tab away and back tells it where the focus is.
    focus_window(window["caption"])
    until(lambda: wip.getState().contains(pyatspi.STATE_FOCUSED), "the focus back on the work pane")
    final = pane(definitions, "Text2")
    speech.after(["Tab"], lambda said: said.startswith(final.name), f"Tab to {final.name!r}")
    speech.after(["shift+Tab"], lambda said: said.startswith(wip.name), f"Shift+Tab to {wip.name!r}")

    lines = "\n".join(f"line {number:06} of the codes" for number in range(100000))
    wip.queryEditableText().setTextContents(lines)
    until(lambda: wip.queryText().characterCount >= len(lines), "the text in the work pane")
    text = wip.queryText()
    # The caret in the middle, which scrolls its line into view, then two lines down, so that the
    # line before it is on screen too.
    middle = text.getTextAtOffset(text.characterCount // 2, pyatspi.TEXT_BOUNDARY_LINE_START)
    place_caret(text, middle[1])
    below = text.getTextAtOffset(middle[2], pyatspi.TEXT_BOUNDARY_LINE_START)
    since = speech.mark_log()
    place_caret(text, below[2])
    # Orca leaves flat review when it handles a caret move, whenever that comes.
    speech.handled(since, "object:text-caret-moved", below[2], "the caret's move")
    # Flat review on a desktop keyboard: the keypad's 7 reads the line before, 8 the current one,
    # each with what stands beside the pane's row on screen (a button).
    # A key Orca answers too slowly for Qt (on a busy machine) reaches the pane as well, as Home
    # and Up: Home leaves the caret on its line, and Up takes it to the line now reviewed.
    speech.after(["KP_Home"], lambda said: said.startswith(below[0].strip()), "flat review's line before")
    speech.after(["KP_Up"], lambda said: said.startswith(below[0].strip()), "flat review's current line")


def main():
    program, definitions_path, version = sys.argv[1:4]
    with open(definitions_path, encoding="utf-8") as file:
        definitions = json.load(file)
    with tempfile.TemporaryDirectory(prefix="orca-road-") as root:
        environment = private_environment(root)
        speech_server = start_speech_dispatcher(root, environment)
        orca = None
        app = None
        try:
            orca, speech = start_orca(root, environment)
            speech.wait(0, lambda said: said == "Screen reader on.", "that it is on")
            app = subprocess.Popen([program], env=dict(environment, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"),
                                   start_new_session=True)
            road(speech, definitions, version)
        except AssertionError as failure:
            print(f"FAIL: {failure}")
            if orca is not None:
                shutil.copy(speech.path, "orca-road.log")
                print(f"Orca's debug output is in {os.path.abspath('orca-road.log')}")
            return 1
        finally:
            for process in (app, orca, speech_server):
                if process is not None:
                    stop(process)
    print("Orca road OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
