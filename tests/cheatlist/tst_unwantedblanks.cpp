// Which blanks the panes mark: those before a line's first code or after its last, and the
// characters that hide among codes wherever they stand: spaces other than the plain one and
// invisible characters. Nothing else: the empty lines every saved list ends with are not marked,
// nor letters and digits beyond ASCII.

#include "document/panetext.h"
#include "cheatlist/unwantedblanks.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Feeds UTF-8 byte texts to a PaneText, asks an UnwantedBlanks built over it for the mark at each
// character's start, and compares those marks with expected strings that hold one symbol per
// character. Symbol and MarksOf turn the marks into such strings, so each expectation lines up
// with the line it describes. Beyond the tables of cases, one test asks the same questions of a
// single object in reverse order and expects the same answers. Another counts the bytes the pane
// reads, so that marking the start of a line of megabytes of blanks cannot scan the whole line.
class tst_UnwantedBlanks : public QObject
{
    Q_OBJECT

private slots:
    void marks_data();
    void marks();
    void hidingCharacters_data();
    void hidingCharacters();
    void answersDoNotHangOnTheOrderAsked();
    void aLineOfBlanksIsReadOnlyAsFarAsAsked_data();
    void aLineOfBlanksIsReadOnlyAsFarAsAsked();
};

namespace {

QChar Symbol(PaneMarks::Mark mark)
{
    // None, and any value not listed here, leaves the switch and becomes '-', so an unmarked
    // character and an unknown mark read alike.
    switch (mark) {
    case PaneMarks::Mark::Dot: return u'.';
    case PaneMarks::Mark::Arrow: return u'>';
    case PaneMarks::Mark::Ring: return u'o';
    case PaneMarks::Mark::Box: return u'#';
    case PaneMarks::Mark::None: break;
    }
    return u'-';
}

// A line's marks, a character each: '.' a space, '>' a tab, 'o' another space, '#' an invisible
// character, '-' nothing.
QStringList MarksOf(const PaneText &text)
{
    // One object answers for every line, asked in rising line and position order;
    // answersDoNotHangOnTheOrderAsked checks the reverse order against this one.
    UnwantedBlanks blanks(text);
    QStringList lines;
    for (qsizetype line = 0; line < text.lineCount(); ++line) {
        QString marks;
        // Positions are byte offsets, and codePointAt sets length to the byte size of the
        // character there, so each step adds one symbol per character: the two bytes of a no-break
        // space give a single 'o'. lineEnd stops before the line break, which gets no symbol.
        for (qsizetype position = text.lineStart(line), length = 1; position < text.lineEnd(line); position += length) {
            text.codePointAt(position, &length);
            marks += Symbol(blanks.markAt(line, position));
        }
        lines << marks;
    }
    return lines;
}

} // namespace

void tst_UnwantedBlanks::marks_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("marks");

    QTest::newRow("clean codes") << QByteArray("_C0 Max\r\n_L 0x1 0x2") << QStringList{"-------", "----------"};
    // The two leading spaces give '..'. The space before the tab follows the last code, so both
    // trailing blanks are marked '.>', while the space inside the code stays '-'.
    QTest::newRow("leading and trailing, CR LF") << QByteArray("  _L 0x1 \t\r\n_L")
                                                 << QStringList{"..------.>", "--"};
    QTest::newRow("leading and trailing, LF") << QByteArray("\t_L 0x1  \n_L") << QStringList{">------..", "--"};
    // A lone CR also ends a line, so the text splits into two lines here too.
    QTest::newRow("leading and trailing, lone CR") << QByteArray(" _L \r_L") << QStringList{".--.", "--"};
    QTest::newRow("blanks between codes are not marked") << QByteArray("_L 0x1  \t 0x2")
                                                         << QStringList{"-------------"};
    // A line of only blanks has no code for them to stand between, so every blank on it is marked,
    // even between lines of codes.
    QTest::newRow("a blank-only line among codes") << QByteArray("_C0\r\n \t \r\n_L") << QStringList{"---", ".>.", "--"};
    QTest::newRow("empty lines among codes are not marked") << QByteArray("_C0\r\n\r\n\r\n_L")
                                                            << QStringList{"---", "", "", "--"};
    QTest::newRow("empty and blank lines after the codes: only the blanks")
        << QByteArray("_L 0x1\r\n\r\n  \r\n\n") << QStringList{"------", "", "..", "", ""};
    // The two breaks leave two empty lines after the code; with no characters they give empty
    // strings, so nothing at all is marked.
    QTest::newRow("a list as the program saves it: nothing marked")
        << QByteArray("_L 0x1\r\n\r\n") << QStringList{"------", "", ""};
    QTest::newRow("no line break at the end") << QByteArray("_L 0x1 ") << QStringList{"------."};
    QTest::newRow("no-break space inside a code") << QByteArray("_L 0x1\xC2\xA0" "0x2")
                                                  << QStringList{"------o---"};
    // The no-break space is not a plain blank, so it ends the code: it gets its ring, and the
    // plain space after it is the trailing blank.
    QTest::newRow("no-break space at a line's end counts as a code") << QByteArray("_L\xC2\xA0 \r\n")
                                                                     << QStringList{"--o.", ""};
    // Each repetition ends in a space, but the final x keeps them all inside the line: one leading
    // '.', then 20 × 14 + 1 = 281 unmarked characters.
    QTest::newRow("a long line: only its real start and end count")
        << QByteArray(" ") + QByteArray("_L 0x2012F3A8 ").repeated(20) + "x"
        << QStringList{"." + QString(20 * 14 + 1, u'-')};
    QTest::newRow("only blanks") << QByteArray("  \r\n\t") << QStringList{"..", ">"};
    // The two spaces between 'a' and 'b' lie among the codes and stay unmarked; only the space,
    // tab and space after 'b' trail.
    QTest::newRow("blanks after the last code, other blanks before it")
        << QByteArray("a  b \t ") << QStringList{"----.>."};
}

