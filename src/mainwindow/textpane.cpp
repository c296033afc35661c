/*
 * Shows and edits a text held as UTF-8 bytes in a PaneText, with the caret and anchor kept as byte
 * positions into it. Text changes in only two ways. edit makes one undoable step, and replaceAll
 * swaps the whole text and drops the history. Both report the change to accessibility, emit
 * textChanged and drop or trim the cached row layout. Layout is lazy: rowsOf wraps one line into
 * rows when it is asked for and keeps them in m_rows, and placeOf, step, rowEnd, xOf and
 * positionAtX convert between byte positions and screen rows and x offsets. m_top is the first row
 * shown; painting, hit-testing, scrolling and the caret rectangle all walk rows forward from it
 * with step.
 */
#include "textpane.h"

#include "textpaneaccessible.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace {

// Left inset in pixels before each row's first character; rowsOf takes it off both sides of the
// wrap width, and xOf and positionAtX start counting from it.
constexpr int Margin = 2;

// What a character looks like in the pane: control characters show as their pictures, so that
// nothing the text holds is invisible; the line breaks are not drawn.
char32_t shownAs(char32_t character)
{
    // C0 controls map into the Unicode Control Pictures block, so a NUL (0x00) shows as 0x2400 and
    // a tab (0x09) would show as 0x2409, although drawRow leaves tabs as empty space.
    if (character < 0x20)
        return 0x2400 + character;
    if (character == 0x7F)
        return 0x2421;
    // C1 controls have no pictures, so they show as the replacement character.
    if (character >= 0x80 && character < 0xA0)
        return 0xFFFD;
    return character;
}

bool isWordCharacter(char32_t character)
{
    // Underscore counts with letters and digits; word movement, word deletion and double-click
    // selection all use this one rule.
    return character == '_' || QChar::isLetterOrNumber(character);
}

// Every kind of line break becomes the pane's CR LF.
QString withCrLf(QString text)
{
    // The order matters: CR LF first collapses to LF so it is not doubled, then lone CRs become
    // LF, then every LF widens; for example "a\r\nb\rc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(u'\r', u'\n')
        .replace(u'\n', QLatin1String("\r\n"));
}

} // namespace

TextPane::TextPane(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    TextPaneAccessible::install();
    // A scroll bar that is always shown keeps the viewport width fixed as lines come and go, so
    // the wrap width does not change with the line count; wrapping makes a horizontal bar
    // unnecessary.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    // One scroll bar unit is one line, since syncScrollBar sets the range in lines.
    verticalScrollBar()->setSingleStep(1);
    // The font must be measured before syncScrollBar, which divides the viewport height by
    // m_lineHeight.
    measureFont();
    syncScrollBar();
}

QString TextPane::toPlainText() const
{
    // Decoding with the byte array's own length keeps embedded NULs instead of stopping at them.
    return QString::fromUtf8(m_text.mid(0, m_text.size()));
}

QByteArrayView TextPane::utf8()
{
    return m_text.whole();
}

void TextPane::setPlainText(const QString &text)
{
    replaceAll(text.toUtf8());
}

void TextPane::setUtf8Text(QByteArray utf8)
{
    replaceAll(std::move(utf8));
}

void TextPane::copyFrom(TextPane &source, QByteArrayView suffix)
{
    // The same text in two panes is held once, until one of them changes it.
    if (suffix.isEmpty()) {
        // An empty suffix takes the source's storage through shared() rather than copying the
        // bytes.
        replaceAll(source.m_text.shared());
        return;
    }
    const QByteArrayView text = source.utf8();
    QByteArray copy;
    // Reserving the final size lets the two appends build the copy without growing it again; the
    // bytes are joined as they are, with no decoding.
    copy.reserve(text.size() + suffix.size());
    copy.append(text).append(suffix);
    replaceAll(std::move(copy));
}

void TextPane::clear()
{
    replaceAll({});
}

void TextPane::replaceAll(QByteArray utf8)
{
    // The old caret and selection are kept so that announceCaret can compare against them after
    // the reset.
    const qsizetype oldAnchor = m_anchor;
    const qsizetype oldCaret = m_caret;
    // The old text is reported as removed before assign, while it can still be read; when no one
    // listens, an empty string saves decoding the whole text.
    TextPaneAccessible::textRemoved(this, 0, toPlainTextIfHeard());
    m_text.assign(std::move(utf8));
    // The caret goes to the start and the history is dropped, since old positions and undo steps
    // point into the old text.
    m_caret = m_anchor = 0;
    m_undo.clear();
    m_redo.clear();
    m_top = {};
    // Every cached row belongs to the old text, so layoutChanged drops them all; m_top was reset
    // first so the scroll bar is synced to the top.
    layoutChanged();
    TextPaneAccessible::textInserted(this, 0, toPlainTextIfHeard());
    emit textChanged();
    // Listeners are told about the caret last, after they have seen the new text and textChanged.
    announceCaret(oldAnchor, oldCaret);
}

