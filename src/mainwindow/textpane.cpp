#include "textpane.h"

#include "textpaneaccessible.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QWheelEvent>

#include <algorithm>
#include <array>

TextPane::TextPane(QWidget *parent)
    : QsciScintilla(parent)
{
    TextPaneAccessible::install();
    // UTF-8 (set with each document), so that the Qt port draws every character; single-byte
    // mode would draw 0x80-0x9F as boxes.
    replaceDocument(0);
    setMargins(0);
    SendScintilla(SCI_SETMARGINLEFT, 0UL, 2L);
    SendScintilla(SCI_SETMARGINRIGHT, 0UL, 2L);
    setFolding(NoFoldStyle);
    SendScintilla(SCI_SETHSCROLLBAR, 0L);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 0L);
    reportChanges(TextPaneAccessible::listening());
    setWrapping(true);
    keepPlainTextBoxKeys();
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *text, int length, int, int, int, int, int, int) {
                TextPaneAccessible::textChanged(this, position, type, QByteArrayView(text, text ? length : 0));
            });
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        // Typing moves the caret with the content, and Scintilla then reports content only.
        if (updated & (SC_UPDATE_SELECTION | SC_UPDATE_CONTENT))
            TextPaneAccessible::caretMoved(this);
    });
    // QScintilla gives itself the application's font; a text box shows its window's.
    if (parent)
        QWidget::setFont(parent->font());
    applyPalette();
}

QString TextPane::toPlainText() const
{
    // Read with an explicit length: text() stops at the first NUL.
    const auto length = SendScintilla(SCI_GETLENGTH);
    QByteArray bytes(length + 1, Qt::Uninitialized);
    SendScintilla(SCI_GETTEXT, static_cast<unsigned long>(length + 1), bytes.data());
    return QString::fromUtf8(bytes.constData(), length);
}

void TextPane::setPlainText(const QString &text)
{
    load(text.toUtf8(), {});
}

void TextPane::clear()
{
    load({}, {});
}

void TextPane::setUtf8Text(QByteArrayView utf8)
{
    load(utf8, {});
}

QByteArrayView TextPane::utf8() const
{
    // Scintilla's own buffer, read in place: no copy of a big text.
    const auto length = SendScintilla(SCI_GETLENGTH);
    return {static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER)), length};
}

void TextPane::copyFrom(const TextPane &source, QByteArrayView suffix)
{
    load(source.utf8(), suffix);
}

void TextPane::load(QByteArrayView utf8, QByteArrayView suffix)
{
    beginLoad(utf8.size() + suffix.size());
    appendLoaded(utf8);
    appendLoaded(suffix);
    endLoad();
}

// Loading with wrapping and undo collection off makes big texts show in a fraction of the
// time; wrapping then proceeds in the background.
void TextPane::beginLoad(qsizetype capacity)
{
    TextPaneAccessible::textReplaced(this);
    m_readOnlyAfterLoad = isReadOnly();
    replaceDocument(capacity);
    setWrapping(false);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
}

void TextPane::appendLoaded(QByteArrayView utf8)
{
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
}

void TextPane::endLoad()
{
    SendScintilla(SCI_SETUNDOCOLLECTION, 1L);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_GOTOPOS, 0L);
    setReadOnly(m_readOnlyAfterLoad);
    setWrapping(true);
}

void TextPane::replaceDocument(qsizetype capacity)
{
    // A fresh document releases the old text's memory at once; clearing would keep it. It
    // keeps no style byte per character: a plain text box draws every character alike, and
    // style bytes would double the memory of a big text. One byte more than the text leaves
    // room for the end mark that reading the buffer in place adds.
    const long document = SendScintilla(SCI_CREATEDOCUMENT, static_cast<unsigned long>(capacity + 1),
                                        long(SC_DOCUMENTOPTION_STYLES_NONE));
    SendScintilla(SCI_SETDOCPOINTER, 0UL, reinterpret_cast<void *>(document));
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, reinterpret_cast<void *>(document));
    // Code page and line breaks belong to the document.
    QsciScintilla::setUtf8(true);
    setEolMode(EolWindows);
}

