#pragma once

// Builds a window from its definition: places and sizes in twips are converted here once.

#include "windowdefinition.h"

#include <QFont>
#include <QRect>

class QMainWindow;
class QWidget;

constexpr QRect toPixels(Twips twips)
{
    return {twips.left / TwipsPerPixel, twips.top / TwipsPerPixel, twips.width / TwipsPerPixel,
            twips.height / TwipsPerPixel};
}

// MS Sans Serif 8.25 pt as an outline face, or a plain sans-serif face of the same size where
// it is missing.
QFont standardFont();
// The headings: MS Sans Serif 9.75 pt bold, with the same fallback.
QFont headingFont();

// Gives the window its name, caption, icon, fixed client area, controls, tab order and menus.
void buildWindow(QMainWindow *window, const WindowDefinition &definition);
