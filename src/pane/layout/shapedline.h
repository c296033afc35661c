#pragma once

#include <QList>
#include <QTextLayout>

#include <memory>
#include <vector>

class PaneText;

// A line that holds right-to-left text, a script whose letters join or reorder, or combining
// marks, laid out as Qt's text boxes lay it out: by Qt's text layout, with bidi and shaping,
// wrapped at the pane's width with its tab stops. Its rows, caret places and clicks come from that
// layout; positions are byte offsets from the line's start.
class ShapedLine
{
public:
    struct Shape
    {
        QFont font;
        qreal width = 1;
        qreal tabStop = 1;
        int lineHeight = 1;
    };

    // Whether a character needs such a layout: a right-to-left letter or a bidi control, one of a
    // script that joins or reorders its letters, or a combining mark.
    static bool needs(char32_t character);
    // Whether any character in the bytes from one position to another needs it.
    static bool anyNeeds(const PaneText &text, qsizetype from, qsizetype to);

    ShapedLine(const PaneText &text, qsizetype lineStart, qsizetype lineEnd, const Shape &shape);

    QList<qsizetype> rowStarts() const;
    const QTextLayout &layout() const { return m_layout; }
    // Whether the line runs right to left, as its first letter with a direction does.
    bool isRightToLeft() const { return m_rightToLeft; }
    // A position's place in the laid-out text (UTF-16 units), and back.
    int unitOf(qsizetype offset) const;
    qsizetype offsetOf(int unit) const { return m_offsets[unit]; }

    // A row as it shows while an input method composes text at a place in it: the composed text
    // set into the row where the caret is, underlined, the rest moved along. Its positions count
    // the composed text's units after that place.
    std::unique_ptr<QTextLayout> rowComposing(qsizetype row, qsizetype offset, const QString &preedit) const;

    // Where an input method's cursor stands, after the composed text's first characters, in
    // that row.
    qreal composingX(qsizetype row, qsizetype offset, const QString &preedit, qsizetype cursor) const;

    qreal xOf(qsizetype row, qsizetype offset) const;
    qsizetype offsetAtX(qsizetype row, qreal x) const;

private:
    QTextLayout m_layout;
    // The byte offset of each UTF-16 unit of the laid-out text, and of its end.
    std::vector<qsizetype> m_offsets;
    bool m_rightToLeft = false;
};
