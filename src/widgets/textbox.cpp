/*
 * A centred QLineEdit that emits pressed on a left click inside it, on Return or Enter, and on
 * Space while its text still equals the text it was created with. Its accessible interface reports
 * editable text and adds the press action. It answers text-interface queries from the line edit's
 * own text, selection and cursor.
 */
#include "textbox.h"

#include "accessibility/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>

namespace {

// What a screen reader sees of the box: editable text, with the press action added to what
// Qt offers a line edit.
class TextBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TextBoxAccessible(TextBox *box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    // Returning the text interface lets screen readers read and select text through the methods
    // below.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Editable follows the read-only setting each time the state is asked for.
        state.editable = !box()->isReadOnly();
        state.selectableText = true;
        return state;
    }
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            emit box()->pressed();
        else
            QAccessibleWidget::doAction(name);
    }

    // Only selection index 0 exists. Any other index, or having no selection, reports the empty
    // range 0 to 0.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && box()->hasSelectedText()) {
            *startOffset = box()->selectionStart();
            *endOffset = box()->selectionEnd();
        }
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    // A line edit holds one selection, so adding a selection replaces the current one.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { box()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        // QLineEdit takes a start and a length. For example, offsets 2 to 5 select three
        // characters starting at 2.
        box()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        // For example, offsets 1 to 4 of "abcdef" give "bcd".
        return box()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(box()->text().size()); }
    // No character bounds are offered: every query gets an empty rect.
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &point) const override
    {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    // Returns no attributes, with a single run covering the whole text.
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        // One run of plain text over the whole box.
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    TextBox *box() const { return static_cast<TextBox *>(widget()); }
};

} // namespace

TextBox::TextBox(const QString &text, QWidget *parent)
    : QLineEdit(text, parent), m_firstText(text)
{
    installAccessibility<TextBox, TextBoxAccessible>();
    setAlignment(Qt::AlignCenter);
}

void TextBox::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms the click, and any other press disarms it.
    m_mouseDown = event->button() == Qt::LeftButton;
    QLineEdit::mousePressEvent(event);
}

// A click is a press and a release of the left button over the box.
void TextBox::mouseReleaseEvent(QMouseEvent *event)
{
    // The base handler runs first, so a drag selection is finished before pressed is emitted.
    QLineEdit::mouseReleaseEvent(event);
    const bool click = m_mouseDown && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_mouseDown = false;
    if (click)
        emit pressed();
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Return and Enter are consumed here and never reach QLineEdit. Once the text differs from the
    // first text, Space reaches QLineEdit and types a blank.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || (key == Qt::Key_Space && text() == m_firstText)) {
        emit pressed();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
