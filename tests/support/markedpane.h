#pragma once

#include "markedtext.h"
#include "view/textpane.h"

#include <QtTest>

// A pane's text with its selection, in the marks of MarkedText, which counts in UTF-16 where the
// pane counts in bytes.

// The text exactly as a pane's control holds it, with its caret and anchor.
inline MarkedText heldBy(const PaneControl &control)
{
    const PaneDocument &document = control.document();
    return {control.toPlainText(), document.utf16Offset(control.anchor()), document.utf16Offset(control.caret())};
}

inline MarkedText heldBy(TextPane *pane)
{
    return heldBy(pane->control());
}

// Gives a pane's control the text, with the anchor and the caret where the marks are.
inline void setUp(PaneControl &control, const MarkedText &marked)
{
    control.setUtf8Text(marked.text.toUtf8());
    control.select(marked.text.left(marked.anchor).toUtf8().size(), marked.text.left(marked.caret).toUtf8().size());
}

inline void setUp(TextPane *pane, const MarkedText &marked)
{
    setUp(pane->control(), marked);
}

// The text of a test's table with its marks read, where a typing mistake in the marks is fatal.
inline MarkedText marked(const QString &text)
{
    const MarkedText parsed = MarkedText::parse(text);
    if (!parsed.isValid())
        qFatal("bad marks in %s", qPrintable(text));
    return parsed;
}

// Where a click or a drop puts the caret before the character at a UTF-16 offset.
inline QPoint pointAt(TextPane *pane, qsizetype offset)
{
    return pane->caretRect(pane->document().positionOfUtf16(offset)).center();
}
