// The pane's document without a window: undo steps, character and word boundaries, and offsets
// in the characters Qt counts, through any edits.

#include "document/panedocument.h"
#include "support/characterstarts.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace Qt::StringLiterals;

// Each slot builds its own PaneDocument, so no slot depends on another having run. Positions
// passed to the document are byte offsets into its UTF-8 text. The offset checks compare against
// counts in UTF-16 units.
class tst_PaneDocument : public QObject
{
    Q_OBJECT

private slots:
    void undoSteps_data();
    void undoSteps();
    void redoMakesTheStepsAgain();
    void wordMoves_data();
    void wordMoves();
    void wordAt_data();
    void wordAt();
    void charactersAreGraphemes();
    void movesNeverSplitACharacter_data();
    void movesNeverSplitACharacter();
    void aByteOrderMarkIsACharacter();
    void offsetsFollowRandomEdits();
    void offsetsOfABigText();
};

namespace {

using Kind = PaneDocument::Kind;

// One call to PaneDocument::replace. The call removes length bytes at from and inserts text, and
// kind decides whether the edit joins the current undo step.
struct Edit
{
    qsizetype from;
    qsizetype length;
    QByteArray text;
    Kind kind;
    bool endsRun = false; // a caret move after it
};

// UTF-16 units before position, counted the slow way.
qsizetype SlowOffset(const QByteArray &text, qsizetype position)
{
    // Decodes the prefix and counts its units, so position must fall on a character start. For
    // example, "a\xC3\xA9" at 3 decodes to two characters and gives 2.
    return QString::fromUtf8(text.left(position)).size();
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a QList<Edit> as a data column.
Q_DECLARE_METATYPE(QList<Edit>)

void tst_PaneDocument::undoSteps_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<Edit>>("edits");
    QTest::addColumn<QList<QByteArray>>("undone"); // the text after each undo, until none is left

    // Each keystroke lands where the previous one ended (2, 3, 4), so all three join one step. The
    // space does not split the run either.
    QTest::newRow("a run of typing is one step")
        << QByteArray("ab") << QList<Edit>{{2, 0, "x", Kind::Typing}, {3, 0, "y", Kind::Typing}, {4, 0, " ", Kind::Typing}}
        << QList<QByteArray>{"ab"};
    // endRun after x closes the step, so y starts a second one and two undos are needed.
    QTest::newRow("a caret move ends the run")
        << QByteArray("ab") << QList<Edit>{{2, 0, "x", Kind::Typing, true}, {3, 0, "y", Kind::Typing}}
        << QList<QByteArray>{"abx", "ab"};
    // y goes in at 0 rather than at 3, where x ended, which opens a new step.
    QTest::newRow("typing elsewhere is a new step")
        << QByteArray("ab") << QList<Edit>{{2, 0, "x", Kind::Typing}, {0, 0, "y", Kind::Typing}}
        << QList<QByteArray>{"abx", "ab"};
    // Each Backspace removes the byte just before the previous one's start (3, 2, 1), so the run
    // stays joined.
    QTest::newRow("a run of Backspace is one step")
        << QByteArray("abcd") << QList<Edit>{{3, 1, "", Kind::Backspace}, {2, 1, "", Kind::Backspace}, {1, 1, "", Kind::Backspace}}
        << QList<QByteArray>{"abcd"};
    QTest::newRow("a run of Delete is one step")
        << QByteArray("abcd") << QList<Edit>{{1, 1, "", Kind::Delete}, {1, 1, "", Kind::Delete}, {1, 1, "", Kind::Delete}}
        << QList<QByteArray>{"abcd"};
    // Delete at 1 continues the Backspace that ended at 1, even though the kinds differ.
    QTest::newRow("Backspace and Delete at one place join")
        << QByteArray("abcd") << QList<Edit>{{1, 1, "", Kind::Backspace}, {1, 1, "", Kind::Delete}}
        << QList<QByteArray>{"abcd"};
    // Delete takes c, Backspace takes CR LF, then Backspace takes b, giving "ad". The removed
    // break stands alone, so three undos walk back.
    QTest::newRow("a line break is a step of its own")
        << QByteArray("ab\r\ncd") << QList<Edit>{{4, 1, "", Kind::Delete}, {2, 2, "", Kind::Backspace}, {1, 1, "", Kind::Backspace}}
        << QList<QByteArray>{"abd", "ab\r\nd", "ab\r\ncd"};
    QTest::newRow("typing after Backspace is a new step")
        << QByteArray("abc") << QList<Edit>{{2, 1, "", Kind::Backspace}, {2, 0, "x", Kind::Typing}}
        << QList<QByteArray>{"ab", "abc"};
    // Typing c at 7 continues from the paste's end at 2+5, so the first undo removes "PASTEc"
    // together and leaves "ab".
    QTest::newRow("a paste is a step of its own, typing goes on from it")
        << QByteArray("a") << QList<Edit>{{1, 0, "b", Kind::Typing}, {2, 0, "PASTE", Kind::Paste}, {7, 0, "c", Kind::Typing}}
        << QList<QByteArray>{"ab", "a"};
    QTest::newRow("typing after a paste that ends in a line break is a new step")
        << QByteArray("a") << QList<Edit>{{1, 0, "P\r\n", Kind::Paste}, {4, 0, "c", Kind::Typing}}
        << QList<QByteArray>{"aP\r\n", "a"};
    QTest::newRow("typing after a removal is a new step")
        << QByteArray("abc") << QList<Edit>{{1, 2, "", Kind::Other}, {1, 0, "x", Kind::Typing}}
        << QList<QByteArray>{"a", "abc"};
    // Typing over "bc" and then typing at the new caret make a single step back to "abcd".
    QTest::newRow("typing over a selection, then on")
        << QByteArray("abcd") << QList<Edit>{{1, 2, "x", Kind::Typing}, {2, 0, "y", Kind::Typing}}
        << QList<QByteArray>{"abcd"};
}

void tst_PaneDocument::undoSteps()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<Edit>, edits);
    QFETCH(QList<QByteArray>, undone);

    PaneDocument document;
    document.assign(text);
    // assign loads text without making an undo step.
    QVERIFY(!document.canUndo());
    for (const Edit &edit : edits) {
        document.replace(edit.from, edit.length, edit.text, edit.kind);
        if (edit.endsRun)
            document.endRun();
    }
    for (const QByteArray &expected : undone) {
        QVERIFY(document.undo());
        QCOMPARE(document.whole(), QByteArrayView(expected));
    }
    // After the expected undos none remain, and undo reports failure rather than changing the
    // text.
    QVERIFY(!document.canUndo());
    QVERIFY(!document.undo());
}