QString TextPane::toPlainTextIfHeard() const
{
    return TextPaneAccessible::listening() ? toPlainText() : QString();
}

void TextPane::setReadOnly(bool readOnly)
{
    // A read-only pane also turns off input methods, so nothing is composed into it;
    // inputMethodQuery reports the same through ImEnabled.
    m_readOnly = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
}

void TextPane::select(qsizetype anchor, qsizetype caret)
{
    const qsizetype oldAnchor = m_anchor;
    const qsizetype oldCaret = m_caret;
    // Both ends are clamped to the text, so select(0, 999) on a 10-byte text selects bytes 0 to
    // 10.
    m_anchor = std::clamp<qsizetype>(anchor, 0, m_text.size());
    m_caret = std::clamp<qsizetype>(caret, 0, m_text.size());
    // Clearing the goal makes the next Up or Down take its column from the caret; moveByRows sets
    // the goal again after it calls this.
    m_goalX = -1;
    ensureVisible(m_caret);
    restartBlink();
    viewport()->update();
    announceCaret(oldAnchor, oldCaret);
}

// Tells screen readers and listeners what moved, and only that: a screen reader speaks each event.
void TextPane::announceCaret(qsizetype oldAnchor, qsizetype oldCaret)
{
    // The ranges are compared in order, so turning (2,5) into (5,2) is no selection change, only a
    // caret move; going from (3,3) to (4,4) has no selection before or after, so it raises no
    // selection event.
    const bool hadSelection = oldAnchor != oldCaret;
    const bool selectionMoved = (hadSelection || hasSelection())
                                && std::minmax(oldAnchor, oldCaret) != std::minmax(m_anchor, m_caret);
    if (selectionMoved)
        TextPaneAccessible::selectionChanged(this);
    if (m_caret != oldCaret) {
        TextPaneAccessible::caretMoved(this);
        emit cursorPositionChanged();
    }
    if (selectionMoved)
        emit selectionChanged();
}

// Editing -------------------------------------------------------------------------------------

// Replaces length bytes at from with utf8, as one undoable step; typing joins the step before.
void TextPane::edit(qsizetype from, qsizetype length, QByteArrayView utf8, bool typing)
{
    // The removed bytes are kept before the replace, for the undo step and for accessibility.
    const QByteArray removed = m_text.mid(from, length);
    // The line count before the edit decides below whether cached rows can be partly kept.
    const qsizetype linesBefore = m_text.lineCount();
    if (TextPaneAccessible::listening() && length > 0)
        TextPaneAccessible::textRemoved(this, from, QString::fromUtf8(removed));
    m_text.replace(from, length, utf8);
    if (TextPaneAccessible::listening() && !utf8.isEmpty())
        TextPaneAccessible::textInserted(this, from, QString::fromUtf8(utf8));

    // A typed character joins the last step only if that step was a pure insertion, m_typing is
    // still set, and the new text goes right at its end; typing "a" at 5 and then "b" at 6 turns
    // {5, "", "a"} into {5, "", "ab"}, while a caret move clears m_typing and starts a new step.
    const bool joins = typing && m_typing && !m_undo.isEmpty() && m_undo.last().removed.isEmpty() && length == 0
                       && m_undo.last().from + m_undo.last().inserted.size() == from;
    if (joins)
        m_undo.last().inserted.append(utf8);
    else
        m_undo.append({from, removed, utf8.toByteArray()});
    m_typing = typing;
    // Any new edit makes the redo steps meaningless.
    m_redo.clear();

    // Rows are cached by line number, so a change in line count shifts every later line and the
    // whole cache goes; otherwise only the edited line is trimmed.
    if (m_text.lineCount() != linesBefore)
        m_rows.clear();
    else
        relayoutFrom(from);
    syncScrollBar();
    // The caret ends just after the inserted bytes, or at from for a pure deletion.
    select(from + utf8.size(), from + utf8.size());
    emit textChanged();
}

void TextPane::insertText(const QString &text)
{
    if (m_readOnly)
        return;
    // Inserting replaces the selection, if there is one.
    const qsizetype from = std::min(m_caret, m_anchor);
    // Only a single UTF-16 unit typed with no selection counts as typing; pastes, input-method
    // commits and Enter's CR LF each make their own undo step.
    const bool typing = !hasSelection() && text.size() == 1;
    edit(from, std::abs(m_caret - m_anchor), text.toUtf8(), typing);
}

void TextPane::deleteSelection()
{
    remove(std::min(m_caret, m_anchor), std::max(m_caret, m_anchor));
}

