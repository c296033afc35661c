// The pane's keys and input methods: Qt's text-box keys, Enter giving CR LF.

#include "panecontrol.h"

#include "text/utf8.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>

#include <algorithm>

namespace {

// What Qt's text boxes take as typed text: printable characters, not control combinations.
bool isTypedText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    if (first.isPrint() || first.category() == QChar::Other_PrivateUse)
        return true;
    return first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

} // namespace

// Each standard key that moves the caret, with the key that moves it the same way extending the
// selection, mapped once to its move, as Qt's text boxes map them to their cursor's moves.
std::optional<PaneControl::KeyMove> PaneControl::moveOf(const QKeyEvent *event)
{
    struct MoveKey
    {
        QKeySequence::StandardKey key;
        QKeySequence::StandardKey extendingKey;
        Move move;
    };
    static constexpr MoveKey moveKeys[] = {
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Move::Right},
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Move::Left},
        {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Move::WordRight},
        {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Move::WordLeft},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Move::StartOfRow},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Move::EndOfRow},
        {QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock, Move::StartOfLine},
        {QKeySequence::MoveToEndOfBlock, QKeySequence::SelectEndOfBlock, Move::EndOfLine},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Move::Start},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Move::End},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Move::Up},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Move::Down},
        {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Move::PageUp},
        {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Move::PageDown},
    };
    for (const MoveKey &moveKey : moveKeys) {
        if (event->matches(moveKey.extendingKey))
            return KeyMove{moveKey.move, true};
        if (event->matches(moveKey.key))
            return KeyMove{moveKey.move, false};
    }
    return std::nullopt;
}

// Each move's target is found only when its key is pressed: a word or a row can be long.
void PaneControl::move(Move move, bool extend)
{
    switch (move) {
    case Move::Right:
    case Move::Left: {
        // Left and Right go back and forth in the text as it runs: in a right-to-left line, Left
        // goes on, as in Qt's text boxes.
        const bool forward = (move == Move::Right) != runsRightToLeft(m_caret);
        if (hasSelection() && !extend)
            moveCaret(forward ? std::max(m_caret, m_anchor) : std::min(m_caret, m_anchor), false);
        else
            moveCaret(forward ? m_document.nextCharacter(m_caret) : m_document.previousCharacter(m_caret), extend);
        return;
    }
    case Move::WordRight:
    case Move::WordLeft: {
        const bool forward = (move == Move::WordRight) != runsRightToLeft(m_caret);
        moveCaret(forward ? m_document.nextWord(m_caret) : m_document.previousWord(m_caret), extend);
        return;
    }
    case Move::StartOfRow:
        moveCaret(m_layout.rowStart(m_layout.placeOf(m_caret)), extend);
        return;
    case Move::EndOfRow:
        moveCaret(m_layout.lastCaretPosition(m_layout.placeOf(m_caret)), extend);
        return;
    case Move::StartOfLine:
        moveCaret(text().lineStart(text().lineOf(m_caret)), extend);
        return;
    case Move::EndOfLine:
        moveCaret(text().lineEnd(text().lineOf(m_caret)), extend);
        return;
    case Move::Start:
        moveCaret(0, extend);
        return;
    case Move::End:
        moveCaret(m_document.size(), extend);
        return;
    case Move::Up:
    case Move::Down:
        moveByRows(move == Move::Up ? -1 : 1, extend, false);
        return;
    case Move::PageUp:
    case Move::PageDown: {
        const qsizetype page = std::max<qsizetype>(m_view.visibleRows() - 1, 1);
        moveByRows(move == Move::PageUp ? -page : page, extend, true);
        return;
    }
    }
}

bool PaneControl::handleMovement(QKeyEvent *event)
{
    const std::optional<KeyMove> keyMove = moveOf(event);
    if (!keyMove)
        return false;
    move(keyMove->move, keyMove->extends);
    if (keyMove->extends)
        offerPrimarySelection();
    return true;
}

bool PaneControl::handleEditing(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (event->key() == Qt::Key_Backspace && (modifiers & ~Qt::ShiftModifier) == 0) {
        if (hasSelection())
            deleteSelection();
        else
            remove(m_document.previousCodePoint(m_caret), m_caret, Kind::Backspace);
    } else if (event->matches(QKeySequence::InsertParagraphSeparator)
               || event->matches(QKeySequence::InsertLineSeparator)) {
        insertText(QStringLiteral("\r\n"));
    } else if (event->matches(QKeySequence::Delete)) {
        if (hasSelection())
            deleteSelection();
        else
            removeForward(m_document.nextCharacter(m_caret), Kind::Delete);
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        if (hasSelection())
            deleteSelection();
        else
            removeForward(m_document.nextWord(m_caret), Kind::Other);
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        if (hasSelection())
            deleteSelection();
        else
            remove(m_document.previousWord(m_caret), m_caret);
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        // To the end of the line's text from the anchor; the last character alone when the caret
        // is just before it, and nothing at the end, as Qt's text boxes do. With nothing between
        // the anchor and there, the caret goes there alone.
        const qsizetype lineEnd = text().lineEnd(text().lineOf(m_caret));
        const qsizetype end = m_caret == text().previousCharacter(lineEnd) ? lineEnd : std::max(lineEnd, m_caret);
        if (m_anchor == end)
            moveCaret(end, false);
        else
            remove(std::min(m_anchor, end), std::max(m_anchor, end));
    } else {
        return false;
    }
    return true;
}

