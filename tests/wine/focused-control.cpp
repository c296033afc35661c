// Tells which window holds the keyboard focus, for the end-to-end scripts under Wine, which see
// only top-level windows: for each line it reads, one line about the focus of the foreground
// window's thread, where keys go,
//   CLASS:ID       a control of a native dialog (the file dialogs' name field), by its window
//                  class and control id
//   window:TITLE   a top-level window, as Qt's are: their controls are no windows of their own
// or an empty line when no window holds it. It keeps running between questions: a start of a
// Windows program under Wine costs more than the scripts can spend on every key.

#include "utf8.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>

namespace {

std::string focusedControl()
{
    const HWND foreground = GetForegroundWindow();
    if (!foreground)
        return {};
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &info) || !info.hwndFocus)
        return {};
    const HWND focus = info.hwndFocus;
    if (!(GetWindowLongPtrW(focus, GWL_STYLE) & WS_CHILD)) {
        std::wstring title(GetWindowTextLengthW(focus) + 1, L'\0');
        title.resize(GetWindowTextW(focus, title.data(), int(title.size())));
        return "window:" + toUtf8(title.c_str());
    }
    wchar_t className[256];
    if (!GetClassNameW(focus, className, 256))
        return {};
    return toUtf8(className) + ":" + std::to_string(GetDlgCtrlID(focus));
}

} // namespace

int main()
{
    // LF alone at each line's end, as the shell reads the answers.
    _setmode(_fileno(stdout), _O_BINARY);
    char question[64];
    while (std::fgets(question, sizeof question, stdin)) {
        std::printf("%s\n", focusedControl().c_str());
        std::fflush(stdout);
    }
    return 0;
}