void TextPane::remove(qsizetype from, qsizetype to)
{
    // An empty range changes nothing and so records no undo step.
    if (m_readOnly || from == to)
        return;
    edit(from, to - from, {});
}

void TextPane::undo()
{
    if (m_readOnly || m_undo.isEmpty())
        return;
    // edit pushes the reverse step onto m_undo and clears m_redo, so that pushed step is removed
    // again and the redo list is put back before last joins it; undoing B from [A, B] leaves
    // m_undo [A] and m_redo [B].
    const Edit last = m_undo.takeLast();
    QList<Edit> redo = m_redo;
    edit(last.from, last.inserted.size(), last.removed);
    m_undo.removeLast();
    m_redo = redo;
    m_redo.append(last);
    // The next typed character must not join the step before the undone one.
    m_typing = false;
}

void TextPane::redo()
{
    if (m_readOnly || m_redo.isEmpty())
        return;
    // edit pushes an equal step back onto m_undo and clears m_redo, so the rest of the redo list
    // is saved and restored around it.
    const Edit next = m_redo.takeLast();
    QList<Edit> redo = m_redo;
    edit(next.from, next.removed.size(), next.inserted);
    m_redo = redo;
    m_typing = false;
}

void TextPane::selectAll()
{
    select(0, m_text.size());
}

// Clipboard: the text goes and comes with explicit lengths, so a NUL is a character like any.

void TextPane::copy()
{
    if (!hasSelection())
        return;
    const qsizetype from = std::min(m_caret, m_anchor);
    // The selection is decoded with its explicit length, so NULs inside it reach the clipboard.
    QApplication::clipboard()->setText(QString::fromUtf8(m_text.mid(from, std::abs(m_caret - m_anchor))));
}

void TextPane::cut()
{
    if (m_readOnly || !hasSelection())
        return;
    // Copy must come first, while the selection still exists.
    copy();
    deleteSelection();
}

void TextPane::paste()
{
    const QString text = QApplication::clipboard()->text();
    // Pasted line breaks of every kind become CR LF, the same as Enter gives.
    if (!text.isEmpty())
        insertText(withCrLf(text));
}

// Caret movement ------------------------------------------------------------------------------

void TextPane::moveCaret(qsizetype position, bool extend)
{
    // With extend the anchor stays where it is and only the caret moves; without it, the selection
    // collapses to position.
    select(extend ? m_anchor : position, position);
    // Any caret move ends a typing run, so the next character starts its own undo step.
    m_typing = false;
}

// Moves the caret by rows on screen, keeping the column it started from.
void TextPane::moveByRows(qsizetype rows, bool extend)
{
    const RowPlace from = placeOf(m_caret);
    const qsizetype rowStart = m_text.lineStart(from.line) + rowsOf(from.line)[from.row];
    // The remembered x from an earlier Up or Down wins, so a caret at x 80 that crosses a short
    // row ending at x 30 comes back to about x 80 on the next long row.
    const qreal goal = m_goalX >= 0 ? m_goalX : xOf(from.line, rowStart, m_caret);
    const RowPlace to = step(from, rows);
    qsizetype target = 0;
    // step clamps at the text's ends, so an unchanged place means there is no row to go to: Up on
    // the first row goes to 0 and Down on the last row goes to the end.
    if (rows < 0 && to.line == from.line && to.row == from.row)
        target = 0; // already on the first row: go to the start
    else if (rows > 0 && to.line == from.line && to.row == from.row)
        target = m_text.size();
    else
        target = positionAtX(to.line, m_text.lineStart(to.line) + rowsOf(to.line)[to.row], rowEnd(to.line, to.row), goal);
    moveCaret(target, extend);
    // The goal is set after moveCaret because select clears it.
    m_goalX = goal;
}

qsizetype TextPane::wordStart(qsizetype position) const
{
    qsizetype length = 0;
    // This first skips non-word characters back, then the word before them; from the end of "foo
    // bar" (8) it stops at 5, and from 4 in "foo x" it skips the space and stops at 0.
    while (position > 0) {
        const qsizetype previous = m_text.previousCharacter(position);
        if (isWordCharacter(m_text.codePointAt(previous, &length)))
            break;
        position = previous;
    }
    while (position > 0) {
        const qsizetype previous = m_text.previousCharacter(position);
        if (!isWordCharacter(m_text.codePointAt(previous, &length)))
            break;
        position = previous;
    }
    return position;
}

qsizetype TextPane::wordEnd(qsizetype position) const
{
    qsizetype length = 0;
    // This skips the rest of the word, then the gap after it, so from 0 in "foo bar" it lands on
    // 4; Ctrl+Right lands on the next word's start, and Ctrl+Delete takes the word and the spaces
    // after it.
    while (position < m_text.size() && isWordCharacter(m_text.codePointAt(position, &length)))
        position = m_text.nextCharacter(position);
    while (position < m_text.size() && !isWordCharacter(m_text.codePointAt(position, &length)))
        position = m_text.nextCharacter(position);
    return position;
}

