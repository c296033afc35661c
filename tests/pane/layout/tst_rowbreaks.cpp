// Where rows may break, found from the table of classes below U+0100 or by Qt's finder, against
// QTextBoundaryFinder on the same text: Unicode's own test lines, every pair of characters below
// U+0100, random Latin-1 text, and texts of the shapes cheat lists have.

#include "document/panetext.h"
#include "layout/rowbreaks.h"
#include "support/linebreaksfound.h"
#include "text/utf8.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>


using namespace Qt::StringLiterals;

// The data-driven slots each pair a _data function that builds named rows with a test that runs
// one row; randomLatin1TextsAsQt draws its own texts instead.
class tst_RowBreaks : public QObject
{
    Q_OBJECT

private slots:
    void unicodeTestLinesAsQt_data();
    void unicodeTestLinesAsQt();
    void handPickedTextsAsQt_data();
    void handPickedTextsAsQt();
    void everyLatin1PairAsQt_data();
    void everyLatin1PairAsQt();
    void randomLatin1TextsAsQt();
    void latin1FinderDeclinesOtherCharacters_data();
    void latin1FinderDeclinesOtherCharacters();
};

namespace {

using Breaks = QList<qsizetype>;

// Steps through the text one character at a time, using the byte count codePointAt writes to
// length, so a break is only asked for at a character's start and never inside a multi-byte
// sequence.
Breaks rowBreaks(const QByteArray &utf8)
{
    PaneText text;
    text.assign(utf8);
    RowBreaks breaks(text, 0, text.size());
    Breaks found;
    for (qsizetype p = 0, length = 1; p < text.size(); p += length) {
        text.codePointAt(p, &length);
        if (breaks.allowedBefore(p))
            found << p;
    }
    return found;
}

// The pane's finder, and the table where it takes the text, answer as Qt's finder does.
void compareWithQt(const QByteArray &text)
{
    // Qt's answer is worked out once and both finders are held to it.
    const Breaks expected = qtLineBreaks(text);
    QCOMPARE(rowBreaks(text), expected);
    // latin1LineBreaks answers only for some texts; when it declines, only the pane's finder is
    // checked here.
    if (const auto fast = latin1LineBreaks(text))
        QCOMPARE(*fast, expected);
}

// Reads each byte as the character of that number below U+0100 and returns it in UTF-8, so the
// byte 0xE9 becomes the two bytes C3 A9.
QByteArray latin1(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes).toUtf8();
}

// The text's bytes in hex, for a failure's message.
const char *hex(const QByteArray &utf8)
{
    // The static buffer keeps the returned pointer valid after the call returns; each call
    // overwrites it, so only the latest message can be read.
    static QByteArray shown;
    shown = utf8.toHex(' ');
    return shown.constData();
}

// A fixed system path; the data function stops the whole run if it cannot open it.
const char *LineBreakTest = "/usr/share/unicode/auxiliary/LineBreakTest.txt";

} // namespace

void tst_RowBreaks::unicodeTestLinesAsQt_data()
{
    QTest::addColumn<QByteArray>("text");
    QFile file(LineBreakTest);
    // Without the file the table would be empty and the test would pass on nothing.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("%s is missing: install unicode-data (scripts/install-deps.sh --test)", LineBreakTest);
    // number counts every line read, comments and blank lines included, so a row's name gives its
    // line in the file.
    for (int number = 1; !file.atEnd(); ++number) {
        const QByteArray line = file.readLine();
        // Everything from # on is dropped, and a line with nothing left adds no row.
        const QByteArray codes = line.left(line.indexOf('#')).trimmed();
        if (codes.isEmpty())
            continue;
        QString text;
        for (const QByteArray &field : codes.split(' ')) {
            bool ok = false;
            // Fields that are not hex numbers fail to parse and are skipped, so only the code
            // points reach the text.
            const char32_t code = field.toUInt(&ok, 16);
            if (ok)
                text += QString::fromUcs4(&code, 1);
        }
        QTest::addRow("line %d", number) << text.toUtf8();
    }
}

void tst_RowBreaks::unicodeTestLinesAsQt()
{
    QFETCH(QByteArray, text);
    compareWithQt(text);
}

void tst_RowBreaks::handPickedTextsAsQt_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("NULs") << QByteArray(100, '\0');
    QTest::newRow("NULs after a blank, then a letter") << QByteArray(" ") + QByteArray(50, '\0') + " x";
    QTest::newRow("hex digits") << QByteArray("0123456789ABCDEF0123456789abcdef");
    QTest::newRow("codes") << QByteArray("_C0 Infinite Health 16 _L 0x2012F3A8 0x000003E7 _L 0x0 0x1");
    QTest::newRow("numbers with signs and brackets") << QByteArray("$(12.5)% -3,000 [4/5] 1e-9 +7 (8)9 1:2;3 $$1 %%2");
    QTest::newRow("a number across a blank and a vertical tab")
        << QByteArray("12 34\v56 7x 8\x0c" "9y");
    QTest::newRow("quotes, brackets, dashes") << QByteArray("\"a\" 'b' (c) [d] {e} f-g h/i j|k !? ( x ) a--b");
    QTest::newRow("tabs and marks") << QByteArray("a\tb \x01\x02 c\x7f\x1f d\t\t\x01 e");
    QTest::newRow("Latin-1 punctuation") << latin1("\xa1Hola! \xbfQu\xe9? \xab" "a\xbb \xa3" "5 \xb0" "C "
                                                   "a\xad" "b \xb4x 1\xd7" "2 \xa0 x\xa0y \x85z \xac\xb1");
    QTest::newRow("letters with accents") << latin1("\xc0\xe9\xef\xf1\xfc \xdf\xfe\xff");
    QTest::newRow("letters across pieces") << QByteArray(5000, 'a') + " b";
    QTest::newRow("NULs across pieces") << QByteArray(6000, '\0') + "x y";
    QTest::newRow("digits across pieces") << QByteArray(4100, '7') + "%x (9";
    QTest::newRow("blanks across pieces") << "a" + QByteArray(4200, ' ') + "b";
    QTest::newRow("dollar signs across pieces") << QByteArray(3000, '$') + "1 x";
    QTest::newRow("a CJK character among letters across pieces")
        << QByteArray(2040, 'a') + "\xE6\xBC\xA2" + QByteArray(3000, 'b') + "-c";
    QTest::newRow("a euro sign after Latin-1 across pieces")
        << latin1(QByteArray(2100, '\xe9')) + "\xE2\x82\xAC" "5 " + QByteArray(2100, 'x');
    // Bytes that are not valid UTF-8 are compared too, so both finders must step over them alike.
    QTest::newRow("broken UTF-8 among letters") << QByteArray(3000, 'a') + "\xC3 \x80 \xFF b";
}

