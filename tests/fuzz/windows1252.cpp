// Windows-1252 on any bytes: decoding then encoding gives them back unchanged, and every decoded
// text can be stored. Any bytes read as UTF-8: encoding and measuring agree on whether they can
// be stored, where they cannot, and how long the result is.
#include "store/windows1252.h"
#include "support/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));

    QByteArray utf8("kept");
    Windows1252::appendDecoded(input, utf8);
    FUZZ_CHECK(utf8.startsWith("kept"));
    const QByteArrayView decoded = QByteArrayView(utf8).sliced(4);
    QByteArray bytes;
    FUZZ_CHECK(Windows1252::encodeUtf8(decoded, bytes) == -1);
    FUZZ_CHECK(bytes == input);
    qsizetype unstorable = -2;
    FUZZ_CHECK(Windows1252::encodedLength(decoded, &unstorable) == input.size());

    QByteArray encoded;
    const qsizetype failedAt = Windows1252::encodeUtf8(input, encoded);
    unstorable = -2;
    const qsizetype length = Windows1252::encodedLength(input, &unstorable);
    if (failedAt == -1) {
        FUZZ_CHECK(length == encoded.size());
    } else {
        FUZZ_CHECK(failedAt >= 0 && failedAt < input.size());
        FUZZ_CHECK(length == -1 && unstorable == failedAt);
    }
    return 0;
}