bool TextPane::handleMovement(QKeyEvent *event)
{
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool byWord = event->modifiers() & Qt::ControlModifier;
    const RowPlace place = placeOf(m_caret);
    switch (event->key()) {
    case Qt::Key_Left:
        // With a selection and no modifiers, Left collapses to the selection's left end without
        // moving further; Right does the same to the right end.
        if (hasSelection() && !extend && !byWord)
            moveCaret(std::min(m_caret, m_anchor), false);
        else
            moveCaret(byWord ? wordStart(m_caret) : m_text.previousCharacter(m_caret), extend);
        return true;
    case Qt::Key_Right:
        if (hasSelection() && !extend && !byWord)
            moveCaret(std::max(m_caret, m_anchor), false);
        else
            moveCaret(byWord ? wordEnd(m_caret) : m_text.nextCharacter(m_caret), extend);
        return true;
    case Qt::Key_Up:
        moveByRows(-1, extend);
        return true;
    case Qt::Key_Down:
        moveByRows(1, extend);
        return true;
    case Qt::Key_PageUp:
        // A page moves one row less than the visible count, keeping a row of context, and at least
        // one row.
        moveByRows(-std::max<qsizetype>(visibleRows() - 1, 1), extend);
        return true;
    case Qt::Key_PageDown:
        moveByRows(std::max<qsizetype>(visibleRows() - 1, 1), extend);
        return true;
    case Qt::Key_Home:
        // Home and End work on the screen row of a wrapped line; with Ctrl they go to the text's
        // ends.
        moveCaret(byWord ? 0 : m_text.lineStart(place.line) + rowsOf(place.line)[place.row], extend);
        return true;
    case Qt::Key_End:
        moveCaret(byWord ? m_text.size() : rowEnd(place.line, place.row), extend);
        return true;
    default:
        return false;
    }
}

bool TextPane::handleEditing(QKeyEvent *event)
{
    // The keypad flag is dropped so keypad Enter and Delete act like the main keys.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool byWord = modifiers == Qt::ControlModifier;
    // Ctrl+Shift with Backspace or Delete deletes whole lines in code editors: not here.
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (hasSelection())
            deleteSelection();
        else if (m_caret > 0)
            remove(byWord ? wordStart(m_caret) : m_text.previousCharacter(m_caret), m_caret);
        return true;
    case Qt::Key_Delete:
        if (hasSelection())
            deleteSelection();
        else if (m_caret < m_text.size())
            remove(m_caret, byWord ? wordEnd(m_caret) : m_text.nextCharacter(m_caret));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter goes through insertText, so it replaces a selection and makes its own undo step.
        insertText(QStringLiteral("\r\n"));
        return true;
    default:
        return false;
    }
}

void TextPane::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Standard shortcuts are checked first, along with Ctrl+Insert, Shift+Delete, Shift+Insert and
    // Ctrl+Y, so Shift+Delete cuts rather than deletes. Movement and editing keys come next. After
    // that, only text with no Ctrl or Meta that starts at or above space, is not DEL and is not a
    // noncharacter gets inserted. Anything else, Tab included, is ignored and so passes on to the
    // parent.
    if (event->matches(QKeySequence::Copy) || (event->key() == Qt::Key_Insert && modifiers == Qt::ControlModifier))
        copy();
    else if (event->matches(QKeySequence::Cut) || (event->key() == Qt::Key_Delete && modifiers == Qt::ShiftModifier))
        cut();
    else if (event->matches(QKeySequence::Paste) || (event->key() == Qt::Key_Insert && modifiers == Qt::ShiftModifier))
        paste();
    else if (event->matches(QKeySequence::Undo))
        undo();
    else if (event->matches(QKeySequence::Redo) || (event->key() == Qt::Key_Y && modifiers == Qt::ControlModifier))
        redo();
    else if (event->matches(QKeySequence::SelectAll))
        selectAll();
    else if (handleMovement(event) || handleEditing(event))
        ;
    else if (!event->text().isEmpty() && !(modifiers & (Qt::ControlModifier | Qt::MetaModifier))
             && !event->text().front().isNonCharacter() && event->text().front() >= u' '
             && event->text().front() != QChar(0x7F))
        insertText(event->text());
    else
        event->ignore();
}

void TextPane::inputMethodEvent(QInputMethodEvent *event)
{
    // Only committed text is inserted; preedit text is not shown.
    if (!event->commitString().isEmpty())
        insertText(event->commitString());
    event->accept();
}

