#pragma once

#include "linestarts.h"
#include "splitvector.h"
#include "text/utf8.h"

#include <QByteArray>
#include <QString>

// The exact text of a pane: UTF-8 bytes, with the start of every line indexed. CR LF, lone LF
// and lone CR each end a line and are kept as they are. Positions are byte offsets on character
// boundaries.
//
// The bytes are a SplitVector: the first ones in a base that is never written to, so that
// another pane may share it, the rest in a gap buffer of the text's own.
class PaneText
{
public:
    qsizetype size() const { return m_bytes.size(); }
    bool isEmpty() const { return size() == 0; }
    char at(qsizetype position) const
    {
        Q_ASSERT(position >= 0 && position < size());
        countRead(1);
        return m_bytes.at(position);
    }
    QByteArray mid(qsizetype from, qsizetype length) const;
    // The same bytes into to, which has room for them: a reader that takes piece after piece
    // keeps one buffer.
    void copyTo(char *to, qsizetype from, qsizetype length) const
    {
        countRead(length);
        m_bytes.copyTo(to, from, length);
    }
    // The whole text in one piece, valid until the text next changes. Where the text is in two
    // parts, it is put in one first.
    QByteArrayView whole();

    // The whole text as a byte array that shares this text's buffer, put in one piece first:
    // neither side ever writes to it.
    QByteArray sharedBytes();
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
    // A stretch: the text from one position to another, both moved outwards onto the start of a
    // UTF-8 sequence, as Qt's string, for Qt's rules of characters, words and breaks to run on;
    // where it starts goes to *start.
    QString stretch(qsizetype from, qsizetype to, qsizetype *start) const;

    // Characters as Qt counts them (UTF-16 units): how many lie between two positions, and the
    // position that many units on from a position.
    qsizetype utf16Length(qsizetype from, qsizetype to) const;
    qsizetype positionAfterUtf16(qsizetype from, qsizetype units) const;

private:
    bool startsLine(qsizetype position) const;
    void reindex(qsizetype from, qsizetype removed, qsizetype inserted);

    SplitVector<char, QByteArray> m_bytes;
    LineStarts m_lineStarts;
    // The tests' count of bytes read; nothing at all in the program.
#ifdef TRICKPACK_COUNT_READS
    void countRead(qint64 bytes) const { m_bytesRead += bytes; }
    mutable qint64 m_bytesRead = 0;
#else
    static void countRead(qint64) {}
#endif
};
