#include "textpane.h"

#include "panepainter.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

bool TextPane::s_showBlanks = true;

namespace {

constexpr int Margin = 2;
using Kind = PaneDocument::Kind;

// Every kind of line break becomes the pane's CR LF.
QString withCrLf(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(u'\r', u'\n')
        .replace(u'\n', QLatin1String("\r\n"));
}

// A selection's text for the clipboard, a drag or the X selection, turned into characters only
// when another program asks for it: selecting a big text costs a copy of its bytes, no more.
class PaneMimeData : public QMimeData
{
public:
    explicit PaneMimeData(QByteArray utf8)
        : m_utf8(std::move(utf8))
    {
    }
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString &mimeType) const override { return mimeType == QLatin1String("text/plain"); }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        if (mimeType != QLatin1String("text/plain"))
            return {};
        if (type.id() == QMetaType::QByteArray)
            return m_utf8;
        return QString::fromUtf8(m_utf8);
    }

private:
    QByteArray m_utf8;
};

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

QString withShortcut(const QString &caption, QKeySequence::StandardKey key)
{
    const QKeySequence shortcut(key);
    return shortcut.isEmpty() ? caption : caption + u'\t' + shortcut.toString(QKeySequence::NativeText);
}

} // namespace

TextPane::TextPane(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setSingleStep(1);
    m_layout.setFont(font());
    viewport()->setFont(m_layout.font());
    layoutChanged();
}

QString TextPane::toPlainText() const
{
    return QString::fromUtf8(text().mid(0, text().size()));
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
        replaceAll(source.m_document.shared());
        return;
    }
    const QByteArrayView text = source.utf8();
    QByteArray copy;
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
    const qsizetype oldAnchor = m_anchor;
    const qsizetype oldCaret = m_caret;
    const bool heard = QAccessible::isActive();
    if (heard && !m_document.isEmpty()) {
        QAccessibleTextRemoveEvent removed(this, 0, toPlainText());
        QAccessible::updateAccessibility(&removed);
    }
    m_document.assign(std::move(utf8));
    m_caret = m_anchor = 0;
    m_top = {};
    m_layout.textReplaced();
    m_lastLineWithOthers = UnwantedBlanks::lastLineWithOthers(text());
    layoutChanged();
    if (heard && !m_document.isEmpty()) {
        QAccessibleTextInsertEvent inserted(this, 0, toPlainText());
        QAccessible::updateAccessibility(&inserted);
    }
    emit textChanged();
    announceCaret(oldAnchor, oldCaret);
}

void TextPane::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    setAcceptDrops(!readOnly);
}

void TextPane::select(qsizetype anchor, qsizetype caret)
{
    const qsizetype oldAnchor = m_anchor;
    const qsizetype oldCaret = m_caret;
    m_anchor = std::clamp<qsizetype>(anchor, 0, m_document.size());
    m_caret = std::clamp<qsizetype>(caret, 0, m_document.size());
    m_goalX = -1;
    const Place oldTop = m_top;
    ensureVisible(m_caret);
    restartBlink();
    if (m_top != oldTop) {
        viewport()->update();
    } else {
        // Only the rows whose selection or caret changed.
        const auto [oldStart, oldEnd] = std::minmax(oldAnchor, oldCaret);
        const auto [newStart, newEnd] = std::minmax(m_anchor, m_caret);
        if (oldStart == newStart)
            updateRows(std::min(oldEnd, newEnd), std::max(oldEnd, newEnd));
        else if (oldEnd == newEnd)
            updateRows(std::min(oldStart, newStart), std::max(oldStart, newStart));
        else {
            updateRows(oldStart, oldEnd);
            updateRows(newStart, newEnd);
        }
    }
    announceCaret(oldAnchor, oldCaret);
}