void tst_PaneDocument::redoMakesTheStepsAgain()
{
    PaneDocument document;
    document.assign("_L 0x1\r\n");
    // "0x1" becomes "0x2012F3A8", giving "_L 0x2012F3A8\r\n". The typed " 0" then goes at byte 13,
    // just after the code.
    document.replace(3, 3, "0x2012F3A8", Kind::Other);
    document.replace(13, 0, " 0", Kind::Typing);
    const QByteArray edited = document.whole().toByteArray();
    while (document.undo()) {
    }
    QCOMPARE(document.whole(), QByteArrayView("_L 0x1\r\n"));
    while (document.redo()) {
    }
    QCOMPARE(document.whole(), QByteArrayView(edited));
    // A new edit forgets what could be redone.
    document.undo();
    document.replace(0, 0, "x", Kind::Typing);
    QVERIFY(!document.canRedo());
}

void tst_PaneDocument::wordMoves_data()
{
    // The text with | at the start; where Ctrl+Right and Ctrl+Left go from there, as byte positions.
    QTest::addColumn<QByteArray>("text");
    // Byte positions in the text with the marker removed.
    QTest::addColumn<qsizetype>("next");
    QTest::addColumn<qsizetype>("previous");

    // From 7 in "_L 0x2012F3A8 0x1", the next move skips the code's rest and the blank after it
    // and lands on 14. The previous move goes back to the code's start at 3.
    QTest::newRow("inside a code") << QByteArray("_L 0x20|12F3A8 0x1") << qsizetype(14) << qsizetype(3);
    // The dot is a word of its own: from 4 the next move stops right after it at 5.
    QTest::newRow("before punctuation") << QByteArray("name|.txt") << qsizetype(5) << qsizetype(0);
    QTest::newRow("after punctuation") << QByteArray("f(|x)") << qsizetype(3) << qsizetype(1);
    // A run of punctuation moves as one word, together with the blank after it, so from 1 the next
    // move lands on 4.
    QTest::newRow("punctuation run") << QByteArray("a|-- b") << qsizetype(4) << qsizetype(0);
    // The next move stops at 5, before the CR, rather than passing onto the next line.
    QTest::newRow("stops at a line's end") << QByteArray("ab c|d\r\nef") << qsizetype(5) << qsizetype(3);
    QTest::newRow("over CR LF at a line's end") << QByteArray("ab|\r\n  cd") << qsizetype(4) << qsizetype(0);
    // From 3, just after a lone CR, the previous move crosses only that break and lands on 2.
    QTest::newRow("over a lone CR at a line's start") << QByteArray("ab\r|cd") << qsizetype(5) << qsizetype(2);
    QTest::newRow("over LF at a line's start") << QByteArray("ab\n|  cd") << qsizetype(5) << qsizetype(2);
    // Each no-break space is two bytes, so passing both blanks ends at 6.
    QTest::newRow("no-break space is a blank") << QByteArray("ab|\xC2\xA0\xC2\xA0" "cd") << qsizetype(6) << qsizetype(0);
    // The é before the marker is two bytes, so the caret sits at 5 and the word ends at 6.
    QTest::newRow("accented letters") << QByteArray("caf\xC3\xA9| ol\xC3\xA9") << qsizetype(6) << qsizetype(0);
    QTest::newRow("text's start and end") << QByteArray("|ab") << qsizetype(2) << qsizetype(0);
}