void tst_UnwantedBlanks::marks()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, marks);

    PaneText pane;
    pane.assign(text);
    QCOMPARE(MarksOf(pane), marks);
}

void tst_UnwantedBlanks::hidingCharacters_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QChar>("mark");

    // Invisible: format characters, and the line and paragraph separators.
    QTest::newRow("soft hyphen") << QStringLiteral("\u00AD") << QChar(u'#');
    QTest::newRow("zero-width space") << QStringLiteral("\u200B") << QChar(u'#');
    QTest::newRow("zero-width non-joiner") << QStringLiteral("\u200C") << QChar(u'#');
    QTest::newRow("zero-width joiner") << QStringLiteral("\u200D") << QChar(u'#');
    QTest::newRow("left-to-right mark") << QStringLiteral("\u200E") << QChar(u'#');
    QTest::newRow("right-to-left mark") << QStringLiteral("\u200F") << QChar(u'#');
    QTest::newRow("right-to-left embedding") << QStringLiteral("\u202B") << QChar(u'#');
    QTest::newRow("pop directional formatting") << QStringLiteral("\u202C") << QChar(u'#');
    QTest::newRow("first strong isolate") << QStringLiteral("\u2068") << QChar(u'#');
    QTest::newRow("Arabic letter mark") << QStringLiteral("\u061C") << QChar(u'#');
    QTest::newRow("word joiner") << QStringLiteral("\u2060") << QChar(u'#');
    QTest::newRow("byte-order mark inside a text") << QStringLiteral("\uFEFF") << QChar(u'#');
    QTest::newRow("line separator") << QStringLiteral("\u2028") << QChar(u'#');
    QTest::newRow("paragraph separator") << QStringLiteral("\u2029") << QChar(u'#');
    // Beyond U+FFFF this takes four UTF-8 bytes, yet it gets a single mark because MarksOf steps
    // by character.
    QTest::newRow("tag letter, four bytes") << QStringLiteral("\U000E0041") << QChar(u'#');
    // Spaces that look like the plain one.
    QTest::newRow("no-break space") << QStringLiteral("\u00A0") << QChar(u'o');
    QTest::newRow("narrow no-break space") << QStringLiteral("\u202F") << QChar(u'o');
    QTest::newRow("figure space") << QStringLiteral("\u2007") << QChar(u'o');
    QTest::newRow("thin space") << QStringLiteral("\u2009") << QChar(u'o');
    QTest::newRow("em space") << QStringLiteral("\u2003") << QChar(u'o');
    QTest::newRow("medium mathematical space") << QStringLiteral("\u205F") << QChar(u'o');
    QTest::newRow("ideographic space") << QStringLiteral("\u3000") << QChar(u'o');
    // Visible for what they are: Save names those Windows-1252 cannot hold.
    QTest::newRow("ASCII digit") << QStringLiteral("8") << QChar(u'-');
    QTest::newRow("accented letter") << QStringLiteral("\u00E9") << QChar(u'-');
    QTest::newRow("middle dot") << QStringLiteral("\u00B7") << QChar(u'-');
    QTest::newRow("fullwidth digit") << QStringLiteral("\uFF18") << QChar(u'-');
    QTest::newRow("fullwidth letter") << QStringLiteral("\uFF21") << QChar(u'-');
    QTest::newRow("Cyrillic a") << QStringLiteral("\u0430") << QChar(u'-');
    QTest::newRow("hyphen") << QStringLiteral("\u2010") << QChar(u'-');
    // A combining accent draws on the letter before it but is neither a space nor a format
    // character, so it stays unmarked.
    QTest::newRow("combining accent") << QStringLiteral("\u0301") << QChar(u'-');
    QTest::newRow("emoji, four bytes") << QStringLiteral("\U0001F600") << QChar(u'-');
}

