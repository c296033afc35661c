#pragma once

#include "markedtext.h"

#include <QList>
#include <QRandomGenerator>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <utility>

// Random key sequences for comparing a text box with Qt's own, each drawn from a seed alone, so
// that a seed that fails can be run again by itself.
namespace RandomKeys {

using namespace Qt::StringLiterals;

// The texts the sequences start from, with line breaks as the program's files have them.
inline const QStringList &texts()
{
    static const QStringList texts = {
        u""_s,
        u"_L 0x2012F3A8"_s,
        u"_S SLUS-01234\r\n_G Game Name\r\n_C0 Infinite Health\r\n_L 80012345 0063\r\n\r\n_C1 Max Money\r\n"
        u"_L 2001F3A8 0001869F\r\n"_s,
        u"_C0 Lone LF\n_L 80012345 0063\n_L D0012346 FFFF"_s,
        // Lone CRs and lone LFs in texts apart: where a lone CR comes to stand before a lone LF, the
        // two make one CR LF, one line break in the pane where QPlainTextEdit keeps two.
        u"one\rtwo\r\nthree\rfour\r"_s,
        u"The quick brown fox jumps over the lazy dog.  Then (again) it's done!\r\nSecond line: 3.14 + x = y?"_s,
        u"a\tb\tc\r\n\tindented\r\nname:\t\tvalue\tend\r\nabcdefghi\tj"_s,
        u"Caf\u00e9 cr\u00e8me, na\u00efve fa\u00e7ade \u2014 \u00dcn\u00efc\u00f6d\u00e9\r\nZo\u00eb's r\u00e9sum\u00e9 \u00bd \u20ac"_s,
        u"e\u0301te\u0301 cafe\u0301\r\nn\u0303o  a\u0300"_s,
        u"smile \U0001F600 ok \U0001F44D\U0001F3FD fam \U0001F468\u200D\U0001F469\u200D\U0001F467 end\r\n"
        u"\U0001F3AE\U0001F3AE x"_s,
        // Lines longer than a row, broken at blanks, hyphens and slashes.
        u"_C0 A very long cheat name that goes on and on past the edge of the box so that it wraps onto "
        u"a second row and then a third row of text before it finally ends\r\n_L 80012345 0063"_s,
        u"well-known-hyphenated-words-run-together-without-any-blank-between-them-until-the-box-edge-"
        u"forces-a-break-somewhere-along-the-way and/or/some/slashed/path/names/that/go/on/and/on/"
        u"until/they/wrap/too\r\nshort"_s,
        u"blanks hang at the end of a row:                                                     word     "
        u"    another word     and-more    text/with/slashes    and tabs\tin\tit\t\tto reach past the edge\r\nx"_s,
        u"\u05E9\u05DC\u05D5\u05DD \u05DC\u05DB\u05DD abc 123\r\n\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645\r\n"
        u"_C0 Name \u05D7\u05D1\u05E8\u05D9\u05DD"_s,
        // Thai and Devanagari: vowel signs that stand before, above or below their consonant, and
        // conjuncts.
        u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E04\u0E23\u0E31\u0E1A \u0E40\u0E01\u0E21 _L 0x20\r\n"
        u"\u0928\u092E\u0938\u094D\u0924\u0947 \u0915\u093F\u0924\u093E\u092C \u0939\u093F\u0902\u0926\u0940 end"_s,
    };
    return texts;
}

// The keys both boxes take alike, as KeyScript writes them. Left out where the pane differs on
// purpose: Enter, Tab, Ctrl+Y and the page keys.
inline const QStringList &keys()
{
    static const QStringList keys = {
        u"Left"_s, u"Right"_s, u"Up"_s, u"Down"_s, u"Home"_s, u"End"_s,
        u"Ctrl+Left"_s, u"Ctrl+Right"_s, u"Ctrl+Home"_s, u"Ctrl+End"_s,
        u"Shift+Left"_s, u"Shift+Right"_s, u"Shift+Up"_s, u"Shift+Down"_s, u"Shift+Home"_s, u"Shift+End"_s,
        u"Ctrl+Shift+Left"_s, u"Ctrl+Shift+Right"_s, u"Ctrl+Shift+Home"_s, u"Ctrl+Shift+End"_s,
        u"Backspace"_s, u"Del"_s, u"Ctrl+Backspace"_s, u"Ctrl+Del"_s, u"Ctrl+K"_s,
        u"Ctrl+Z"_s, u"Ctrl+Z"_s, u"Ctrl+Z"_s, u"Ctrl+Shift+Z"_s,
        u"Ctrl+A"_s, u"Ctrl+C"_s, u"Ctrl+X"_s, u"Ctrl+V"_s, u"Ctrl+Ins"_s, u"Shift+Ins"_s, u"Shift+Del"_s,
        // Typing comes oftener than any one key, so that runs of it form.
        u"'x'"_s, u"'x'"_s, u"'x'"_s, u"'y'"_s, u"'y'"_s, u"' '"_s, u"' '"_s, u"'-'"_s, u"'/'"_s,
        u"'0'"_s, u"'\u00e9'"_s, u"'\U0001F600'"_s,
    };
    return keys;
}

// What the clipboard holds before the first key.
inline const QStringList &clipboards()
{
    static const QStringList clipboards = {u""_s, u"XY"_s, u"a\r\nb"_s, u"\U0001F600-/"_s};
    return clipboards;
}

struct Case
{
    MarkedText start;
    QString clipboard;
    QStringList keys;
};

// The places a caret can stand in text: between characters as the user sees them.
inline QList<qsizetype> caretPlaces(const QString &text)
{
    QList<qsizetype> places;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary())
        places.append(at);
    return places;
}

// Five to twenty keys from a random place in a random text.
inline Case randomCase(quint32 seed)
{
    QRandomGenerator random(seed);
    const auto pick = [&random](const QStringList &list) { return list.at(random.bounded(qsizetype(list.size()))); };
    Case drawn;
    drawn.start.text = pick(texts());
    const QList<qsizetype> places = caretPlaces(drawn.start.text);
    drawn.start.caret = places.at(random.bounded(places.size()));
    drawn.start.anchor = random.bounded(2) ? drawn.start.caret : places.at(random.bounded(places.size()));
    drawn.clipboard = pick(clipboards());
    const int count = random.bounded(5, 21);
    for (int n = 0; n < count; ++n)
        drawn.keys.append(pick(keys()));
    return drawn;
}

// The seeds to run, as first and last of each range: those that the variable named holds ("7",
// "1-500" or a list of these with commas), or fallback when it is not set.
inline QList<std::pair<quint32, quint32>> seedRanges(const char *variable, std::pair<quint32, quint32> fallback)
{
    const QString setting = qEnvironmentVariable(variable);
    if (setting.isEmpty())
        return {fallback};
    QList<std::pair<quint32, quint32>> ranges;
    for (const QString &part : setting.split(u',', Qt::SkipEmptyParts)) {
        const QStringList ends = part.split(u'-');
        const quint32 first = ends.front().trimmed().toUInt();
        ranges.append({first, ends.size() > 1 ? ends.back().trimmed().toUInt() : first});
    }
    return ranges;
}

} // namespace RandomKeys