void tst_PaneDocument::wordMoves()
{
    QFETCH(QByteArray, text);
    QFETCH(qsizetype, next);
    QFETCH(qsizetype, previous);

    // Removing the marker shifts the later bytes left by one, so at names the gap between its
    // former neighbours.
    const qsizetype at = text.indexOf('|');
    PaneDocument document;
    document.assign(text.remove(at, 1));
    QCOMPARE(document.nextWord(at), next);
    QCOMPARE(document.previousWord(at), previous);
}

void tst_PaneDocument::wordAt_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("word");

    QTest::newRow("a code") << QByteArray("_L 0x20|12F3A8 0x1") << QByteArray("0x2012F3A8");
    QTest::newRow("at a word's start") << QByteArray("_L |0x1") << QByteArray("0x1");
    // At a word's end the word before the caret is chosen, not the one after the blank.
    QTest::newRow("at a word's end") << QByteArray("_L 0x1| 0x2") << QByteArray("0x1");
    QTest::newRow("punctuation") << QByteArray("a.|.b") << QByteArray("..");
    // After a blank at a line's end there is no word, so the range is empty.
    QTest::newRow("at a line's end after a blank") << QByteArray("ab |\r\ncd") << QByteArray();
    QTest::newRow("at a line's end after a word") << QByteArray("ab cd|\r\n") << QByteArray("cd");
}

void tst_PaneDocument::wordAt()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, word);

    const qsizetype at = text.indexOf('|');
    PaneDocument document;
    document.assign(text.remove(at, 1));
    const auto [start, end] = document.wordAt(at);
    QCOMPARE(document.text().mid(start, end - start), word);
}

void tst_PaneDocument::charactersAreGraphemes()
{
    PaneDocument document;
    // e and a combining acute accent, CR LF, and a four-byte character.
    document.assign("ae\xCC\x81" "b\r\n\xF0\x9F\x98\x80z");
    // Bytes: a 0, e 1, accent 2–3, b 4, CR LF 5–6, emoji 7–10, z 11. The moves go 1→4, 5→7 and
    // 7→11.
    QCOMPARE(document.nextCharacter(1), 4);
    QCOMPARE(document.previousCharacter(4), 1);
    QCOMPARE(document.nextCharacter(5), 7);
    QCOMPARE(document.previousCharacter(7), 5);
    QCOMPARE(document.nextCharacter(7), 11);
    // Backspace takes the accent alone, as Qt's text boxes do.
    QCOMPARE(document.previousCodePoint(4), 2);
}

void tst_PaneDocument::movesNeverSplitACharacter_data()
{
    QTest::addColumn<QString>("text");
    // Qt's grapheme rules for these scripts count UTF-16 units: beside them, they put a boundary
    // between the two halves of a four-byte character.
    QTest::newRow("emoji before Devanagari") << u"a \U0001F600\u0928\u092E\u0938\u094D\u0924\u0947 b"_s;
    QTest::newRow("emoji after Devanagari") << u"\u0928\u092E\u0938\u094D\u0924\u0947\U0001F600\U0001F600"_s;
    QTest::newRow("emoji before Thai") << u"\U0001F600\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35"_s;
    QTest::newRow("emoji after Thai") << u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\U0001F600 x"_s;
}

// Every place a character move reaches, forwards and back, starts a character: nothing that
// moves by characters (arrows, Delete, Backspace) can cut one into bytes of no meaning.
void tst_PaneDocument::movesNeverSplitACharacter()
{
    QFETCH(QString, text);

    PaneDocument document;
    document.assign(text.toUtf8());
    const QByteArray bytes = document.text().mid(0, document.size());
    const auto startsACharacter = [&](qsizetype position) {
        // UTF-8 continuation bytes have 10 as their top bits, so any other byte, or the end,
        // starts a character.
        return position == bytes.size() || (static_cast<unsigned char>(bytes.at(position)) & 0xC0) != 0x80;
    };
    for (qsizetype position = 0; position < bytes.size();) {
        const qsizetype next = document.nextCharacter(position);
        // next > position also guarantees the loop ends.
        QVERIFY2(next > position && startsACharacter(next), qPrintable(QStringLiteral("from %1 to %2").arg(position).arg(next)));
        position = next;
    }
    for (qsizetype position = bytes.size(); position > 0;) {
        const qsizetype previous = document.previousCharacter(position);
        QVERIFY2(previous < position && startsACharacter(previous),
                 qPrintable(QStringLiteral("from %1 back to %2").arg(position).arg(previous)));
        position = previous;
    }
}