// One character in the middle of a code, and the same at a line's end and start: where it stands
// changes nothing, and the blanks around the codes keep their marks.
void tst_UnwantedBlanks::hidingCharacters()
{
    QFETCH(QString, character);
    QFETCH(QChar, mark);

    PaneText pane;
    // The character stands inside a code, at a line's end, at a line's start before '_L ' and
    // after one leading space. The expected marks give it its own symbol in every place, never '.'
    // or '>', and the plain spaces around it keep theirs.
    pane.assign((u"_L 0x20"_s + character + u"12F3A8\r\n_L 0x1"_s + character + u"\r\n"_s + character
                 + u"_L \r\n "_s + character + u"_L"_s)
                    .toUtf8());
    QCOMPARE(MarksOf(pane), (QStringList{u"-------"_s + mark + u"------"_s, u"------"_s + mark, mark + u"--."_s,
                                         u"."_s + mark + u"--"_s}));
}

void tst_UnwantedBlanks::answersDoNotHangOnTheOrderAsked()
{
    PaneText pane;
    pane.assign("  _C0 A \t b  \r\n\r\n_L 0x1\t\r\n \r\n");
    const QStringList inOrder = MarksOf(pane);
    // Backwards, line by line from the last, as the answers of one object.
    UnwantedBlanks blanks(pane);
    // Asking from the last line and its last position first means no answer can rely on smaller
    // positions having been asked before it.
    for (qsizetype line = pane.lineCount() - 1; line >= 0; --line) {
        // The string is sized and indexed in bytes. That equals one symbol per character only
        // because this text is all ASCII.
        QString marks(pane.lineEnd(line) - pane.lineStart(line), u'?');
        for (qsizetype position = pane.lineEnd(line) - 1; position >= pane.lineStart(line); --position)
            marks[position - pane.lineStart(line)] = Symbol(blanks.markAt(line, position));
        QCOMPARE(marks, inOrder[line]);
    }
}

void tst_UnwantedBlanks::aLineOfBlanksIsReadOnlyAsFarAsAsked_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("blank");

    QTest::newRow("spaces") << QByteArray() << QByteArray(" ");
    QTest::newRow("tabs") << QByteArray() << QByteArray("\t");
    // A hundred lines of codes come before the blank line, so the limit must also hold for a line
    // that is not the first.
    QTest::newRow("after codes on the lines before") << QByteArray("_L 0x1\r\n").repeated(100) << QByteArray(" ");
}

// A screenful of a line of megabytes of blanks reads what the screen shows, not the line.
void tst_UnwantedBlanks::aLineOfBlanksIsReadOnlyAsFarAsAsked()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, blank);

    // The line holds 4 << 20 = 4,194,304 blanks, and only its first 4000 positions are asked
    // about.
    constexpr qsizetype Shown = 4000;
    PaneText pane;
    pane.assign(before + blank.repeated(4 << 20));
    UnwantedBlanks blanks(pane);
    const qsizetype line = pane.lineCount() - 1;
    // Only the bytes read while answering count; whatever the constructor read is already in
    // readBefore.
    const qint64 readBefore = pane.bytesRead();
    for (qsizetype position = pane.lineStart(line); position < pane.lineStart(line) + Shown; ++position)
        QVERIFY(blanks.markAt(line, position) != PaneMarks::Mark::None);
    // At most three bytes per position asked, 12,000 in all, is far below the 4 MiB a scan to the
    // line's end would read.
    QCOMPARE_LE(pane.bytesRead() - readBefore, 3 * Shown);
}

QTEST_APPLESS_MAIN(tst_UnwantedBlanks)
#include "tst_unwantedblanks.moc"
