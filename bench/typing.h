#pragma once

#include "caseresult.h"

// Keystrokes at the end of the WIP pane typed through the X server into the program, run as a
// process of its own on the xcb platform: the program's CPU time for each one, from the key
// until it is idle again with the repaint done, first in the empty pane (the floor), then after
// opening file. With reader, a screen reader listens and asks about every change.
CaseResult measureTyping(const QString &file, bool reader);

// Characters typed at the end of the WIP pane as a person types them: after Open and one key,
// a cheat line typed through the X server at a person's pace, the program's whole CPU over it
// divided by its characters; the floor is the same line typed into the empty pane first.
// Without blanks, the panes do not mark unwanted blanks.
CaseResult measureTypingRun(const QString &file, bool blanks);

// Whether the session's accessibility bus answers; asking starts it.
bool accessibilityBusAnswers();
