#pragma once

#include <QString>

class QMainWindow;
class Shell;

// The menu bar of the code source and help windows: File > Exit, Tools > Get Codes,
// Help > General and About > Version, Credits. Only the Get Codes caption differs.
void AddSecondaryMenus(QMainWindow *window, Shell &shell, const QString &getCodesCaption);
