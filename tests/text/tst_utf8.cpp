// Reading UTF-8 a sequence at a time, and where lines end: the rules the panes and the file
// store share.

#include "text/linebreaks.h"
#include "text/utf8.h"

#include <QtTest>

class tst_Utf8 : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void everyCodePointAsQtEncodesIt();
    void continuationBytes();
    void utf16Units();
    void lineEnds_data();
    void lineEnds();
};

namespace {

// Adapts a byte view to Utf8::decode, which reads bytes one index at a time through a callback and
// is told how many there are; the number of bytes the sequence took comes back through length.
char32_t decoded(QByteArrayView bytes, qsizetype *length)
{
    return Utf8::decode([bytes](qsizetype k) { return bytes[k]; }, bytes.size(), length);
}

} // namespace

// Each row gives the bytes, the code point decoded from their start and how many bytes that took;
// bytes after the first sequence show that decoding stops at its end. A malformed start yields
// U+FFFD and takes exactly one byte, so the next decode begins on the byte after it.
void tst_Utf8::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<qsizetype>("length");

    QTest::newRow("ASCII") << QByteArray("a\xC3\xA9") << uint('a') << qsizetype(1);
    QTest::newRow("NUL") << QByteArray("\0", 1) << 0u << qsizetype(1);
    QTest::newRow("two bytes") << QByteArray("\xC3\xA9z") << 0xE9u << qsizetype(2);
    QTest::newRow("three bytes") << QByteArray("\xE2\x82\xAC") << 0x20ACu << qsizetype(3);
    QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80") << 0x1F600u << qsizetype(4);
    QTest::newRow("highest") << QByteArray("\xF4\x8F\xBF\xBF") << 0x10FFFFu << qsizetype(4);
    QTest::newRow("lone continuation") << QByteArray("\x80" "a") << 0xFFFDu << qsizetype(1);
    // C0 and C1 could only write code points below 0x80, which fit one byte, so they are refused
    // as leads.
    QTest::newRow("overlong lead C0") << QByteArray("\xC0\x80") << 0xFFFDu << qsizetype(1);
    QTest::newRow("overlong lead C1") << QByteArray("\xC1\xBF") << 0xFFFDu << qsizetype(1);
    // F5 and above would start a value beyond U+10FFFF.
    QTest::newRow("lead past U+10FFFF") << QByteArray("\xF5\x80\x80\x80") << 0xFFFDu << qsizetype(1);
    QTest::newRow("lead FF") << QByteArray("\xFF\x80\x80\x80") << 0xFFFDu << qsizetype(1);
    QTest::newRow("cut short by the end") << QByteArray("\xE2\x82") << 0xFFFDu << qsizetype(1);
    // The lead F0 wants three continuation bytes, but the 'a' is not one, so only the F0 is taken;
    // 9F and the later 80 are left to be read as lone bytes.
    QTest::newRow("cut short by a new lead") << QByteArray("\xF0\x9F" "a" "\x80") << 0xFFFDu << qsizetype(1);
}

void tst_Utf8::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(uint, codePoint);
    QFETCH(qsizetype, length);

    // Starts at -1 so that a decode which never sets the length fails the comparison.
    qsizetype found = -1;
    QCOMPARE(uint(decoded(bytes, &found)), codePoint);
    QCOMPARE(found, length);
}

void tst_Utf8::everyCodePointAsQtEncodesIt()
{
    // Steps by 1 through every code point of one and two bytes, then by 7, which keeps the loop
    // short and still reaches code points of three and four bytes.
    for (char32_t codePoint = 0; codePoint <= 0x10FFFF; codePoint += codePoint < 0x800 ? 1 : 7) {
        // Surrogates are not characters on their own, so they have no UTF-8 form to compare with.
        if (codePoint >= 0xD800 && codePoint < 0xE000)
            continue;
        const QByteArray bytes = QStringView(QChar::fromUcs4(codePoint)).toUtf8();
        qsizetype length = 0;
        QCOMPARE(uint(decoded(bytes, &length)), uint(codePoint));
        QCOMPARE(length, bytes.size());
        // The lead byte alone tells how many UTF-16 units are needed: two only above U+FFFF, where
        // UTF-8 uses four bytes.
        QCOMPARE(Utf8::utf16Units(bytes[0]), codePoint > 0xFFFF ? 2 : 1);
        for (qsizetype k = 0; k < bytes.size(); ++k)
            QCOMPARE(Utf8::isContinuation(bytes[k]), k > 0);
    }
}

void tst_Utf8::continuationBytes()
{
    // Continuation bytes are exactly those of the form 10xxxxxx, 0x80 to 0xBF.
    for (int byte = 0; byte < 256; ++byte)
        QCOMPARE(Utf8::isContinuation(char(byte)), byte >= 0x80 && byte < 0xC0);
}

void tst_Utf8::utf16Units()
{
    // 'a', C3 and EF lead sequences of one, two and three bytes, all needing one UTF-16 unit; F0
    // leads four bytes and a surrogate pair.
    QCOMPARE(Utf8::utf16Units('a'), 1);
    QCOMPARE(Utf8::utf16Units('\xC3'), 1);
    QCOMPARE(Utf8::utf16Units('\xEF'), 1);
    QCOMPARE(Utf8::utf16Units('\xF0'), 2);
}

// A CR ends a line unless an LF follows it, so CR LF ends once, after the LF; every row with an LF
// first ends a line.
void tst_Utf8::lineEnds_data()
{
    QTest::addColumn<char>("byte");
    QTest::addColumn<char>("next");
    QTest::addColumn<bool>("ends");

    QTest::newRow("LF") << '\n' << 'a' << true;
    QTest::newRow("LF at the end") << '\n' << '\0' << true;
    QTest::newRow("LF after LF") << '\n' << '\n' << true;
    QTest::newRow("CR of CR LF") << '\r' << '\n' << false;
    QTest::newRow("lone CR") << '\r' << 'a' << true;
    QTest::newRow("CR at the end") << '\r' << '\0' << true;
    QTest::newRow("CR before CR") << '\r' << '\r' << true;
    QTest::newRow("letter") << 'a' << '\n' << false;
    QTest::newRow("NUL") << '\0' << '\0' << false;
}

void tst_Utf8::lineEnds()
{
    QFETCH(char, byte);
    QFETCH(char, next);
    QFETCH(bool, ends);

    QCOMPARE(lineEndsAfter(byte, next), ends);
}

QTEST_MAIN(tst_Utf8)
#include "tst_utf8.moc"
