#pragma once

#include "linestarts.h"
#include "text/utf8.h"

#include <QByteArray>
#include <QString>

// The exact text of a pane: UTF-8 bytes, with the start of every line indexed. CR LF, lone LF
// and lone CR each end a line and are kept as they are. Positions are byte offsets on character
// boundaries.
//
// The text is read in two parts: the first bytes of a base that is never written to, so that
// another pane may share it, then the rest in a gap buffer of its own. An edit takes the base's
// bytes from the edit on into its own buffer, so typing at the end of a text that another pane
// shares copies nothing, and typing in the middle copies no more than what follows the edit.
class PaneText
{
public:
    qsizetype size() const { return m_baseLength + ownSize(); }
    bool isEmpty() const { return size() == 0; }
    char at(qsizetype position) const
    {
        Q_ASSERT(position >= 0 && position < size());
        countRead(1);
        if (position < m_baseLength)
            return m_base.constData()[position];
        const qsizetype own = position - m_baseLength;
        return m_data.constData()[own < m_gapStart ? own : own + gapLength()];
    }
    QByteArray mid(qsizetype from, qsizetype length) const;
    // The whole text in one piece, valid until the text next changes. Where the text is in two
    // parts, it is put in one first.
    QByteArrayView whole();

    // The whole text as a byte array that shares this text's buffer: neither side ever writes
    // to it.
    QByteArray shared();
    // Takes over utf8 as the whole text, without copying it or ever writing to it.
    void assign(QByteArray utf8);
    // Takes over source's whole text and its line index, shared with it: neither ever writes to
    // them, and this text indexes no line again.
    void share(PaneText &source);
    // Replaces length bytes at from with utf8.
    void replace(qsizetype from, qsizetype length, QByteArrayView utf8);

#ifdef TRICKPACK_COUNT_READS
    // How many bytes have been read from the text since it was made, one by one or in pieces:
    // the work of whatever walks over it, which tests keep in proportion to what is shown or
    // edited. Counted only where the tests build the pane to count it; the program counts nothing.
    qint64 bytesRead() const { return m_bytesRead; }
#endif

    qsizetype lineCount() const { return m_lineStarts.count(); }
    qsizetype lineStart(qsizetype line) const { return m_lineStarts.at(line); }
    // Where the line's text ends, before its line break.
    qsizetype lineEnd(qsizetype line) const;
    qsizetype lineOf(qsizetype position) const;

    // The next and previous character boundary; a CR LF is one character.
    qsizetype nextCharacter(qsizetype position) const;
    qsizetype previousCharacter(qsizetype position) const;
    // The code point at position and the bytes it takes. Inline: the layout asks it of every
    // character it measures.
    char32_t codePointAt(qsizetype position, qsizetype *length) const
    {
        return Utf8::decode([&](qsizetype k) { return at(position + k); }, size() - position, length);
    }
    // The text from one position to another, both moved outwards onto the start of a UTF-8
    // sequence, as Qt's string; where it starts goes to *start.
    QString stretch(qsizetype from, qsizetype to, qsizetype *start) const;

    // Characters as Qt counts them (UTF-16 units): how many lie between two positions, and the
    // position that many units on from a position.
    qsizetype utf16Length(qsizetype from, qsizetype to) const;
    qsizetype positionAfterUtf16(qsizetype from, qsizetype units) const;

private:
    qsizetype ownSize() const { return m_data.size() - gapLength(); }
    qsizetype gapLength() const { return m_gapEnd - m_gapStart; }
    // Moves the own buffer's gap to position in the own text, with at least room bytes.
    void moveGap(qsizetype position, qsizetype room);
    // Moves the base's bytes from position on to the start of the own text.
    void takeBaseFrom(qsizetype position);
    bool startsLine(qsizetype position) const;
    void reindex(qsizetype from, qsizetype removed, qsizetype inserted);

    // The text's first m_baseLength bytes: m_base's first ones.
    QByteArray m_base;
    qsizetype m_baseLength = 0;
    // The rest of the text, in a gap buffer no one else holds.
    QByteArray m_data;
    qsizetype m_gapStart = 0;
    qsizetype m_gapEnd = 0;
    LineStarts m_lineStarts;
    // The tests' count of bytes read; nothing at all in the program.
#ifdef TRICKPACK_COUNT_READS
    void countRead(qint64 bytes) const { m_bytesRead += bytes; }
    mutable qint64 m_bytesRead = 0;
#else
    static void countRead(qint64) {}
#endif
};
