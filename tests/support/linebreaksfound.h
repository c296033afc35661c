#pragma once

#include "layout/latin1breaks.h"
#include "text/utf8.h"

#include <QList>
#include <QTextBoundaryFinder>

#include <optional>
#include <vector>

// The byte positions where a row may start in a UTF-8 text, as Qt's finder finds them given the
// whole text (each byte of a broken sequence a U+FFFD, as the pane reads it), and as the table of
// the characters below U+0100 does, which declines other text.

inline QList<qsizetype> qtLineBreaks(QByteArrayView utf8)
{
    QString units;
    std::vector<qsizetype> positions; // of each UTF-16 unit
    for (qsizetype p = 0, length = 1; p < utf8.size(); p += length) {
        const char32_t character = Utf8::decode([&](qsizetype k) { return utf8[p + k]; }, utf8.size() - p, &length);
        units += QString::fromUcs4(&character, 1);
        positions.insert(positions.end(), QChar::requiresSurrogates(character) ? 2 : 1, p);
    }
    QList<qsizetype> breaks;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, units);
    for (qsizetype unit = finder.toNextBoundary(); unit >= 0 && unit < units.size(); unit = finder.toNextBoundary())
        breaks << positions[size_t(unit)];
    return breaks;
}

inline std::optional<QList<qsizetype>> latin1LineBreaks(QByteArrayView utf8)
{
    std::vector<std::uint8_t> allowed(size_t(utf8.size()));
    if (!findLatin1Breaks(utf8, allowed.data()))
        return std::nullopt;
    QList<qsizetype> breaks;
    for (qsizetype p = 0; p < utf8.size(); ++p) {
        if (allowed[size_t(p)])
            breaks << p;
    }
    return breaks;
}
