// Prints the texts a Windows program's window shows, for the tests under Wine, whose windows'
// controls X does not see: the window's title, then each control's text, one a line, as UTF-8.
//   window-texts TITLE
// Status 1: no top-level window has that title.

#include "utf8.h"

#include <cstdio>
#include <string>

namespace {

std::wstring textOf(HWND window)
{
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), int(text.size())));
    return text;
}

BOOL CALLBACK printText(HWND control, LPARAM)
{
    std::printf("%s\n", toUtf8(textOf(control).c_str()).c_str());
    return TRUE;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: window-texts TITLE\n", stderr);
        return 2;
    }
    // The title in the system's code page, as the tests' titles are plain ASCII.
    const HWND window = FindWindowA(nullptr, argv[1]);
    if (!window)
        return 1;
    std::printf("%s\n", toUtf8(textOf(window).c_str()).c_str());
    EnumChildWindows(window, printText, 0);
    return 0;
}
