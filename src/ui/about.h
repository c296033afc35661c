#pragma once

class MessageBoxes;
class QWidget;

// The messages that every window's About menu and the main window's picture show, over owner.
void showVersion(MessageBoxes &boxes, QWidget *owner);
void showCredits(MessageBoxes &boxes, QWidget *owner);
void showThankYou(MessageBoxes &boxes, QWidget *owner);
