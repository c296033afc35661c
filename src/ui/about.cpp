#include "about.h"

#include "version.h"
#include "messagebox.h"

// The version comes from the build; the credits and the thank-you are fixed wording.

void showVersion(MessageBoxes &boxes, QWidget *owner)
{
    boxes.show(owner, MessageBoxes::Icon::Information, "Trickpack", "Version " TRICKPACK_SHORT_VERSION);
}

void showCredits(MessageBoxes &boxes, QWidget *owner)
{
    boxes.show(owner, MessageBoxes::Icon::Information, "Trickpack", "By - Morvane");
    boxes.show(owner, MessageBoxes::Icon::Information, "Trickpack", "Special thanks to - Ostrel");
}

void showThankYou(MessageBoxes &boxes, QWidget *owner)
{
    boxes.show(owner, MessageBoxes::Icon::Information, "TrickPack", "Thank you for downloading Trickpack Maker");
}
