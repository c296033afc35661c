#pragma once

#include "cases.h"

// Keystrokes at the end of the WIP pane typed through the X server into the program, run as a
// process of its own on the xcb platform: the program's CPU time for each one, from the key
// until it is idle again with the repaint done, first in the empty pane (the floor), then after
// opening file. With reader, a screen reader listens and asks about every change.
CaseResult measureTyping(const QString &file, bool reader);

// Whether the session's accessibility bus answers; asking starts it.
bool accessibilityBusAnswers();
