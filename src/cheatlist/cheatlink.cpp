/*
 * Returns the cheat-code link fixed at build time by TRICKPACK_CHEAT_CODE_LINK.
 */
#include "cheatlink.h"

#include "version.h"

QString cheatCodeLink()
{
    return QStringLiteral(TRICKPACK_CHEAT_CODE_LINK);
}
