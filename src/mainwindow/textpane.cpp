#include "textpane.h"

#include "textpaneaccessible.h"

#include <QEvent>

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
    // Nothing here listens for change notifications, and QScintilla answers each one by counting
    // the characters from the start of the text up to the change.
    SendScintilla(SCI_SETMODEVENTMASK, 0L);
    setWrapping(true);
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
