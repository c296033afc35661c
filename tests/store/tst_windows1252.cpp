// The code page of the saved files: every byte reads as one character and writes back as itself.

#include "store/windows1252.h"

#include <QtTest>

// The tests check decoding to UTF-8, encoding back, and measuring without encoding.
class tst_Windows1252 : public QObject
{
    Q_OBJECT

private slots:
    void everyByteRoundTrips();
    void characters_data();
    void characters();
    void decodingAppends();
    void unstorable_data();
    void unstorable();
    void encodedLength_data();
    void encodedLength();
};

namespace {

// Starts from an empty buffer, so the result holds only the decoding of these bytes.
QByteArray decoded(QByteArrayView bytes)
{
    QByteArray utf8;
    Windows1252::appendDecoded(bytes, utf8);
    return utf8;
}

} // namespace

void tst_Windows1252::everyByteRoundTrips()
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all += char(byte);

    const QByteArray utf8 = decoded(all);
    QCOMPARE(QString::fromUtf8(utf8).size(), 256);
    QByteArray back;
    // encodeUtf8 returns -1 when every character was stored.
    QCOMPARE(Windows1252::encodeUtf8(utf8, back), -1);
    QCOMPARE(back, all);
}

void tst_Windows1252::characters_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("character");

    // Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character of their own in the code page. They
    // read as the control character of the same number, so they still write back as themselves.
    QTest::newRow("NUL") << 0x00 << 0x0000;
    QTest::newRow("CR") << 0x0D << 0x000D;
    QTest::newRow("letter") << 0x41 << 0x0041;
    QTest::newRow("DEL") << 0x7F << 0x007F;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    QTest::newRow("undefined 0x81") << 0x81 << 0x0081;
    QTest::newRow("low quote") << 0x82 << 0x201A;
    QTest::newRow("undefined 0x8D") << 0x8D << 0x008D;
    QTest::newRow("undefined 0x8F") << 0x8F << 0x008F;
    QTest::newRow("undefined 0x90") << 0x90 << 0x0090;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("undefined 0x9D") << 0x9D << 0x009D;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("no-break space") << 0xA0 << 0x00A0;
    QTest::newRow("y diaeresis") << 0xFF << 0x00FF;
}

void tst_Windows1252::characters()
{
    QFETCH(int, byte);
    QFETCH(int, character);

    const QByteArray utf8 = decoded(QByteArray(1, char(byte)));
    QCOMPARE(QString::fromUtf8(utf8), QString(QChar(character)));
    QByteArray back;
    QCOMPARE(Windows1252::encodeUtf8(utf8, back), -1);
    QCOMPARE(back, QByteArray(1, char(byte)));
}

void tst_Windows1252::decodingAppends()
{
    QByteArray utf8("kept ");
    // appendDecoded adds to the end of the buffer and keeps what was already there.
    Windows1252::appendDecoded("\x80 1", utf8);
    QCOMPARE(utf8, "kept \xE2\x82\xAC 1");
}

void tst_Windows1252::unstorable_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<int>("offset");

    // The offset is the byte position in the UTF-8 of the first character that cannot be stored:
    // the euro and the space take 4 bytes, so the hiragana is at 4.
    QTest::newRow("hiragana after a euro sign") << QByteArray("\xE2\x82\xAC \xE3\x81\x82") << 4;
    QTest::newRow("emoji") << QByteArray("ab\xF0\x9F\x98\x80") << 2;
    // U+0080 has no byte, because byte 0x80 reads as the euro sign.
    QTest::newRow("C1 control without a byte") << QByteArray("\r\n\xC2\x80") << 2;
    // A lead byte with nothing after it is refused at its own position.
    QTest::newRow("broken sequence") << QByteArray("ok\xC3") << 2;
    QTest::newRow("stray continuation byte") << QByteArray("\x80") << 0;
    // The plain text is exactly 8 bytes here and 16 in the next row, so an unstorable character
    // right after a whole group of eight is still found at its exact offset.
    QTest::newRow("after eight plain bytes") << QByteArray("_L 0x1 0\xE3\x81\x82") << 8;
    QTest::newRow("after sixteen plain bytes") << QByteArray("_L 0x2012F3A8 0x\xE3\x81\x82") << 16;
}

void tst_Windows1252::unstorable()
{
    QFETCH(QByteArray, utf8);
    QFETCH(int, offset);

    QByteArray bytes;
    QCOMPARE(Windows1252::encodeUtf8(utf8, bytes), offset);
    // On failure the output stays empty; no part of the text is kept.
    QVERIFY(bytes.isEmpty());
    // Measuring without encoding finds the same character.
    qsizetype found = -1;
    // encodedLength returns -1 when the text cannot be stored and reports the offset through the
    // pointer.
    QCOMPARE(Windows1252::encodedLength(utf8, &found), -1);
    QCOMPARE(found, offset);
}

// The length a text takes in the code page, measured, is the length of its encoding.
void tst_Windows1252::encodedLength_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("empty") << QByteArray();
    // 26 bytes, not a multiple of eight, so a shorter group is left over at the end.
    QTest::newRow("plain, not a multiple of eight") << QByteArray("_L 0x2012F3A8 0x000003E7\r\n");
    QTest::newRow("code page letters among plain ones") << QByteArray("caf\xC3\xA9 \xE2\x82\xAC 12345678 \xC2\xA0x");
    // Seven plain bytes, then a two-byte letter whose first byte is the eighth.
    QTest::newRow("a letter at the end of eight") << QByteArray("1234567\xC3\xA9");
}

void tst_Windows1252::encodedLength()
{
    QFETCH(QByteArray, utf8);

    QByteArray bytes;
    QCOMPARE(Windows1252::encodeUtf8(utf8, bytes), -1);
    qsizetype unstorable = -1;
    // The measured length equals the encoded byte count, and unstorable stays -1 when every
    // character fits.
    QCOMPARE(Windows1252::encodedLength(utf8, &unstorable), bytes.size());
    QCOMPARE(unstorable, -1);
}

QTEST_APPLESS_MAIN(tst_Windows1252)
#include "tst_windows1252.moc"
