#pragma once

class MsgBox;

// The messages that every window's About menu and the main window's picture show.
void ShowVersion(MsgBox &boxes);
void ShowCredits(MsgBox &boxes);
void ShowThankYou(MsgBox &boxes);