// Tells screen readers and listeners what moved, and only that: a screen reader speaks each event.
void TextPane::announceCaret(qsizetype oldAnchor, qsizetype oldCaret)
{
    const bool hadSelection = oldAnchor != oldCaret;
    const bool selectionMoved = (hadSelection || hasSelection())
                                && std::minmax(oldAnchor, oldCaret) != std::minmax(m_anchor, m_caret);
    const bool heard = QAccessible::isActive();
    if (selectionMoved && heard) {
        const auto [start, end] = std::minmax(m_anchor, m_caret);
        QAccessibleTextSelectionEvent event(this, int(m_document.utf16Offset(start)), int(m_document.utf16Offset(end)));
        event.setCursorPosition(int(m_document.utf16Offset(m_caret)));
        QAccessible::updateAccessibility(&event);
    }
    if (m_caret != oldCaret) {
        if (heard) {
            QAccessibleTextCursorEvent event(this, int(m_document.utf16Offset(m_caret)));
            QAccessible::updateAccessibility(&event);
        }
        emit cursorPositionChanged();
    }
    if (selectionMoved)
        emit selectionChanged();
}

// Editing -------------------------------------------------------------------------------------

// Replaces length bytes at from with utf8, and leaves the caret after them.
void TextPane::changeText(qsizetype from, qsizetype length, QByteArrayView utf8, Kind kind)
{
    if (m_readOnly)
        return;
    showChange(m_document.replace(from, length, utf8, kind));
}

// Lays out, repaints and announces what a change did, and puts the caret after what it inserted.
void TextPane::showChange(const PaneDocument::Change &change)
{
    const qsizetype line = text().lineOf(change.from);
    const qsizetype rowsBefore = m_layout.rowsOf(line).size();
    const int firstY = yOf(m_layout.placeOf(change.from));
    m_layout.textChanged(change.from, change.inserted, change.lineDelta);
    const auto [first, last] = m_layout.changedLines(change.from, change.inserted);
    if (m_top.line > last - change.lineDelta)
        m_top.line += change.lineDelta;
    else if (m_top.line > first)
        m_top = {std::min(m_top.line, last), m_top.row};
    m_top = std::min(m_layout.existing(m_top), lastTop());

    if (QAccessible::isActive()) {
        const int offset = int(m_document.utf16Offset(change.from));
        if (!change.removed.isEmpty()) {
            QAccessibleTextRemoveEvent removed(this, offset, QString::fromUtf8(change.removed));
            QAccessible::updateAccessibility(&removed);
        }
        if (change.inserted > 0) {
            QAccessibleTextInsertEvent inserted(this, offset,
                                                QString::fromUtf8(text().mid(change.from, change.inserted)));
            QAccessible::updateAccessibility(&inserted);
        }
    }

    // The edited rows, and everything below them when rows come or go.
    const bool sameRows = change.lineDelta == 0 && first == last && m_layout.rowsOf(line).size() == rowsBefore;
    const int fromY = std::max(firstY - m_layout.lineHeight(), 0);
    // Lines after the last that holds codes mark their breaks: where that line moved, the lines
    // between change their marks.
    const qsizetype lastWithOthers = UnwantedBlanks::lastLineWithOthers(text());
    qsizetype before = m_lastLineWithOthers;
    if (before > last - change.lineDelta)
        before += change.lineDelta;
    m_lastLineWithOthers = lastWithOthers;
    if (s_showBlanks && before != lastWithOthers) {
        const int y = std::max(yOf({std::clamp<qsizetype>(std::min(before, lastWithOthers), 0, text().lineCount() - 1), 0}), 0);
        viewport()->update(0, y, viewport()->width(), viewport()->height() - y);
    }
    if (sameRows)
        viewport()->update(0, fromY, viewport()->width(), yOf({line, rowsBefore - 1}) + m_layout.lineHeight() - fromY);
    else
        viewport()->update(0, fromY, viewport()->width(), viewport()->height() - fromY);
    syncScrollBar();
    const qsizetype after = change.from + change.inserted;
    const Place oldTop = m_top;
    select(after, after);
    if (m_top != oldTop)
        viewport()->update();
    emit textChanged();
}