QVariant TextPane::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // caretRect lays out rows and fills the width caches, which this const query cannot do without
    // the cast.
    auto *self = const_cast<TextPane *>(this);
    switch (query) {
    case Qt::ImEnabled:
        return !m_readOnly;
    case Qt::ImCursorRectangle:
        return self->caretRect(m_caret);
    case Qt::ImFont:
        return font();
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// Mouse ---------------------------------------------------------------------------------------

void TextPane::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // Shift-click extends from the existing anchor; a plain click sets a new anchor that a drag
    // then extends from.
    moveCaret(positionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
    m_dragging = true;
}

void TextPane::mouseMoveEvent(QMouseEvent *event)
{
    // The flag limits this to moves that follow a left press in the pane.
    if (m_dragging)
        moveCaret(positionAt(event->position().toPoint()), true);
}

void TextPane::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void TextPane::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The selection grows both ways over word characters only. In "foo bar", a double-click at 3
    // selects 0 to 3. A point with no word character on either side selects nothing.
    const qsizetype at = positionAt(event->position().toPoint());
    qsizetype length = 0;
    qsizetype start = at;
    while (start > 0 && isWordCharacter(m_text.codePointAt(m_text.previousCharacter(start), &length)))
        start = m_text.previousCharacter(start);
    qsizetype end = at;
    while (end < m_text.size() && isWordCharacter(m_text.codePointAt(end, &length)))
        end = m_text.nextCharacter(end);
    select(start, end);
}

void TextPane::wheelEvent(QWheelEvent *event)
{
    // Three rows a notch; a text box has no zoom, with Ctrl or without.
    const qsizetype rows = -event->angleDelta().y() / 40;
    // A notch of 120 gives 3 rows, and the sign flip makes wheel-up scroll back; deltas under 40,
    // as touchpads send, come to 0 and are left unaccepted.
    if (rows == 0)
        return;
    // m_top moves row by row through step, keeping its row; syncScrollBar blocks the bar's signals
    // so that scrollContentsBy does not reset the row to 0.
    m_top = step(m_top, rows);
    syncScrollBar();
    viewport()->update();
    event->accept();
}

void TextPane::contextMenuEvent(QContextMenuEvent *event)
{
    const bool editable = !m_readOnly;
    QMenu menu(this);
    menu.addAction(tr("&Undo"), this, &TextPane::undo)->setEnabled(editable && !m_undo.isEmpty());
    menu.addSeparator();
    menu.addAction(tr("Cu&t"), this, &TextPane::cut)->setEnabled(editable && hasSelection());
    menu.addAction(tr("&Copy"), this, &TextPane::copy)->setEnabled(hasSelection());
    menu.addAction(tr("&Paste"), this, &TextPane::paste)
        ->setEnabled(editable && !QApplication::clipboard()->text().isEmpty());
    menu.addAction(tr("Delete"), this, &TextPane::deleteSelection)->setEnabled(editable && hasSelection());
    menu.addSeparator();
    menu.addAction(tr("Select All"), this, &TextPane::selectAll)->setEnabled(!m_text.isEmpty());
    // The menu runs modally, and each action's state was fixed when it was built.
    menu.exec(event->globalPos());
}

// Layout --------------------------------------------------------------------------------------

// Takes the font's line height; characters are measured when first laid out, each once. A
// line's width is the sum of its characters' advances, so kerning and shaping are off.
void TextPane::measureFont()
{
    // Setting the adjusted font on the viewport makes painting and measure use the same unkerned,
    // unshaped font.
    QFont plain = font();
    plain.setKerning(false);
    plain.setStyleStrategy(QFont::PreferNoShaping);
    viewport()->setFont(plain);
    const QFontMetricsF metrics(plain);
    // Unmeasured; the control pictures in particular come from fallback fonts, slow to look up
    // and seldom needed.
    std::fill(std::begin(m_advances), std::end(m_advances), -1);
    // -1 in m_advances marks a code point below 256 as unmeasured, and the hash holds the rest, so
    // both are emptied for the new font.
    m_otherAdvances.clear();
    // The metrics are rounded up to whole pixels, for example a spacing of 15.2 gives rows 16
    // pixels high.
    m_lineHeight = int(std::ceil(metrics.lineSpacing()));
    m_ascent = int(std::ceil(metrics.ascent()));
    layoutChanged();
}

qreal TextPane::advance(char32_t character)
{
    // Code points below 256 are cached in the array and the rest in the hash; a miss in either
    // falls through to measure and stores its result.
    if (character < 256 && m_advances[character] >= 0)
        return m_advances[character];
    if (character >= 256) {
        const auto found = m_otherAdvances.constFind(character);
        if (found != m_otherAdvances.constEnd())
            return *found;
    }
    const qreal width = measure(character);
    if (character < 256)
        m_advances[character] = width;
    else
        m_otherAdvances.insert(character, width);
    return width;
}

