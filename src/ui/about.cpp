#include "about.h"

#include "ui/messagebox.h"

void ShowVersion(MsgBox &boxes)
{
    boxes.show(MsgBox::Icon::Information, "Trickpack", "Version 1.0");
}

void ShowCredits(MsgBox &boxes)
{
    boxes.show(MsgBox::Icon::Information, "Trickpack", "By - Morvane");
    boxes.show(MsgBox::Icon::Information, "Trickpack", "Special thanks to - Ostrel");
}

void ShowThankYou(MsgBox &boxes)
{
    boxes.show(MsgBox::Icon::Information, "TrickPack", "Thank you for downloading Trickpack Maker");
}
