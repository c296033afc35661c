// The UTF-8 reader on any bytes: it reads only the bytes it is told are there, each sequence takes
// one to four of them, and on valid UTF-8 it finds the code points (and UTF-16 units) Qt finds.
#include "text/utf8.h"
#include "support/fuzzcheck.h"

#include <QList>
#include <QString>
#include <QStringDecoder>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    QList<uint> codePoints;
    qsizetype units = 0;
    for (qsizetype position = 0; position < input.size();) {
        const qsizetype available = input.size() - position;
        qsizetype length = 0;
        const char32_t codePoint = Utf8::decode(
            [&](qsizetype k) {
                FUZZ_CHECK(k >= 0 && k < available);
                return input.at(position + k);
            },
            available, &length);
        FUZZ_CHECK(length >= 1 && length <= 4 && length <= available);
        codePoints.append(codePoint);
        units += Utf8::utf16Units(input.at(position));
        position += length;
    }

    // Valid as Qt's decoder sees it. An initial byte order mark is a character to the reader, as
    // anywhere else; QString::fromUtf8 drops it, so Qt's decoder is asked to keep it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString qt = decoder.decode(input);
    if (decoder.hasError())
        return 0;
    FUZZ_CHECK(codePoints == qt.toUcs4());
    FUZZ_CHECK(units == qt.size());
    return 0;
}