bool PaneControl::handleClipboard(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool insert = event->key() == Qt::Key_Insert;
    if (event->matches(QKeySequence::Copy) || (insert && modifiers == Qt::ControlModifier))
        copy();
    else if (event->matches(QKeySequence::Cut) || (event->key() == Qt::Key_Delete && modifiers == Qt::ShiftModifier))
        cut();
    else if (insert && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)
             && QApplication::clipboard()->supportsSelection())
        insertWithCrLf(QApplication::clipboard()->text(QClipboard::Selection));
    else if (event->matches(QKeySequence::Paste) || (insert && modifiers == Qt::ShiftModifier))
        paste();
    else if (event->matches(QKeySequence::Undo))
        undo();
    else if (event->matches(QKeySequence::Redo) || (event->key() == Qt::Key_Y && modifiers == Qt::ControlModifier))
        redo();
    else if (event->matches(QKeySequence::SelectAll))
        selectAll();
    else
        return false;
    return true;
}

bool PaneControl::keyPress(QKeyEvent *event)
{
    if (handleClipboard(event) || handleMovement(event) || handleEditing(event))
        return true;
    if (!isTypedText(event))
        return false;
    insertText(event->text(), Kind::Typing);
    return true;
}

bool PaneControl::takesShortcut(const QKeyEvent *key)
{
    return moveOf(key) || key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste)
           || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)
           || key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Delete)
           || key->matches(QKeySequence::DeleteEndOfLine) || key->matches(QKeySequence::DeleteEndOfWord)
           || key->matches(QKeySequence::DeleteStartOfWord) || isTypedText(key);
}

// Input methods -------------------------------------------------------------------------------

bool PaneControl::inputMethod(QInputMethodEvent *event)
{
    if (m_readOnly)
        return false;
    const bool commits = !event->commitString().isEmpty() || event->replacementLength() > 0;
    // The input method names text around the caret, in UTF-16 units from it; a selection is
    // replaced as typing replaces it. The range is held to the text, whatever the input method
    // sends: no text beyond the range it named is replaced.
    if (commits && !hasSelection() && (event->replacementStart() != 0 || event->replacementLength() > 0)) {
        const qsizetype caretOffset = m_document.utf16Offset(m_caret);
        const qsizetype size = m_document.utf16Size();
        const qsizetype start = caretOffset + event->replacementStart();
        const qsizetype from = std::clamp<qsizetype>(start, 0, size);
        const qsizetype to = std::clamp<qsizetype>(start + event->replacementLength(), from, size);
        select(m_document.positionOfUtf16(from), m_document.positionOfUtf16(to));
    }
    if (commits)
        insertText(event->commitString());
    m_preedit = event->preeditString();
    m_preeditCursor = int(m_preedit.size());
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor)
            m_preeditCursor = attribute.start;
    }
    emit rowsChanged(m_caret, m_caret);
    return true;
}

QVariant PaneControl::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Input methods are told of the caret's line, no more than a stretch of it around the caret.
    const auto around = [this](qsizetype *start) {
        const qsizetype line = text().lineOf(m_caret);
        return text().stretch(std::max(text().lineStart(line), m_caret - 1024),
                              std::min(text().lineEnd(line), m_caret + 1024), start);
    };
    qsizetype start = 0;
    switch (query) {
    case Qt::ImEnabled:
        return !m_readOnly;
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    case Qt::ImSurroundingText:
        return around(&start);
    case Qt::ImCursorPosition:
        around(&start);
        return int(text().utf16Length(start, m_caret));
    case Qt::ImAnchorPosition: {
        const QString surrounding = around(&start);
        const qsizetype anchor = std::clamp(m_anchor, start, start + surrounding.toUtf8().size());
        return int(text().utf16Length(start, anchor));
    }
    case Qt::ImCurrentSelection: {
        // An input method reads no more than a few words of it; the cut ends with a whole
        // character.
        const auto [from, to] = std::minmax(m_caret, m_anchor);
        return text().stretch(from, std::min<qsizetype>(to, from + 4096), &start);
    }
    default:
        return {};
    }
}