qreal TextPane::measure(char32_t character) const
{
    const QFontMetricsF metrics(viewport()->font());
    // A tab is a fixed eight spaces wide, wherever it falls, so a line's width stays the sum of
    // its advances.
    if (character == '\t')
        return metrics.horizontalAdvance(QLatin1Char(' ')) * 8;
    // Other characters are measured as the glyph drawRow shows, so a control's picture takes its
    // own width.
    const char32_t shown = shownAs(character);
    return metrics.horizontalAdvance(QString::fromUcs4(&shown, 1));
}

// The starts of a line's rows, from the line's start: wrapping at word boundaries, a word
// longer than the row breaking anywhere. Laid out when first needed, and kept until the line or
// the width changes.
const QList<qsizetype> &TextPane::rowsOf(qsizetype line)
{
    // Lines scrolled past are laid out again if they come back, so memory stays bounded.
    if (m_rows.size() >= 4096 && !m_rows.contains(line))
        m_rows.clear();
    // operator[] creates an incomplete entry with just row start 0 for a line not seen yet. A
    // complete entry is returned as is.
    LineRows &rows = m_rows[line];
    if (rows.complete)
        return rows.starts;
    // The wrap width is at least 1 pixel, so a collapsed viewport still makes progress one
    // character per row.
    const qreal width = std::max(viewport()->width() - 2 * Margin, 1);
    const qsizetype start = m_text.lineStart(line);
    const qsizetype end = m_text.lineEnd(line);
    // Rows are laid out forward from a row start, so a partly kept layout goes on from its last row.
    qsizetype rowStart = start + rows.starts.last();
    qreal x = 0;
    qsizetype lastBreak = -1;
    qsizetype length = 1;
    for (qsizetype position = rowStart; position < end; position += length) {
        const char32_t character = m_text.codePointAt(position, &length);
        const qreal w = advance(character);
        // A row always keeps at least one character, so a character wider than the row cannot
        // loop. The break goes after the last space in the row if there is one, else before this
        // character. With rows 50 wide and 10-pixel characters, "ab cd ef" breaks before "cd" and
        // gives starts {0, 3}.
        if (x + w > width && position > rowStart) {
            const qsizetype breakAt = lastBreak > rowStart ? lastBreak : position;
            x = 0;
            // The part of the word carried to the new row already has width, so x is summed again
            // from breakAt up to this character.
            for (qsizetype p = breakAt, l = 1; p < position; p += l)
                x += advance(m_text.codePointAt(p, &l));
            rows.starts.append(breakAt - start);
            rowStart = breakAt;
            lastBreak = -1;
        }
        x += w;
        if (character == ' ')
            lastBreak = position + length;
    }
    rows.complete = true;
    return rows.starts;
}

// After an edit inside one line: its rows before the edit stay, but for the one before the edit,
// whose break a changed word can move; the rest is laid out again when needed.
void TextPane::relayoutFrom(qsizetype position)
{
    const qsizetype line = m_text.lineOf(position);
    const auto found = m_rows.find(line);
    if (found == m_rows.end())
        return;
    // With cached starts {0, 10, 20, 30} and an edit at offset 25, 30 goes first and then 20.
    // Layout then resumes from 10, because a word shortened at the start of the edited row may now
    // fit on the row before. Start 0 is never removed.
    QList<qsizetype> &starts = found->starts;
    const qsizetype offset = position - m_text.lineStart(line);
    while (starts.size() > 1 && starts.last() >= offset)
        starts.removeLast();
    if (starts.size() > 1)
        starts.removeLast();
    // Marking the entry incomplete makes rowsOf resume it from its last kept start.
    found->complete = false;
}

qsizetype TextPane::rowOfOffset(const QList<qsizetype> &rows, qsizetype offset, qsizetype) const
{
    // upper_bound finds the first start past the offset, and the row is the one before it; with
    // starts {0, 3}, offset 2 is row 0 and offset 3 is row 1.
    return qsizetype(std::upper_bound(rows.begin(), rows.end(), offset) - rows.begin()) - 1;
}

TextPane::RowPlace TextPane::placeOf(qsizetype position)
{
    const qsizetype line = m_text.lineOf(position);
    return {line, rowOfOffset(rowsOf(line), position - m_text.lineStart(line), 0)};
}