void TextPane::insertText(const QString &text, Kind kind)
{
    const auto [from, to] = std::minmax(m_caret, m_anchor);
    changeText(from, to - from, text.toUtf8(), kind);
}

void TextPane::insertWithCrLf(const QString &text)
{
    if (!text.isEmpty())
        insertText(withCrLf(text));
}

void TextPane::deleteSelection()
{
    const auto [from, to] = std::minmax(m_caret, m_anchor);
    remove(from, to);
}

void TextPane::remove(qsizetype from, qsizetype to, Kind kind)
{
    if (from != to)
        changeText(from, to - from, {}, kind);
}

void TextPane::undo()
{
    if (m_readOnly)
        return;
    if (const auto change = m_document.undo())
        showChange(*change);
}

void TextPane::redo()
{
    if (m_readOnly)
        return;
    if (const auto change = m_document.redo())
        showChange(*change);
}

void TextPane::selectAll()
{
    select(0, m_document.size());
    offerPrimarySelection();
}

// Clipboard: the text goes and comes with explicit lengths, so a NUL is a character like any.

QMimeData *TextPane::selectionData() const
{
    const auto [from, to] = std::minmax(m_caret, m_anchor);
    return new PaneMimeData(text().mid(from, to - from));
}

void TextPane::copy()
{
    if (hasSelection())
        QApplication::clipboard()->setMimeData(selectionData());
}

void TextPane::cut()
{
    if (m_readOnly || !hasSelection())
        return;
    copy();
    deleteSelection();
}

void TextPane::paste()
{
    insertWithCrLf(QApplication::clipboard()->text());
}

// Where the platform has one (X11), every selection made by mouse or keys is offered as the
// primary selection, for a middle click to paste elsewhere.
void TextPane::offerPrimarySelection() const
{
    QClipboard *clipboard = QApplication::clipboard();
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setMimeData(selectionData(), QClipboard::Selection);
}

// Caret movement ------------------------------------------------------------------------------

void TextPane::moveCaret(qsizetype position, bool extend)
{
    select(extend ? m_anchor : position, position);
    m_document.endRun();
}

// Moves the caret by rows on screen, keeping the column it started from. Where there is no row
// to go to, the caret stays; a selection, or a page key, goes on to the text's start or end.
void TextPane::moveByRows(qsizetype rows, bool extend, bool toEndsAtEdges)
{
    const Place from = m_layout.placeOf(m_caret);
    const qreal goal = m_goalX >= 0 ? m_goalX : m_layout.xOf(from, m_caret);
    const Place to = m_layout.step(from, rows);
    if (to == from) {
        if (extend || toEndsAtEdges)
            moveCaret(rows < 0 ? 0 : m_document.size(), extend);
    } else {
        moveCaret(m_layout.positionAtX(to, goal), extend);
    }
    m_goalX = goal;
}

