#pragma once

#include "linestarts.h"

#include <QByteArray>
#include <QString>

// The exact text of a pane: UTF-8 bytes in a gap buffer, with the start of every line indexed.
// CR LF, lone LF and lone CR each end a line and are kept as they are. Positions are byte
// offsets on character boundaries.
class PaneText
{
public:
    qsizetype size() const { return m_data.size() - gapLength(); }
    bool isEmpty() const { return size() == 0; }
    char at(qsizetype position) const
    {
        return m_data.at(position < m_gapStart ? position : position + gapLength());
    }
    QByteArray mid(qsizetype from, qsizetype length) const;
    // The whole text in one piece, valid until the text next changes.
    QByteArrayView whole();

    // The whole text as a byte array that shares this buffer until either side changes.
    QByteArray shared();
    // Takes over utf8 as the whole text, without copying it.
    void assign(QByteArray utf8);
    // Replaces length bytes at from with utf8.
    void replace(qsizetype from, qsizetype length, QByteArrayView utf8);

    qsizetype lineCount() const { return m_lineStarts.count(); }
    qsizetype lineStart(qsizetype line) const { return m_lineStarts.at(line); }
    // Where the line's text ends, before its line break.
    qsizetype lineEnd(qsizetype line) const;
    qsizetype lineOf(qsizetype position) const;

    // The next and previous character boundary; a CR LF is one character.
    qsizetype nextCharacter(qsizetype position) const;
    qsizetype previousCharacter(qsizetype position) const;
    // The code point at position and the bytes it takes.
    char32_t codePointAt(qsizetype position, qsizetype *length) const;
    // The text from one position to another, both moved outwards onto the start of a UTF-8
    // sequence, as Qt's string; where it starts goes to *start.
    QString stretch(qsizetype from, qsizetype to, qsizetype *start) const;

    // Characters as Qt counts them (UTF-16 units): how many lie between two positions, and the
    // position that many units on from a position.
    qsizetype utf16Length(qsizetype from, qsizetype to) const;
    qsizetype positionAfterUtf16(qsizetype from, qsizetype units) const;

private:
    qsizetype gapLength() const { return m_gapEnd - m_gapStart; }
    void moveGap(qsizetype position, qsizetype room);
    bool startsLine(qsizetype position) const;
    void reindex(qsizetype from, qsizetype removed, qsizetype inserted);

    QByteArray m_data;
    qsizetype m_gapStart = 0;
    qsizetype m_gapEnd = 0;
    LineStarts m_lineStarts;
};