// The place rows on from place (back, when rows is negative), held inside the text.
TextPane::RowPlace TextPane::step(RowPlace place, qsizetype rows)
{
    while (rows > 0) {
        // left is the number of rows after this one in the same line. Moving on to the next line
        // uses up left + 1 rows and lands on its row 0. At the last line the move stops on its
        // last row.
        const qsizetype left = rowsOf(place.line).size() - 1 - place.row;
        if (rows <= left)
            return {place.line, place.row + rows};
        if (place.line + 1 >= m_text.lineCount())
            return {place.line, place.row + left};
        rows -= left + 1;
        place = {place.line + 1, 0};
    }
    while (rows < 0) {
        if (-rows <= place.row)
            return {place.line, place.row + rows};
        if (place.line == 0)
            return {0, 0};
        rows += place.row + 1;
        place = {place.line - 1, rowsOf(place.line - 1).size() - 1};
    }
    return place;
}

qsizetype TextPane::visibleRows() const
{
    // Only whole rows count, and at least one, so a partly shown row at the bottom is not
    // included.
    return std::max(viewport()->height() / m_lineHeight, 1);
}

qsizetype TextPane::rowEnd(qsizetype line, qsizetype row)
{
    const QList<qsizetype> &rows = rowsOf(line);
    // A row ends where the next row starts, and the last row where its line ends.
    return row + 1 < rows.size() ? m_text.lineStart(line) + rows[row + 1] : m_text.lineEnd(line);
}

qreal TextPane::xOf(qsizetype, qsizetype rowStart, qsizetype position)
{
    qreal x = Margin;
    // x is the margin plus the advances from the row's start up to position, the same sum drawRow
    // makes.
    for (qsizetype p = rowStart, length = 1; p < position; p += length)
        x += advance(m_text.codePointAt(p, &length));
    return x;
}

qsizetype TextPane::positionAtX(qsizetype, qsizetype rowStart, qsizetype rowEnd, qreal x)
{
    qreal left = Margin;
    qsizetype position = rowStart;
    for (qsizetype length = 1; position < rowEnd; position += length) {
        const qreal w = advance(m_text.codePointAt(position, &length));
        // The caret goes before a character when x falls in its left half. With margin 2 and
        // 10-pixel characters, x 6 stays at the row start and x 8 lands after the first character.
        // A point past the row's last character gives rowEnd.
        if (x < left + w / 2)
            break;
        left += w;
    }
    return position;
}

QRect TextPane::caretRect(qsizetype position)
{
    const RowPlace place = placeOf(position);
    qsizetype rowsAbove = 0;
    // Rows are counted down from m_top, but the count stops a couple of rows past the viewport or
    // at the text's end, so the cost stays bounded for a position far below.
    for (RowPlace at = m_top; at.line < place.line || (at.line == place.line && at.row < place.row); ++rowsAbove) {
        const RowPlace next = step(at, 1);
        if (next.line == at.line && next.row == at.row)
            break;
        at = next;
        if (rowsAbove > visibleRows() + 1)
            break;
    }
    const bool before = place.line < m_top.line || (place.line == m_top.line && place.row < m_top.row);
    // A position above the top row gets a rectangle just above the viewport.
    const int y = before ? -m_lineHeight : int(rowsAbove) * m_lineHeight;
    const qsizetype rowStart = m_text.lineStart(place.line) + rowsOf(place.line)[place.row];
    return QRect(int(xOf(place.line, rowStart, position)), y, 1, m_lineHeight);
}

qsizetype TextPane::positionAt(QPoint point)
{
    // A point above the viewport counts as the top row. With 16-pixel rows, y 40 is 2 rows below
    // m_top, and step holds a point past the text on its last row.
    RowPlace place = step(m_top, std::max(point.y(), 0) / m_lineHeight);
    const qsizetype rowStart = m_text.lineStart(place.line) + rowsOf(place.line)[place.row];
    return positionAtX(place.line, rowStart, rowEnd(place.line, place.row), point.x());
}

// Scrolls as little as needed for the position's row to show.
void TextPane::ensureVisible(qsizetype position)
{
    const RowPlace place = placeOf(position);
    const bool above = place.line < m_top.line || (place.line == m_top.line && place.row < m_top.row);
    // A row above the top becomes the top row; a row below the last shown becomes the last shown,
    // so moving one row past the bottom scrolls one row.
    if (above) {
        m_top = place;
    } else {
        const RowPlace lastShown = step(m_top, visibleRows() - 1);
        const bool below = place.line > lastShown.line || (place.line == lastShown.line && place.row > lastShown.row);
        if (below)
            m_top = step(place, -(visibleRows() - 1));
    }
    syncScrollBar();
}

void TextPane::layoutChanged()
{
    // Every cached row depends on the width and the font, so all of them go.
    m_rows.clear();
    syncScrollBar();
    viewport()->update();
}

