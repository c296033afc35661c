// Prints the windows' definitions as shell variables for the end-to-end scripts:
//   <window>_caption="..."  <window>_client_height=twips  <window>_<control>="left top width height"

#include "codesource/codesourcedefinition.h"
#include "help/helpdefinition.h"
#include "mainwindow/mainwindowdefinition.h"

#include <cstdio>

namespace {

void print(const WindowDefinition &window)
{
    std::printf("%s_caption='%s'\n", window.name, window.caption);
    std::printf("%s_client_height=%d\n", window.name, window.clientHeight);
    for (const ControlDefinition &control : window.controls) {
        std::printf("%s_%s='%d %d %d %d'\n", window.name, control.name, control.place.left, control.place.top,
                    control.place.width, control.place.height);
    }
}

} // namespace

int main()
{
    print(mainWindowDefinition);
    print(codeSourceDefinition);
    print(helpDefinition);
    return 0;
}
