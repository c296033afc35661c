/*
 * Exposes a TextPane to Qt's accessibility framework as an editable, multi-line text with at most
 * one selection, converting between the pane's byte positions and the UTF-16 offsets that screen
 * readers count. install() registers a factory, which Qt calls with an object's class name, and an
 * activation observer that keeps a file-level flag matching whether assistive technology is
 * active. The static notifiers check that flag, so no events are posted and no offsets are counted
 * while nothing listens. Each per-pane interface holds no state of its own and answers each query
 * by reading the pane's text, caret and anchor at that moment.
 */
#include "textpaneaccessible.h"

#include "textpane.h"

#include <QAccessible>

#include <algorithm>

namespace {

// Whether a screen reader listens, as the platform announces it, so that the panes need not ask
// on every keystroke.
bool screenReaderListens = false;

class ActivationObserver : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override { screenReaderListens = active; }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    // Returning null for any other class lets Qt fall back to its other factories and built-in
    // interfaces.
    if (className == QLatin1String(TextPane::staticMetaObject.className()))
        return new TextPaneAccessible(static_cast<TextPane *>(object));
    return nullptr;
}

} // namespace

TextPaneAccessible::TextPaneAccessible(TextPane *pane)
    : QAccessibleWidget(pane, QAccessible::EditableText)
{
}

void TextPaneAccessible::install()
{
    // The lambda initialises a function-local static, so however often install() is called, the
    // factory and observer are registered only once. The observer is static as well because Qt is
    // handed only its address.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        static ActivationObserver observer;
        QAccessible::installActivationObserver(&observer);
        // Seeds the flag from the current state, since the observer reports only changes made
        // after it is installed.
        screenReaderListens = QAccessible::isActive();
        return true;
    }();
    Q_UNUSED(installed);
}

bool TextPaneAccessible::listening()
{
    return screenReaderListens;
}

void TextPaneAccessible::textInserted(TextPane *pane, qsizetype position, const QString &text)
{
    if (!screenReaderListens || text.isEmpty())
        return;
    // position is a byte position in the pane's text; it is converted to the UTF-16 offset that
    // Qt's text events carry.
    QAccessibleTextInsertEvent event(pane, int(pane->text().utf16Offset(position)), text);
    QAccessible::updateAccessibility(&event);
}

void TextPaneAccessible::textRemoved(TextPane *pane, qsizetype position, const QString &text)
{
    if (!screenReaderListens || text.isEmpty())
        return;
    QAccessibleTextRemoveEvent event(pane, int(pane->text().utf16Offset(position)), text);
    QAccessible::updateAccessibility(&event);
}

void TextPaneAccessible::selectionChanged(TextPane *pane)
{
    if (!screenReaderListens)
        return;
    const PaneText &text = pane->text();
    // The selection event wants its start before its end whichever way the selection was made, so
    // caret and anchor are ordered; the cursor is set separately because it may sit at either end.
    QAccessibleTextSelectionEvent event(pane, int(text.utf16Offset(std::min(pane->caret(), pane->anchor()))),
                                        int(text.utf16Offset(std::max(pane->caret(), pane->anchor()))));
    event.setCursorPosition(int(text.utf16Offset(pane->caret())));
    QAccessible::updateAccessibility(&event);
}

void TextPaneAccessible::caretMoved(TextPane *pane)
{
    if (!screenReaderListens)
        return;
    QAccessibleTextCursorEvent event(pane, int(pane->text().utf16Offset(pane->caret())));
    QAccessible::updateAccessibility(&event);
}

TextPane *TextPaneAccessible::pane() const
{
    return static_cast<TextPane *>(widget());
}

// Converts a byte position to a UTF-16 offset: after "é", which is two bytes but one unit,
// position 2 becomes offset 1.
int TextPaneAccessible::offsetOf(qsizetype position) const
{
    return int(pane()->text().utf16Offset(position));
}

qsizetype TextPaneAccessible::positionOf(int offset) const
{
    return pane()->text().positionOfUtf16(offset);
}

void *TextPaneAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Qt requests the text interface through this cast; the static_cast adjusts the pointer to
    // that base of this multiply inherited object.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextPaneAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    // readOnly and editable come from the same call, so the two flags never disagree.
    state.readOnly = pane()->isReadOnly();
    state.editable = !pane()->isReadOnly();
    state.selectableText = true;
    return state;
}

QString TextPaneAccessible::text(QAccessible::Text kind) const
{
    // Value carries the whole text; other kinds, such as the name, come from the widget defaults.
    if (kind == QAccessible::Value)
        return pane()->toPlainText();
    return QAccessibleWidget::text(kind);
}

void TextPaneAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // Only index 0 exists; for any other index, or when there is no selection, both offsets stay
    // 0.
    if (selectionIndex != 0 || !pane()->hasSelection())
        return;
    *startOffset = offsetOf(std::min(pane()->caret(), pane()->anchor()));
    *endOffset = offsetOf(std::max(pane()->caret(), pane()->anchor()));
}

int TextPaneAccessible::selectionCount() const
{
    return pane()->hasSelection() ? 1 : 0;
}

void TextPaneAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void TextPaneAccessible::removeSelection(int selectionIndex)
{
    // Collapses the selection onto the caret without moving the caret.
    if (selectionIndex == 0)
        pane()->select(pane()->caret(), pane()->caret());
}

void TextPaneAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // Only index 0 is honoured, in line with selectionCount never exceeding 1; the offsets are
    // converted back to byte positions.
    if (selectionIndex == 0)
        pane()->select(positionOf(startOffset), positionOf(endOffset));
}

int TextPaneAccessible::cursorPosition() const
{
    return offsetOf(pane()->caret());
}

void TextPaneAccessible::setCursorPosition(int position)
{
    const qsizetype at = positionOf(position);
    pane()->select(at, at);
}

QString TextPaneAccessible::text(int startOffset, int endOffset) const
{
    const qsizetype start = positionOf(startOffset);
    const qsizetype end = positionOf(endOffset);
    // A reversed or empty range yields an empty string rather than a negative length for mid.
    if (end <= start)
        return {};
    return QString::fromUtf8(pane()->text().mid(start, end - start));
}

int TextPaneAccessible::characterCount() const
{
    // The offset of the text's end is the number of UTF-16 units: "aé" has 3 bytes and gives 2.
    return offsetOf(pane()->text().size());
}

QRect TextPaneAccessible::characterRect(int offset) const
{
    // The caret rectangle at the character's position is reported as the character's rectangle;
    // only its corner is mapped from viewport to screen coordinates, and its size is kept.
    const QRect local = pane()->caretRect(positionOf(offset));
    return QRect(pane()->viewport()->mapToGlobal(local.topLeft()), local.size());
}

int TextPaneAccessible::offsetAtPoint(const QPoint &point) const
{
    // The reverse of characterRect: a screen point is mapped into the viewport, then to a byte
    // position, then to an offset.
    return offsetOf(pane()->positionAt(pane()->viewport()->mapFromGlobal(point)));
}

void TextPaneAccessible::scrollToSubstring(int startIndex, int)
{
    // Only the start of the range is brought into view; the end offset is ignored.
    pane()->ensureVisible(positionOf(startIndex));
}

QString TextPaneAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    // One run of plain text over the whole pane: a screen reader reads lines and words by it.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
