// A pane's document under edits the input chooses, on character boundaries with valid UTF-8:
// replacements of every kind (some repeated into texts of many kilobytes, past the UTF-16
// offsets' marks), ends of runs, undo, redo and whole new texts. After each step the UTF-16
// offsets of positions the input picks, both ways, and the unwanted-blanks marks of the lines
// from one it picks on (the hiding characters' from Qt's categories), equal those counted from
// scratch, and a move by a character from each
// picked position lands on another character's start.
#include "document/panedocument.h"
#include "cheatlist/unwantedblanks.h"
#include "support/fuzzcheck.h"

#include <QStringDecoder>

#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

namespace {

// Bytes as valid UTF-8: each broken sequence becomes U+FFFD.
QByteArray validUtf8(const std::string &bytes)
{
    return QString::fromUtf8(QByteArrayView(bytes.data(), qsizetype(bytes.size()))).toUtf8();
}

// The first character boundary at or after position.
qsizetype boundaryFrom(const QByteArray &bytes, qsizetype position)
{
    while (position < bytes.size() && (static_cast<unsigned char>(bytes[position]) & 0xC0) == 0x80)
        ++position;
    return position;
}

// Each byte position's offset in UTF-16 units, -1 inside a character; from Qt's own decoder, with
// an initial byte order mark kept as the character it is in a pane.
std::vector<qsizetype> utf16OffsetsOf(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(bytes);
    FUZZ_CHECK(!decoder.hasError());
    std::vector<qsizetype> offsets(size_t(bytes.size() + 1), -1);
    qsizetype position = 0;
    for (qsizetype unit = 0; unit < text.size();) {
        offsets[size_t(position)] = unit;
        const char32_t codePoint = QChar::isHighSurrogate(text[unit].unicode()) && unit + 1 < text.size()
                                       ? QChar::surrogateToUcs4(text[unit], text[unit + 1])
                                       : text[unit].unicode();
        unit += codePoint >= 0x10000 ? 2 : 1;
        position += codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
    }
    FUZZ_CHECK(position == bytes.size());
    offsets[size_t(position)] = text.size();
    return offsets;
}

bool isBlank(char byte)
{
    return byte == ' ' || byte == '\t';
}

// The mark of a character beyond ASCII, from its category as Qt decodes it: a ring on a space
// other than U+0020, a box on a format character or a line or paragraph separator.
PaneMarks::Mark hidingMark(const QByteArray &bytes, qsizetype position)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString character = decoder.decode(bytes.mid(position, boundaryFrom(bytes, position + 1) - position));
    switch (QChar::category(character.toUcs4().value(0))) {
    case QChar::Separator_Space:
        return PaneMarks::Mark::Ring;
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return PaneMarks::Mark::Box;
    default:
        return PaneMarks::Mark::None;
    }
}

void checkBlanks(const PaneText &text, const QByteArray &bytes, qsizetype firstLine)
{
    UnwantedBlanks blanks(text);
    for (qsizetype line = firstLine; line < text.lineCount(); ++line) {
        const qsizetype start = text.lineStart(line);
        qsizetype end = line + 1 < text.lineCount() ? text.lineStart(line + 1) : bytes.size();
        while (end > start && (bytes[end - 1] == '\r' || bytes[end - 1] == '\n'))
            --end;
        qsizetype firstOther = start;
        while (firstOther < end && isBlank(bytes[firstOther]))
            ++firstOther;
        qsizetype lastOtherEnd = end;
        while (lastOtherEnd > firstOther && isBlank(bytes[lastOtherEnd - 1]))
            --lastOtherEnd;
        // The pane asks about the characters' starts.
        for (qsizetype position = start; position < end; position = boundaryFrom(bytes, position + 1)) {
            using Mark = PaneMarks::Mark;
            Mark expected = Mark::None;
            if (isBlank(bytes[position]) && (position < firstOther || position >= lastOtherEnd))
                expected = bytes[position] == ' ' ? Mark::Dot : Mark::Arrow;
            else if (static_cast<unsigned char>(bytes[position]) >= 0x80)
                expected = hidingMark(bytes, position);
            FUZZ_CHECK(blanks.markAt(line, position) == expected);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    PaneDocument document;
    while (input.remaining_bytes() > 0) {
        const QByteArray before = document.text().mid(0, document.size());
        switch (input.ConsumeIntegralInRange(0, 6)) {
        case 0:
        case 1:
        case 2: {
            const qsizetype from = boundaryFrom(before, input.ConsumeIntegralInRange<qsizetype>(0, before.size()));
            const qsizetype to = boundaryFrom(before, input.ConsumeIntegralInRange<qsizetype>(from, before.size()));
            const auto kind = PaneDocument::Kind(input.ConsumeIntegralInRange(0, int(PaneDocument::Kind::Other)));
            const QByteArray inserted = validUtf8(input.ConsumeRandomLengthString(8));
            document.replace(from, to - from, inserted.repeated(input.ConsumeBool() ? 1 : input.ConsumeIntegralInRange(1, 2000)),
                             kind);
            break;
        }
        case 3:
            document.endRun();
            break;
        case 4:
            document.undo();
            break;
        case 5:
            document.redo();
            break;
        case 6:
            document.assign(validUtf8(input.ConsumeRandomLengthString(32)));
            break;
        }
        const QByteArray bytes = document.text().mid(0, document.size());
        const std::vector<qsizetype> offsets = utf16OffsetsOf(bytes);
        FUZZ_CHECK(document.utf16Size() == offsets.back());
        for (int k = 0; k < 4; ++k) {
            const qsizetype position = boundaryFrom(bytes, input.ConsumeIntegralInRange<qsizetype>(0, bytes.size()));
            const qsizetype offset = offsets[size_t(position)];
            FUZZ_CHECK(document.utf16Offset(position) == offset);
            FUZZ_CHECK(document.positionOfUtf16(offset) == position);
            // Moves by a character go one way and land on a character's start.
            const qsizetype next = document.nextCharacter(position);
            FUZZ_CHECK(position == bytes.size() ? next == position : next > position);
            FUZZ_CHECK(offsets[size_t(next)] >= 0);
            const qsizetype previous = document.previousCharacter(position);
            FUZZ_CHECK(position == 0 ? previous == 0 : previous < position);
            FUZZ_CHECK(offsets[size_t(previous)] >= 0);
        }
        // The marks of a few lines near the end, where the blanks after the last line are.
        const qsizetype lines = document.text().lineCount();
        checkBlanks(document.text(), bytes, std::max<qsizetype>(lines - 1 - input.ConsumeIntegralInRange(0, 8), 0));
    }
    return 0;
}
