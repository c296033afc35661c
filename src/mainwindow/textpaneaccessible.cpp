#include "textpaneaccessible.h"

#include "textpane.h"

#include <QAccessible>
#include <QApplication>

namespace {

QAccessibleInterface *Factory(const QString &className, QObject *object)
{
    if (className == QLatin1String(TextPane::staticMetaObject.className()))
        return new TextPaneAccessible(static_cast<TextPane *>(object));
    return nullptr;
}

// Whether a screen reader listens: what QAccessible::isActive() says, kept as the platform
// announces it, so that the panes need not ask the platform on every keystroke.
bool screenReaderListens = false;

// Turns every pane's change reports on while a screen reader listens.
class ActivationObserver : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        screenReaderListens = active;
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *pane = qobject_cast<TextPane *>(widget))
                pane->reportChanges(active);
        }
    }
};

} // namespace

TextPaneAccessible::TextPaneAccessible(TextPane *pane)
    : QAccessibleWidget(pane, QAccessible::EditableText)
{
}

void TextPaneAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        static ActivationObserver observer;
        QAccessible::installActivationObserver(&observer);
        screenReaderListens = QAccessible::isActive();
        return true;
    }();
    Q_UNUSED(installed);
}

TextPane *TextPaneAccessible::pane() const
{
    return static_cast<TextPane *>(widget());
}

int TextPaneAccessible::offsetOf(long position) const
{
    return int(pane()->SendScintilla(QsciScintilla::SCI_COUNTCHARACTERS, 0UL, position));
}

long TextPaneAccessible::positionOf(int offset) const
{
    return pane()->SendScintilla(QsciScintilla::SCI_POSITIONRELATIVE, 0UL, long(offset));
}

void *TextPaneAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextPaneAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.readOnly = pane()->isReadOnly();
    state.editable = !pane()->isReadOnly();
    state.selectableText = true;
    return state;
}

QString TextPaneAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return pane()->toPlainText();
    return QAccessibleWidget::text(kind);
}

void TextPaneAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !pane()->hasSelectedText())
        return;
    *startOffset = offsetOf(pane()->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART));
    *endOffset = offsetOf(pane()->SendScintilla(QsciScintilla::SCI_GETSELECTIONEND));
}

int TextPaneAccessible::selectionCount() const
{
    return pane()->hasSelectedText() ? 1 : 0;
}

void TextPaneAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void TextPaneAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        pane()->SendScintilla(QsciScintilla::SCI_SETEMPTYSELECTION, pane()->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS));
}

void TextPaneAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        pane()->SendScintilla(QsciScintilla::SCI_SETSEL, positionOf(startOffset), positionOf(endOffset));
}

int TextPaneAccessible::cursorPosition() const
{
    return offsetOf(pane()->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS));
}

void TextPaneAccessible::setCursorPosition(int position)
{
    pane()->SendScintilla(QsciScintilla::SCI_GOTOPOS, positionOf(position));
}

QString TextPaneAccessible::text(int startOffset, int endOffset) const
{
    const long start = positionOf(startOffset);
    const long end = positionOf(endOffset);
    if (end <= start)
        return {};
    QByteArray bytes(end - start + 1, Qt::Uninitialized);
    pane()->SendScintilla(QsciScintilla::SCI_GETTEXTRANGE, start, end, bytes.data());
    return QString::fromUtf8(bytes.constData(), end - start);
}

int TextPaneAccessible::characterCount() const
{
    return offsetOf(pane()->SendScintilla(QsciScintilla::SCI_GETLENGTH));
}

QRect TextPaneAccessible::characterRect(int offset) const
{
    const long position = positionOf(offset);
    const int x = int(pane()->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, position));
    const int y = int(pane()->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, position));
    const int height = int(pane()->SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, 0L));
    const int width = int(pane()->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL,
                                                pane()->SendScintilla(QsciScintilla::SCI_POSITIONAFTER, position)))
                      - x;
    const QPoint topLeft = pane()->viewport()->mapToGlobal(QPoint(x, y));
    return {topLeft, QSize(qMax(width, 1), height)};
}

int TextPaneAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = pane()->viewport()->mapFromGlobal(point);
    const long position = pane()->SendScintilla(QsciScintilla::SCI_POSITIONFROMPOINTCLOSE, local.x(), local.y());
    return position < 0 ? -1 : offsetOf(position);
}

void TextPaneAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    pane()->SendScintilla(QsciScintilla::SCI_SCROLLRANGE, positionOf(endIndex), positionOf(startIndex));
}

QString TextPaneAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    // One run of plain text over the whole pane: a screen reader reads lines and words by it.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

bool TextPaneAccessible::listening()
{
    return screenReaderListens;
}

void TextPaneAccessible::textChanged(TextPane *pane, long position, int modification, QByteArrayView utf8)
{
    if (!screenReaderListens)
        return;
    const int offset = int(pane->SendScintilla(QsciScintilla::SCI_COUNTCHARACTERS, 0UL, position));
    const QString text = QString::fromUtf8(utf8);
    if (modification & QsciScintilla::SC_MOD_INSERTTEXT) {
        QAccessibleTextInsertEvent event(pane, offset, text);
        QAccessible::updateAccessibility(&event);
    } else if (modification & QsciScintilla::SC_MOD_DELETETEXT) {
        QAccessibleTextRemoveEvent event(pane, offset, text);
        QAccessible::updateAccessibility(&event);
    }
}

// The whole text goes before a new one comes in (Open, Transfer, New, the resets).
void TextPaneAccessible::textReplaced(TextPane *pane)
{
    if (!screenReaderListens || pane->SendScintilla(QsciScintilla::SCI_GETLENGTH) == 0)
        return;
    QAccessibleTextRemoveEvent event(pane, 0, pane->toPlainText());
    QAccessible::updateAccessibility(&event);
}

void TextPaneAccessible::caretMoved(TextPane *pane)
{
    if (!screenReaderListens)
        return;
    TextPaneAccessible *accessible = static_cast<TextPaneAccessible *>(QAccessible::queryAccessibleInterface(pane));
    if (accessible->selectionCount() > 0) {
        int start = 0, end = 0;
        accessible->selection(0, &start, &end);
        QAccessibleTextSelectionEvent selection(pane, start, end);
        QAccessible::updateAccessibility(&selection);
    }
    QAccessibleTextCursorEvent cursor(pane, accessible->cursorPosition());
    QAccessible::updateAccessibility(&cursor);
}