// Found by fuzz_panedocument: QString::fromUtf8 drops a U+FEFF at the start of what it decodes,
// so a line starting with one put the moves inside its bytes, and one went backwards.
void tst_PaneDocument::aByteOrderMarkIsACharacter()
{
    PaneDocument document;
    document.assign("\xEF\xBB\xBF" "ab");
    // The three BOM bytes form one character: 0→3, then 3→4 for a, and back 5→4→3.
    QCOMPARE(document.nextCharacter(0), 3);
    QCOMPARE(document.nextCharacter(3), 4);
    QCOMPARE(document.previousCharacter(5), 4);
    QCOMPARE(document.previousCharacter(4), 3);
    qsizetype start = -1;
    // The decoded stretch keeps U+FEFF as its first unit instead of losing it.
    QCOMPARE(document.text().stretch(0, 5, &start), QStringLiteral("\uFEFFab"));
}

// Offsets counted from the document's marks agree with a count from the start, whatever edits
// came before: small ones, long insertions, removals across marks.
void tst_PaneDocument::offsetsFollowRandomEdits()
{
    // A fixed seed, so a failing round repeats exactly.
    QRandomGenerator random(7);
    // Characters of one to four bytes, a CR LF, a short line, and one 9000-byte piece for long
    // insertions.
    const QList<QByteArray> pieces = {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\r\n", "_L 0x1 ",
                                      QByteArray("x\xC3\xA9").repeated(3000)};
    // Each line is 19 bytes, so the start text is 38000 bytes.
    QByteArray copy = QByteArray("_L 0x2012F3A8 \xE2\x82\xAC\r\n").repeated(2000);
    PaneDocument document;
    document.assign(copy);
    const auto boundaryNear = [&](qsizetype position) { return characterStartBefore(copy, position); };
    for (int round = 0; round < 300; ++round) {
        const qsizetype from = boundaryNear(random.bounded(copy.size() + 1));
        // Removals span up to 19999 bytes, capped at the text's end.
        const qsizetype to = boundaryNear(std::min<qsizetype>(from + random.bounded(20000), copy.size()));
        // A third of the rounds insert nothing, making them pure removals.
        const QByteArray inserted = random.bounded(3) == 0 ? QByteArray() : pieces[random.bounded(pieces.size())];
        // The length is clamped at zero so replace never gets a negative count.
        document.replace(from, std::max(to - from, qsizetype(0)), inserted, Kind::Other);
        copy.replace(from, std::max(to - from, qsizetype(0)), inserted);
        for (int probe = 0; probe < 3; ++probe) {
            const qsizetype position = boundaryNear(random.bounded(copy.size() + 1));
            const qsizetype offset = SlowOffset(copy, position);
            // Checked both ways: an offset found from a position must map back to the same
            // position.
            QCOMPARE(document.utf16Offset(position), offset);
            QCOMPARE(document.positionOfUtf16(offset), position);
        }
        // The total must match the length of a full decode after every round.
        QCOMPARE(document.utf16Size(), QString::fromUtf8(copy).size());
    }
}

void tst_PaneDocument::offsetsOfABigText()
{
    // 30 bytes per line, but 28 UTF-16 units, because the euro sign is three bytes and one unit.
    const QByteArray line = "_L 0x2012F3A8 0x000003E7 \xE2\x82\xAC\r\n";
    PaneDocument document;
    document.assign(line.repeated(100000));
    const qsizetype lineUnits = QString::fromUtf8(line).size();
    // The start of the last line is at byte 2999970 and unit 28 × 99999 = 2799972.
    QCOMPARE(document.utf16Offset(line.size() * 99999), lineUnits * 99999);
    QCOMPARE(document.positionOfUtf16(lineUnits * 50000 + 3), line.size() * 50000 + 3);
    // Typing at the end moves nothing before it.
    document.replace(document.size(), 0, "x", Kind::Typing);
    // An insertion at the end adds exactly its one unit to the total.
    QCOMPARE(document.utf16Size(), lineUnits * 100000 + 1);
}

// The document needs no QApplication, so the tests run without one.
QTEST_APPLESS_MAIN(tst_PaneDocument)
#include "tst_panedocument.moc"