bool TextPane::handleMovement(QKeyEvent *event)
{
    // Each key's target is found only when that key is pressed: a word or a row can be long.
    struct Move
    {
        QKeySequence::StandardKey move;
        QKeySequence::StandardKey extend;
        std::function<void(bool)> run;
    };
    const auto to = [this](std::function<qsizetype()> target) {
        return [this, target](bool extend) { moveCaret(target(), extend); };
    };
    const auto byCharacter = [this](bool forward) {
        return [this, forward](bool extend) {
            if (hasSelection() && !extend)
                moveCaret(forward ? std::max(m_caret, m_anchor) : std::min(m_caret, m_anchor), false);
            else
                moveCaret(forward ? m_document.nextCharacter(m_caret) : m_document.previousCharacter(m_caret), extend);
        };
    };
    const auto byRows = [this](qsizetype rows, bool page) {
        return [this, rows, page](bool extend) {
            moveByRows(page ? rows * std::max<qsizetype>(visibleRows() - 1, 1) : rows, extend, page);
        };
    };
    const auto line = [this] { return text().lineOf(m_caret); };
    const Move moves[] = {
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, byCharacter(true)},
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, byCharacter(false)},
        {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, to([this] { return m_document.nextWord(m_caret); })},
        {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord,
         to([this] { return m_document.previousWord(m_caret); })},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine,
         to([this] { return m_layout.rowStart(m_layout.placeOf(m_caret)); })},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine,
         to([this] { return m_layout.lastCaretPosition(m_layout.placeOf(m_caret)); })},
        {QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock, to([this, line] { return text().lineStart(line()); })},
        {QKeySequence::MoveToEndOfBlock, QKeySequence::SelectEndOfBlock, to([this, line] { return text().lineEnd(line()); })},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, to([] { return qsizetype(0); })},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, to([this] { return m_document.size(); })},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, byRows(-1, false)},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, byRows(1, false)},
        {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, byRows(-1, true)},
        {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, byRows(1, true)},
    };
    for (const Move &move : moves) {
        const bool extend = event->matches(move.extend);
        if (extend || event->matches(move.move)) {
            move.run(extend);
            if (extend)
                offerPrimarySelection();
            return true;
        }
    }
    return false;
}

bool TextPane::handleEditing(QKeyEvent *event)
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
            remove(m_caret, m_document.nextCharacter(m_caret), Kind::Delete);
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        if (hasSelection())
            deleteSelection();
        else
            remove(m_caret, m_document.nextWord(m_caret));
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        if (hasSelection())
            deleteSelection();
        else
            remove(m_document.previousWord(m_caret), m_caret);
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        // To the end of the line's text from the anchor; the last character alone when the caret
        // is just before it, and nothing at the end, as Qt's text boxes do.
        const qsizetype lineEnd = text().lineEnd(text().lineOf(m_caret));
        const qsizetype end = m_caret == text().previousCharacter(lineEnd) ? lineEnd : std::max(lineEnd, m_caret);
        remove(std::min(m_anchor, end), std::max(m_anchor, end));
    } else {
        return false;
    }
    return true;
}

bool TextPane::handleClipboard(QKeyEvent *event)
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

void TextPane::keyPressEvent(QKeyEvent *event)
{
    if (handleClipboard(event) || handleMovement(event) || handleEditing(event))
        event->accept();
    else if (isTypedText(event))
        insertText(event->text(), Kind::Typing);
    else
        event->ignore();
}

bool TextPane::event(QEvent *event)
{
    // The shortcuts a text box handles itself win over the window's.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut)
            || key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)
            || key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Delete)
            || key->matches(QKeySequence::DeleteEndOfLine) || key->matches(QKeySequence::DeleteEndOfWord)
            || key->matches(QKeySequence::DeleteStartOfWord) || key->matches(QKeySequence::MoveToEndOfDocument)
            || key->matches(QKeySequence::MoveToStartOfDocument) || key->matches(QKeySequence::MoveToNextWord)
            || key->matches(QKeySequence::MoveToPreviousWord) || isTypedText(key)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

// Input methods -------------------------------------------------------------------------------

void TextPane::inputMethodEvent(QInputMethodEvent *event)
{
    if (m_readOnly) {
        event->ignore();
        return;
    }
    if (event->replacementLength() > 0 && !hasSelection()) {
        // The input method replaces text around the caret, counted in characters from it.
        const qsizetype caretOffset = m_document.utf16Offset(m_caret);
        const qsizetype from = m_document.positionOfUtf16(std::max<qsizetype>(caretOffset + event->replacementStart(), 0));
        const qsizetype to = m_document.positionOfUtf16(caretOffset + event->replacementStart() + event->replacementLength());
        select(from, to);
    }
    if (!event->commitString().isEmpty() || event->replacementLength() > 0)
        insertText(event->commitString());
    m_preedit = event->preeditString();
    m_preeditCursor = int(m_preedit.size());
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor)
            m_preeditCursor = attribute.start;
    }
    updateRows(m_caret, m_caret);
    event->accept();
}

