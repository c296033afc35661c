// Empties or prints the Windows clipboard, for the tests that run the program under Wine: Wine
// hands the clipboard's text to X with each CR LF made an LF, so the panes' exact text is read
// here, on the Windows side.
//   clipboard empty   empties it
//   clipboard print   writes its Unicode text as UTF-8, byte for byte; status 1 when it has none
// Status 3: another program holds the clipboard at the moment.

#include "utf8.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>

namespace {

int print()
{
    const HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const auto *text = data ? static_cast<const wchar_t *>(GlobalLock(data)) : nullptr;
    if (!text)
        return 1;
    const std::string utf8 = toUtf8(text);
    GlobalUnlock(data);
    // Byte for byte: no LF made a CR LF on the way out.
    _setmode(_fileno(stdout), _O_BINARY);
    return std::fwrite(utf8.data(), 1, utf8.size(), stdout) == utf8.size() ? 0 : 4;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool empty = argc == 2 && std::strcmp(argv[1], "empty") == 0;
    if (!empty && !(argc == 2 && std::strcmp(argv[1], "print") == 0)) {
        std::fputs("usage: clipboard empty|print\n", stderr);
        return 2;
    }
    if (!OpenClipboard(nullptr))
        return 3;
    const int status = empty ? (EmptyClipboard() ? 0 : 3) : print();
    CloseClipboard();
    return status;
}
