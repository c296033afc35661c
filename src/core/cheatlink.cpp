#include "core/cheatlink.h"

QString CheatCodeLink()
{
    return QStringLiteral("http://" TRICKPACK_CODES_HOST "/codes.asp?c=US&cr=USD&cs=$&r=0&l=1&p=4");
}
