// A pane's layout under edits, undo and redo that the input chooses, at a width it chooses: after
// each edit, the rows of every line equal those of a fresh layout of the same text. Before an edit only the
// lines the input picks are laid out, as a pane lays out only what is on screen. The inserted
// pieces hold what decides a row's break: blanks, tabs, hyphens, slashes, CJK, long words, runs
// with no place to break (one letter, hex digits, NULs), line breaks of every kind, Hebrew, Arabic
// and a combining accent, numbers with signs and brackets, quotes and Latin-1 punctuation. Every
// line's break opportunities found from the table of the characters below U+0100, where it takes
// the line, equal those of Qt's finder.
#include "document/panedocument.h"
#include "support/characterstarts.h"
#include "support/fuzzcheck.h"
#include "support/layoutrows.h"
#include "support/linebreaksfound.h"
#include "layout/panelayout.h"

#include <QGuiApplication>

#include <fuzzer/FuzzedDataProvider.h>

#include <array>

namespace {

const std::array<QByteArray, 27> Pieces = {
    "a", " ", "  ", "\t", "word ", "x-y", "a/b", "\r\n", "\r", "\n",
    "_L 0x2012F3A8 0x000003E7", "\xC3\xA9", "\xE6\xBC\xA2\xE5\xAD\x97", "Supercalifragilistic",
    "\xF0\x9F\x98\x80", "\xC2\xA0", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D ", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7",
    "e\xCC\x81", "$(1.5)%", "-3,000 ", "\"q\" \xC2\xABx\xC2\xBB", "\x0B\xC2\x85", "\xC2\xA1\xC2\xBF\xC2\xB4\xC2\xAD",
    // Runs with no place to break, which a row breaks anywhere.
    QByteArray(64, 'a'), QByteArray("0123456789ABCDEF").repeated(4), QByteArray(48, '\0')};

// Up to this many bytes of text, so that the fresh layout after every step stays quick.
constexpr qsizetype MostBytes = 2000;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Fonts without a display: the layout measures with the offscreen platform's.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    PaneDocument document;
    PaneLayout layout(document.text());
    const qreal width = input.ConsumeIntegralInRange(8, 400);
    layout.setWidth(width);
    while (input.remaining_bytes() > 0) {
        const PaneText &text = document.text();
        // A line laid out whole, or only as far as a place in it, as painting lays out a long one.
        for (int asked = input.ConsumeIntegralInRange(0, 3); asked > 0; --asked) {
            if (input.ConsumeBool())
                layout.rowsOf(input.ConsumeIntegralInRange<qsizetype>(0, text.lineCount() - 1));
            else
                layout.placeOf(characterStartBefore(text, input.ConsumeIntegralInRange<qsizetype>(0, text.size())));
        }
        std::optional<PaneDocument::Change> change;
        if (input.ConsumeIntegralInRange(0, 5) == 0) {
            change = input.ConsumeBool() ? document.undo() : document.redo();
        } else {
            const qsizetype from = characterStartBefore(text, input.ConsumeIntegralInRange<qsizetype>(0, text.size()));
            const qsizetype to = characterStartAfter(
                text, std::min(text.size(), from + input.ConsumeIntegralInRange<qsizetype>(0, 40)));
            QByteArray inserted;
            for (int pieces = input.ConsumeIntegralInRange(0, 4); pieces > 0; --pieces)
                inserted += Pieces[input.ConsumeIntegralInRange<size_t>(0, Pieces.size() - 1)];
            if (text.size() - (to - from) + inserted.size() > MostBytes)
                break;
            change = document.replace(from, to - from, inserted, PaneDocument::Kind::Other);
        }
        if (!change)
            continue;
        layout.textChanged(change->from, change->inserted, change->lineDelta);
        FUZZ_CHECK(rowsOfEveryLine(layout, document.text()) == freshRows(document.text(), width));
        for (qsizetype line = text.lineOf(change->from); line <= text.lineOf(change->from + change->inserted); ++line) {
            const QByteArray bytes = text.mid(text.lineStart(line), text.lineEnd(line) - text.lineStart(line));
            if (const auto fast = latin1LineBreaks(bytes))
                FUZZ_CHECK(*fast == qtLineBreaks(bytes));
        }
    }
    return 0;
}