QVariant TextPane::inputMethodQuery(Qt::InputMethodQuery query) const
{
    auto *self = const_cast<TextPane *>(this);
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
    case Qt::ImCursorRectangle:
        return QRectF(self->caretRect(m_caret).translated(viewport()->pos()));
    case Qt::ImFont:
        return font();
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
        const auto [from, to] = std::minmax(m_caret, m_anchor);
        return QString::fromUtf8(text().mid(from, std::min<qsizetype>(to - from, 4096)));
    }
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// Mouse and drag and drop ---------------------------------------------------------------------

void TextPane::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const qsizetype at = positionAt(event->position().toPoint());
    const auto [from, to] = std::minmax(m_caret, m_anchor);
    m_pressedInSelection = hasSelection() && at >= from && at < to && !(event->modifiers() & Qt::ShiftModifier);
    m_dragStart = event->position().toPoint();
    if (!m_pressedInSelection) {
        moveCaret(at, event->modifiers() & Qt::ShiftModifier);
        m_selectingByMouse = true;
    }
}

void TextPane::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (m_pressedInSelection) {
        if ((event->position().toPoint() - m_dragStart).manhattanLength() >= QApplication::startDragDistance()) {
            m_pressedInSelection = false;
            startDrag();
        }
        return;
    }
    if (m_selectingByMouse)
        moveCaret(positionAt(event->position().toPoint()), true);
}

void TextPane::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        // Pastes the X selection where the click was, as Paste does.
        QClipboard *clipboard = QApplication::clipboard();
        if (!m_readOnly && clipboard->supportsSelection()) {
            const QString selection = clipboard->text(QClipboard::Selection);
            if (!selection.isEmpty()) {
                moveCaret(positionAt(event->position().toPoint()), false);
                insertWithCrLf(selection);
            }
        }
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (m_pressedInSelection)
        moveCaret(positionAt(event->position().toPoint()), false);
    else if (m_selectingByMouse)
        offerPrimarySelection();
    m_pressedInSelection = false;
    m_selectingByMouse = false;
}

void TextPane::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto [start, end] = m_document.wordAt(positionAt(event->position().toPoint()));
    select(start, end);
    offerPrimarySelection();
    m_selectingByMouse = false;
    m_pressedInSelection = false;
}

