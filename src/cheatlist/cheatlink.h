#pragma once

#include <QString>

// The address of the cheat-code web page, shown by the code source and the help windows for
// the user to copy. It is a build setting (TRICKPACK_CODES_HOST).
QString cheatCodeLink();
