// Two pane texts under edits the input chooses: replacements at any byte, whole new texts, a
// text's sharedBytes() handed to the other to take over, whole() and mid(). After each step
// each text equals a plain byte array edited alike, its line index equals one counted from
// scratch, and every array sharedBytes() handed out still holds what it held then.
#include "document/panetext.h"
#include "support/fuzzcheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <vector>

namespace {

// CR LF, lone LF and lone CR each end a line.
std::vector<qsizetype> lineStartsOf(const QByteArray &bytes)
{
    std::vector<qsizetype> starts{0};
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const bool crBeforeLf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
        if ((bytes[i] == '\n' || bytes[i] == '\r') && !crBeforeLf)
            starts.push_back(i + 1);
    }
    return starts;
}

void check(const PaneText &text, const QByteArray &model)
{
    FUZZ_CHECK(text.size() == model.size());
    FUZZ_CHECK(text.mid(0, text.size()) == model);
    for (qsizetype i = 0; i < model.size(); ++i)
        FUZZ_CHECK(text.at(i) == model[i]);
    const std::vector<qsizetype> starts = lineStartsOf(model);
    FUZZ_CHECK(text.lineCount() == qsizetype(starts.size()));
    for (qsizetype line = 0; line < text.lineCount(); ++line)
        FUZZ_CHECK(text.lineStart(line) == starts[size_t(line)]);
    for (qsizetype position = 0; position <= model.size(); ++position) {
        const auto after = std::upper_bound(starts.begin(), starts.end(), position);
        FUZZ_CHECK(text.lineOf(position) == qsizetype(after - starts.begin()) - 1);
    }
}

struct Handed
{
    QByteArray bytes;
    QByteArray copy;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    PaneText texts[2];
    QByteArray models[2];
    std::vector<Handed> handed;
    while (input.remaining_bytes() > 0) {
        const int which = input.ConsumeBool() ? 1 : 0;
        PaneText &text = texts[which];
        QByteArray &model = models[which];
        switch (input.ConsumeIntegralInRange(0, 5)) {
        case 0:
        case 1: {
            const auto from = input.ConsumeIntegralInRange<qsizetype>(0, model.size());
            const auto length = input.ConsumeIntegralInRange<qsizetype>(0, model.size() - from);
            const std::string inserted = input.ConsumeRandomLengthString(8);
            text.replace(from, length, QByteArrayView(inserted.data(), qsizetype(inserted.size())));
            model.replace(from, length, QByteArray(inserted.data(), qsizetype(inserted.size())));
            break;
        }
        case 2: {
            const std::string bytes = input.ConsumeRandomLengthString(32);
            model = QByteArray(bytes.data(), qsizetype(bytes.size()));
            text.assign(model);
            break;
        }
        case 3: {
            // Handed to the other text, which takes it over, or shares it with its line index,
            // and edits on.
            const QByteArray shared = text.sharedBytes();
            FUZZ_CHECK(shared == model);
            handed.push_back({shared, QByteArray(shared.constData(), shared.size())});
            if (input.ConsumeBool())
                texts[1 - which].assign(shared);
            else
                texts[1 - which].share(text);
            models[1 - which] = QByteArray(shared.constData(), shared.size());
            break;
        }
        case 4:
            FUZZ_CHECK(text.whole() == model);
            break;
        case 5: {
            const auto from = input.ConsumeIntegralInRange<qsizetype>(0, model.size());
            const auto length = input.ConsumeIntegralInRange<qsizetype>(0, model.size() - from);
            FUZZ_CHECK(text.mid(from, length) == model.mid(from, length));
            break;
        }
        }
        check(texts[0], models[0]);
        check(texts[1], models[1]);
        for (const Handed &h : handed)
            FUZZ_CHECK(h.bytes == h.copy);
    }
    return 0;
}
