// The store's append on a file layer held in memory, whose calls fail, and whose writes land in
// short pieces, where the input says. Whatever fails, the file afterwards holds its old bytes or
// its old bytes and the whole text (a missing file stays missing or holds the whole text), the
// whole text when the append reports success; only a failed undo may leave part of it, and then
// the report says so.
#include "store/platformfiles.h"
#include "store/textfilestore.h"
#include "store/windows1252.h"
#include "support/fuzzcheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cerrno>

namespace {

class FuzzedFiles : public PlatformFiles
{
public:
    explicit FuzzedFiles(FuzzedDataProvider &input) : m_input(input) {}

    bool exists = false;
    QByteArray bytes;
    bool undoFailed = false;

    Kind kindOf(const QString &) override { return exists ? Kind::Regular : Kind::Missing; }
    int openToAppend(const QString &, Handle &file, bool &created) override
    {
        if (const int error = fails())
            return error;
        created = !exists;
        exists = true;
        file = 1;
        return 0;
    }
    int status(Handle, Kind &kind, qint64 &size) override
    {
        if (const int error = fails())
            return error;
        kind = Kind::Regular;
        size = bytes.size();
        return 0;
    }
    int write(Handle, const char *data, qint64 count, qint64 &done) override
    {
        done = 0;
        if (const int error = fails())
            return error;
        // As the system may, fewer bytes than asked.
        done = m_input.ConsumeBool() ? m_input.ConsumeIntegralInRange<qint64>(count > 0 ? 1 : 0, count) : count;
        bytes.append(data, qsizetype(done));
        return 0;
    }
    int flush(Handle, const QString &, bool) override { return fails(); }
    int truncate(Handle, qint64 size) override
    {
        if (const int error = fails()) {
            undoFailed = true;
            return error;
        }
        bytes.truncate(qsizetype(size));
        return 0;
    }
    int close(Handle) override { return fails(); }
    int removeCreated(Handle, const QString &) override
    {
        if (const int error = fails()) {
            undoFailed = true;
            return error;
        }
        exists = false;
        bytes.clear();
        return 0;
    }

private:
    // A call fails where the input says so, with one of the errors a disk gives.
    int fails() { return m_input.ConsumeIntegralInRange(0, 5) == 0 ? (m_input.ConsumeBool() ? EIO : ENOSPC) : 0; }

    FuzzedDataProvider &m_input;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    FuzzedFiles files(input);
    files.exists = input.ConsumeBool();
    if (files.exists) {
        const std::string old = input.ConsumeRandomLengthString(32);
        files.bytes = QByteArray(old.data(), qsizetype(old.size()));
    }
    const std::string raw = input.ConsumeRandomLengthString(64);
    // Mostly text the code page can hold; now and then any UTF-8, which it may not.
    QByteArray text;
    if (input.ConsumeBool())
        text = QString::fromUtf8(QByteArrayView(raw.data(), qsizetype(raw.size()))).toUtf8();
    else
        Windows1252::appendDecoded(QByteArrayView(raw.data(), qsizetype(raw.size())), text);
    const bool existed = files.exists;
    const QByteArray old = files.bytes;
    QByteArray whole;
    const bool storable = Windows1252::encodeUtf8(text, whole) == -1;
    whole = old + whole + "\r\n";

    const TextFileStore::WriteResult result = TextFileStore(files).append(text, QStringLiteral("/fuzzed/file.txt"));

    const bool keptOld = files.exists == existed && files.bytes == old;
    const bool holdsWhole = storable && files.exists && files.bytes == whole;
    if (result.outcome == TextFileStore::Outcome::Done)
        FUZZ_CHECK(holdsWhole);
    else if (files.undoFailed)
        FUZZ_CHECK(result.error.description.contains(QStringLiteral("Putting the file back failed")));
    else
        FUZZ_CHECK(keptOld || holdsWhole);
    FUZZ_CHECK(!result.error.description.contains(QStringLiteral("Another program")));
    return 0;
}