// The scroll bar counts lines: the rows of the line at the top are exact, the rest is counted
// in lines, so that nothing beyond the screen needs laying out.
void TextPane::syncScrollBar()
{
    QScrollBar *bar = verticalScrollBar();
    // Without the blocker, setValue would reach scrollContentsBy, which sets the top row back to
    // 0.
    const QSignalBlocker blocker(bar);
    // QScrollBar takes int, so a range beyond INT_MAX lines is capped there.
    bar->setRange(0, int(std::min<qsizetype>(m_text.lineCount() - 1, INT_MAX)));
    bar->setPageStep(int(visibleRows()));
    bar->setValue(int(m_top.line));
    bar->setEnabled(m_text.lineCount() > visibleRows() || m_top.line > 0 || m_top.row > 0);
}

void TextPane::scrollContentsBy(int, int)
{
    // The bar knows only lines, so dragging it puts the top at row 0 of the chosen line, clamped
    // to the text; dx and dy are unused and the value is read from the bar instead.
    m_top = {std::clamp<qsizetype>(verticalScrollBar()->value(), 0, m_text.lineCount() - 1), 0};
    viewport()->update();
}

void TextPane::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Row starts change with the width, so a kept top row could name a row that no longer exists.
    m_top.row = 0;
    layoutChanged();
}

// Painting ------------------------------------------------------------------------------------

void TextPane::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setFont(viewport()->font());
    RowPlace place = m_top;
    // Rows are drawn from m_top until the viewport's bottom, including a partly shown last row, or
    // until step can go no further at the text's end.
    for (int y = 0; y < viewport()->height(); y += m_lineHeight) {
        drawRow(painter, place.line, place.row, y);
        const RowPlace next = step(place, 1);
        if (next.line == place.line && next.row == place.row)
            break;
        place = next;
    }
    // The caret is drawn over the text only while focused and in the shown half of a blink.
    if (hasFocus() && m_caretShown) {
        const QRect caret = caretRect(m_caret);
        painter.fillRect(caret, palette().color(QPalette::Text));
    }
}

void TextPane::drawRow(QPainter &painter, qsizetype line, qsizetype row, int y)
{
    const qsizetype start = m_text.lineStart(line) + rowsOf(line)[row];
    const qsizetype end = rowEnd(line, row);
    // Selection is compared per byte position, so each character is highlighted by its own start.
    const qsizetype selectionStart = std::min(m_caret, m_anchor);
    const qsizetype selectionEnd = std::max(m_caret, m_anchor);
    qreal x = Margin;
    QString run;
    qreal runX = x;
    bool runSelected = false;
    const auto flush = [&] {
        if (run.isEmpty())
            return;
        const QColor color = palette().color(runSelected ? QPalette::HighlightedText : QPalette::Text);
        painter.setPen(color);
        painter.drawText(QPointF(runX, y + m_ascent), run);
        run.clear();
    };
    for (qsizetype position = start, length = 1; position < end; position += length) {
        const char32_t character = m_text.codePointAt(position, &length);
        const qreal w = advance(character);
        const bool selected = position >= selectionStart && position < selectionEnd;
        // Text is drawn in runs that share one selection state, placed at runX. A tab ends the run
        // and is drawn as empty space, and the next run starts after the tab's width. The runs
        // line up with the measured advances because kerning and shaping are off.
        if (selected != runSelected || character == '\t') {
            flush();
            runSelected = selected;
            runX = x;
        }
        if (selected)
            painter.fillRect(QRectF(x, y, w, m_lineHeight), palette().color(QPalette::Highlight));
        if (character != '\t') {
            const char32_t shown = shownAs(character);
            run += QString::fromUcs4(&shown, 1);
        } else {
            runX = x + w;
        }
        x += w;
    }
    // A selected line break shows as a little room after the line.
    if (end < m_text.size() && end == m_text.lineEnd(line) && end >= selectionStart && end < selectionEnd)
        painter.fillRect(QRectF(x, y, advance(' '), m_lineHeight), palette().color(QPalette::Highlight));
    // The last run is drawn after the loop, together with the highlight for a selected line break.
    flush();
}

// Focus and caret blink -----------------------------------------------------------------------

void TextPane::restartBlink()
{
    // The caret shows at once after each move, rather than staying hidden until the next blink.
    m_caretShown = true;
    // The timer toggles twice per flash time, once to hide and once to show; a flash time of 0
    // does not start it.
    const int interval = QApplication::cursorFlashTime() / 2;
    if (hasFocus() && interval > 0)
        m_blink.start(interval, this);
    viewport()->update();
}

void TextPane::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
}

void TextPane::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // Painting shows the caret only with focus, so the update here clears it.
    m_blink.stop();
    viewport()->update();
}

void TextPane::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_blink.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    m_caretShown = !m_caretShown;
    // Only the caret's rectangle is repainted on each toggle.
    viewport()->update(caretRect(m_caret));
}

void TextPane::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    // A new font makes every cached width and row wrong, so measureFont measures again and lays
    // out again.
    if (event->type() == QEvent::FontChange)
        measureFont();
}