void tst_RowBreaks::handPickedTextsAsQt()
{
    QFETCH(QByteArray, text);
    compareWithQt(text);
}

// Each character below U+0100 before each other, touching, after a blank and after a mark.
void tst_RowBreaks::everyLatin1PairAsQt_data()
{
    QTest::addColumn<int>("first");
    for (int first = 0; first < 256; ++first)
        QTest::addRow("U+%04X", first) << first;
}

void tst_RowBreaks::everyLatin1PairAsQt()
{
    // On such a Qt the table is not expected to agree, so comparing pair by pair would fail on
    // rules it never had.
    if (!latin1TableFollowsQt())
        QSKIP("this Qt breaks lines by later rules than the table's, and decides alone");
    QFETCH(int, first);
    for (int second = 0; second < 256; ++second) {
        // Three joins per pair (touching, a blank between, U+0001 between) make 256 × 3 = 768
        // texts per row and 196608 over all rows.
        for (const char *between : {"", " ", "\x01"}) {
            const QByteArray text = latin1(QByteArray(1, char(first)) + between + char(second));
            const auto fast = latin1LineBreaks(text);
            // Every text here is below U+0100, so the table must answer, not decline.
            QVERIFY2(fast, hex(text));
            QVERIFY2(*fast == qtLineBreaks(text), hex(text));
        }
    }
}

// Texts drawn from the characters whose classes take part in the rules most, from fixed seeds.
void tst_RowBreaks::randomLatin1TextsAsQt()
{
    if (!latin1TableFollowsQt())
        QSKIP("this Qt breaks lines by later rules than the table's, and decides alone");
    const QByteArray alphabet = latin1("aZ09$%()[]{}-+.,:;/\\!?'\"|<~ \t\x00\x01\x0b\x7f\x85\xa0\xa1\xa2\xab\xad\xb0\xb1"
                                       "\xb4\xbb\xbf\xd7\xe9");
    QList<qsizetype> starts;
    // starts holds where each alphabet character begins, since a character at or above 0x80 takes
    // two bytes in UTF-8.
    for (qsizetype p = 0, length = 1; p < alphabet.size(); p += length) {
        Utf8::decode([&](qsizetype k) { return alphabet[p + k]; }, alphabet.size() - p, &length);
        starts << p;
    }
    // Each seed fixes its text, so the seed in a failure's message is enough to get that text
    // again.
    for (quint32 seed = 1; seed <= 20000; ++seed) {
        QRandomGenerator random(seed);
        QByteArray text;
        // bounded(1, 24) gives between 1 and 23 characters.
        const int length = random.bounded(1, 24);
        for (int k = 0; k < length; ++k) {
            const qsizetype start = starts[random.bounded(qsizetype(starts.size()))];
            // The condition binds before ?:, so mid takes 2 bytes when the next byte continues the
            // character and 1 otherwise.
            text += alphabet.mid(start, start + 1 < alphabet.size() && Utf8::isContinuation(alphabet[start + 1]) ? 2 : 1);
        }
        const auto fast = latin1LineBreaks(text);
        QVERIFY2(fast, hex(text));
        QVERIFY2(*fast == qtLineBreaks(text), qPrintable(u"seed %1: %2"_s.arg(seed).arg(hex(text))));
    }
}

void tst_RowBreaks::latin1FinderDeclinesOtherCharacters_data()
{
    QTest::addColumn<QByteArray>("text");
    // Each text holds something the table cannot answer for: a code point at or above U+0100, or
    // broken UTF-8.
    QTest::newRow("U+0100") << QByteArray("ab \xC4\x80");
    QTest::newRow("a CJK character") << QByteArray("\xE6\xBC\xA2");
    QTest::newRow("an emoji") << QByteArray("a\xF0\x9F\x98\x80");
    QTest::newRow("a lone continuation byte") << QByteArray("a\x80");
    QTest::newRow("a lead byte at the end") << QByteArray("a\xC3");
    QTest::newRow("an overlong blank") << QByteArray("a\xC0\xA0");
}

void tst_RowBreaks::latin1FinderDeclinesOtherCharacters()
{
    QFETCH(QByteArray, text);
    QVERIFY(!latin1LineBreaks(text));
    // Declining must not change the answer: the pane's finder, which then goes to Qt's, still
    // agrees with Qt.
    QCOMPARE(rowBreaks(text), qtLineBreaks(text));
}

QTEST_MAIN(tst_RowBreaks)
#include "tst_rowbreaks.moc"