bool TextPane::focusNextPrevChild(bool next)
{
    // QScintilla keeps Tab to insert it as text; a plain text box passes the focus on.
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void TextPane::changeEvent(QEvent *event)
{
    QsciScintilla::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        applyPalette();
}

void TextPane::applyPalette()
{
    // Scintilla keeps colours and font per style; give them the window's, as a text box has.
    // It takes only one family name, so hand it the face that the font resolves to.
    QFont face = font();
    face.setFamily(QFontInfo(face).family());
    setFont(face);
    setPaper(palette().color(QPalette::Base));
    setColor(palette().color(QPalette::Text));
    setCaretForegroundColor(palette().color(QPalette::Text));
    setSelectionBackgroundColor(palette().color(QPalette::Highlight));
    setSelectionForegroundColor(palette().color(QPalette::HighlightedText));
}

void TextPane::setWrapping(bool on)
{
    setWrapMode(on ? WrapWord : WrapNone);
    // Changing the wrap mode resets the scroll bar policies; a classic multi-line box shows its
    // vertical scroll bar, disabled while nothing overflows.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // setWrapMode switches the layout cache to every line: eight times the memory and minutes
    // of layout on big texts. A page's worth is all a text box needs.
    SendScintilla(SCI_SETLAYOUTCACHE, static_cast<unsigned long>(SC_CACHE_PAGE));
}

void TextPane::reportChanges(bool on)
{
    // QScintilla answers each change notification by counting the characters from the start of
    // the text up to the change: only worth it while a screen reader listens.
    SendScintilla(SCI_SETMODEVENTMASK, on ? long(SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT) : 0L);
}

// Leaves the keys a plain text box has: moving and selecting by character, word, line, page and
// the whole text, deleting by character and word, undo, redo, select all and Enter. The
// clipboard keys are handled in keyPressEvent; the rest of a code editor's keys go.
void TextPane::keepPlainTextBoxKeys()
{
    static const std::array kept = {
        QsciCommand::LineDown, QsciCommand::LineDownExtend, QsciCommand::LineUp, QsciCommand::LineUpExtend,
        QsciCommand::CharLeft, QsciCommand::CharLeftExtend, QsciCommand::CharRight, QsciCommand::CharRightExtend,
        QsciCommand::WordLeft, QsciCommand::WordLeftExtend, QsciCommand::WordRight, QsciCommand::WordRightExtend,
        QsciCommand::Home, QsciCommand::HomeExtend, QsciCommand::HomeDisplay, QsciCommand::HomeDisplayExtend,
        QsciCommand::HomeWrap, QsciCommand::HomeWrapExtend, QsciCommand::VCHome, QsciCommand::VCHomeExtend,
        QsciCommand::VCHomeWrap, QsciCommand::VCHomeWrapExtend, QsciCommand::LineEnd, QsciCommand::LineEndExtend,
        QsciCommand::LineEndDisplay, QsciCommand::LineEndDisplayExtend, QsciCommand::LineEndWrap,
        QsciCommand::LineEndWrapExtend, QsciCommand::DocumentStart, QsciCommand::DocumentStartExtend,
        QsciCommand::DocumentEnd, QsciCommand::DocumentEndExtend, QsciCommand::PageUp, QsciCommand::PageUpExtend,
        QsciCommand::PageDown, QsciCommand::PageDownExtend, QsciCommand::Delete, QsciCommand::DeleteBack,
        QsciCommand::DeleteWordLeft, QsciCommand::DeleteWordRight, QsciCommand::SelectAll, QsciCommand::Newline,
        QsciCommand::Cancel, QsciCommand::Undo, QsciCommand::Redo,
    };
    for (QsciCommand *command : standardCommands()->commands()) {
        if (std::find(kept.begin(), kept.end(), command->command()) == kept.end()) {
            command->setKey(0);
            command->setAlternateKey(0);
        }
    }
}

void TextPane::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy))
        copy();
    else if (event->matches(QKeySequence::Cut))
        cut();
    else if (event->matches(QKeySequence::Paste))
        paste();
    else
        QsciScintilla::keyPressEvent(event);
}

QString TextPane::selectedText() const
{
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    const long end = SendScintilla(SCI_GETSELECTIONEND);
    // Read with an explicit length, so that a NUL does not end the text.
    return QString::fromUtf8(utf8().sliced(start, end - start));
}

void TextPane::deleteSelection()
{
    SendScintilla(SCI_CLEAR);
}

void TextPane::copy()
{
    if (hasSelectedText())
        QApplication::clipboard()->setText(selectedText());
}

void TextPane::cut()
{
    if (isReadOnly() || !hasSelectedText())
        return;
    copy();
    deleteSelection();
}

void TextPane::paste()
{
    if (isReadOnly())
        return;
    QString text = QApplication::clipboard()->text();
    // Every kind of pasted line break becomes the pane's CR LF.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n').replace(u'\n', QLatin1String("\r\n"));
    const QByteArray bytes = text.toUtf8();
    // The target, unlike the selection, is replaced with an explicit length: NUL and all.
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_TARGETFROMSELECTION);
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
    SendScintilla(SCI_GOTOPOS, SendScintilla(SCI_GETTARGETEND));
    SendScintilla(SCI_ENDUNDOACTION);
}

// A plain text box's menu, with clipboard commands that carry every character.
void TextPane::contextMenuEvent(QContextMenuEvent *event)
{
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText();
    QMenu menu(this);
    menu.addAction(tr("&Undo"), this, &TextPane::undo)->setEnabled(editable && isUndoAvailable());
    menu.addSeparator();
    menu.addAction(tr("Cu&t"), this, &TextPane::cut)->setEnabled(editable && selected);
    menu.addAction(tr("&Copy"), this, &TextPane::copy)->setEnabled(selected);
    menu.addAction(tr("&Paste"), this, &TextPane::paste)
        ->setEnabled(editable && !QApplication::clipboard()->text().isEmpty());
    menu.addAction(tr("Delete"), this, &TextPane::deleteSelection)->setEnabled(editable && selected);
    menu.addSeparator();
    menu.addAction(tr("Select All"), this, [this] { selectAll(); })->setEnabled(SendScintilla(SCI_GETLENGTH) > 0);
    menu.exec(event->globalPos());
}

// The wheel scrolls; with Ctrl held it would zoom, which a text box does not.
void TextPane::wheelEvent(QWheelEvent *event)
{
    QWheelEvent plain(event->position(), event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                      event->buttons(), event->modifiers() & ~Qt::ControlModifier, event->phase(),
                      event->inverted(), event->source());
    QsciScintilla::wheelEvent(&plain);
    event->setAccepted(plain.isAccepted());
}
