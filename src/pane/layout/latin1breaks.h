#pragma once

#include <QByteArrayView>

#include <cstdint>

// The break opportunities of Unicode line breaking in UTF-8 text whose characters are all below
// U+0100 (ASCII and Latin-1: the characters of nearly every cheat list), found from a table of
// their line-break classes and the pair rules, exactly as QTextBoundaryFinder finds them, Qt's
// own tailoring of numbers and its handling of combining marks included, but without making a
// UTF-16 copy and looking every character up in Qt's tables. A run of one character costs what
// comparing its bytes costs.
//
// Finds them in utf8, a stretch taken as a whole as the finder takes a string: sets
// allowed[i] to 1 where a row may start before byte i, to 0 elsewhere (allowed has room for
// utf8.size() bytes). Returns false, leaving allowed undefined, where a character of the stretch
// is above U+00FF or its bytes are not UTF-8, or where the table does not follow this Qt: Qt's
// finder must decide there.
bool findLatin1Breaks(QByteArrayView utf8, std::uint8_t *allowed);

// Whether the table follows the line breaking of the Qt the program runs on: it was taken from
// Qt 6.4's, and later Qt follows later Unicode rules (around quotation marks, for one), where a
// pane must still break as Qt's text box does.
bool latin1TableFollowsQt();