// A selection dragged out of a pane is always copied, never moved: the pane's text changes only
// by editing.
void TextPane::startDrag()
{
    auto *drag = new QDrag(this);
    drag->setMimeData(selectionData());
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void TextPane::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_readOnly || !event->mimeData()->hasText() || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TextPane::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_readOnly || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    const qsizetype old = m_dropCaret;
    m_dropCaret = positionAt(event->position().toPoint());
    if (old >= 0)
        updateRows(old, old);
    updateRows(m_dropCaret, m_dropCaret);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TextPane::dragLeaveEvent(QDragLeaveEvent *)
{
    if (m_dropCaret >= 0)
        updateRows(m_dropCaret, m_dropCaret);
    m_dropCaret = -1;
}

void TextPane::dropEvent(QDropEvent *event)
{
    const qsizetype at = positionAt(event->position().toPoint());
    if (m_dropCaret >= 0)
        updateRows(m_dropCaret, m_dropCaret);
    m_dropCaret = -1;
    if (m_readOnly || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    moveCaret(at, false);
    insertWithCrLf(event->mimeData()->text());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TextPane::wheelEvent(QWheelEvent *event)
{
    // Small steps add up until they make a row: a touchpad's pixels, or a fine wheel's eighths
    // of a degree, three rows to a notch. A text box has no zoom, with Ctrl or without.
    if (!event->pixelDelta().isNull())
        m_wheelRows += qreal(event->pixelDelta().y()) / m_layout.lineHeight();
    else
        m_wheelRows += event->angleDelta().y() * QApplication::wheelScrollLines() / 120.0;
    const qsizetype rows = qsizetype(m_wheelRows);
    m_wheelRows -= qreal(rows);
    event->accept();
    if (rows == 0)
        return;
    m_top = std::min(m_layout.step(m_top, -rows), lastTop());
    syncScrollBar();
    viewport()->update();
}

void TextPane::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu of Qt's own text boxes; a read-only pane offers what does not change its text.
    const bool editable = !m_readOnly;
    QMenu menu(this);
    const auto add = [&menu](const char *name, const QString &caption, auto slot, bool enabled) {
        QAction *action = menu.addAction(caption, slot);
        action->setObjectName(QLatin1String(name));
        action->setEnabled(enabled);
    };
    if (editable) {
        add("edit-undo", withShortcut(tr("&Undo"), QKeySequence::Undo), [this] { undo(); }, m_document.canUndo());
        add("edit-redo", withShortcut(tr("&Redo"), QKeySequence::Redo), [this] { redo(); }, m_document.canRedo());
        menu.addSeparator();
        add("edit-cut", withShortcut(tr("Cu&t"), QKeySequence::Cut), [this] { cut(); }, hasSelection());
    }
    add("edit-copy", withShortcut(tr("&Copy"), QKeySequence::Copy), [this] { copy(); }, hasSelection());
    if (editable) {
        add("edit-paste", withShortcut(tr("&Paste"), QKeySequence::Paste), [this] { paste(); },
            !QApplication::clipboard()->text().isEmpty());
        add("edit-delete", tr("Delete"), [this] { deleteSelection(); }, hasSelection());
    }
    menu.addSeparator();
    add("select-all", withShortcut(tr("Select All"), QKeySequence::SelectAll), [this] { selectAll(); },
        !m_document.isEmpty());
    menu.addSeparator();
    QAction *blanks = menu.addAction(QStringLiteral("Show Unwanted Blanks"), [](bool show) { setShowsUnwantedBlanks(show); });
    blanks->setObjectName(QStringLiteral("show-unwanted-blanks"));
    blanks->setCheckable(true);
    blanks->setChecked(s_showBlanks);
    menu.exec(event->globalPos());
}

// Layout and scrolling ------------------------------------------------------------------------

qreal TextPane::textWidth() const
{
    return std::max(viewport()->width() - 2 * Margin, 1);
}

qsizetype TextPane::visibleRows() const
{
    return std::max(viewport()->height() / m_layout.lineHeight(), 1);
}

QRect TextPane::caretRect(qsizetype position)
{
    const Place place = m_layout.placeOf(position);
    qreal x = Margin + m_layout.xOf(place, position);
    if (position == m_caret && !m_preedit.isEmpty())
        x += QFontMetricsF(viewport()->font()).horizontalAdvance(m_preedit.left(m_preeditCursor));
    return QRect(int(x), yOf(place), 1, m_layout.lineHeight());
}

int TextPane::yOf(Place place)
{
    if (place < m_top)
        return -m_layout.lineHeight();
    qsizetype rows = 0;
    for (Place at = m_top; at < place && rows <= visibleRows(); ++rows) {
        const Place next = m_layout.step(at, 1);
        if (next == at)
            break;
        at = next;
    }
    return int(rows) * m_layout.lineHeight();
}

qsizetype TextPane::positionAt(QPoint point)
{
    const Place place = m_layout.step(m_top, std::max(point.y(), 0) / m_layout.lineHeight());
    return m_layout.positionAtX(place, point.x() - Margin);
}

// Scrolls as little as needed for the position's row to show.
void TextPane::ensureVisible(qsizetype position)
{
    const Place place = m_layout.placeOf(position);
    if (place < m_top) {
        m_top = place;
    } else {
        const Place lastShown = m_layout.step(m_top, visibleRows() - 1);
        if (lastShown < place)
            m_top = m_layout.step(place, -(visibleRows() - 1));
    }
    syncScrollBar();
}

void TextPane::updateRows(qsizetype from, qsizetype to)
{
    from = std::min(from, m_document.size());
    to = std::min(to, m_document.size());
    const int top = std::max(yOf(m_layout.placeOf(from)), 0);
    const int bottom = std::min(yOf(m_layout.placeOf(to)) + m_layout.lineHeight(), viewport()->height());
    if (bottom > top)
        viewport()->update(0, top, viewport()->width(), bottom - top);
}

// The top row that shows the text's last row at the bottom: scrolling stops there, as in Qt's
// text boxes.
PaneLayout::Place TextPane::lastTop()
{
    const qsizetype last = text().lineCount() - 1;
    return m_layout.step({last, m_layout.rowsOf(last).size() - 1}, -(visibleRows() - 1));
}

void TextPane::layoutChanged()
{
    m_layout.setWidth(textWidth());
    m_top = std::min(m_layout.existing(m_top), lastTop());
    syncScrollBar();
    viewport()->update();
}

// The scroll bar counts lines: the rows of the line at the top are exact, the rest is counted
// in lines, so that nothing beyond the screen needs laying out.
void TextPane::syncScrollBar()
{
    QScrollBar *bar = verticalScrollBar();
    const QSignalBlocker blocker(bar);
    const Place last = lastTop();
    bar->setRange(0, int(std::min<qsizetype>(last.line, INT_MAX)));
    bar->setPageStep(int(visibleRows()));
    bar->setValue(int(m_top.line));
    bar->setEnabled(last != Place{} || m_top != Place{});
}

void TextPane::scrollContentsBy(int, int)
{
    m_top = std::min(Place{verticalScrollBar()->value(), 0}, lastTop());
    viewport()->update();
}

void TextPane::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_top.row = 0;
    layoutChanged();
}

// Painting ------------------------------------------------------------------------------------

void TextPane::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.setFont(viewport()->font());
    PanePainter rows(painter, m_layout, text(), palette());
    const auto [selectionStart, selectionEnd] = std::minmax(m_caret, m_anchor);
    rows.setSelection(selectionStart, selectionEnd);
    rows.setPreedit(m_caret, m_preedit);
    if (s_showBlanks)
        rows.markBlanks(m_top.line);
    const QRect dirty = event->rect();
    Place place = m_top;
    for (int y = 0; y < viewport()->height() && y < dirty.bottom() + 1; y += m_layout.lineHeight()) {
        if (y + m_layout.lineHeight() > dirty.top())
            rows.drawRow(place, y, Margin);
        const Place next = m_layout.step(place, 1);
        if (next == place)
            break;
        place = next;
    }
    if (hasFocus() && m_caretShown)
        painter.fillRect(caretRect(m_caret), palette().color(QPalette::Text));
    if (m_dropCaret >= 0)
        painter.fillRect(caretRect(m_dropCaret), palette().color(QPalette::Text));
}

bool TextPane::showsUnwantedBlanks()
{
    return s_showBlanks;
}

// One choice for every pane, for the rest of the run.
void TextPane::setShowsUnwantedBlanks(bool show)
{
    s_showBlanks = show;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *pane = qobject_cast<TextPane *>(widget))
            pane->viewport()->update();
    }
}

// Focus and caret blink -----------------------------------------------------------------------

void TextPane::restartBlink()
{
    m_caretShown = true;
    const int interval = QApplication::cursorFlashTime() / 2;
    if (hasFocus() && interval > 0)
        m_blink.start(interval, this);
}

void TextPane::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
    updateRows(m_caret, m_caret);
}

void TextPane::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    m_blink.stop();
    updateRows(m_caret, m_caret);
}

void TextPane::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_blink.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    m_caretShown = !m_caretShown;
    viewport()->update(caretRect(m_caret));
}

void TextPane::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_layout.setFont(font());
        viewport()->setFont(m_layout.font());
        // The top row may not exist in the new layout.
        m_top.row = 0;
        layoutChanged();
    }
}
