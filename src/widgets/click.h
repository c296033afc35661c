#pragma once

#include <functional>

class QWidget;

// Calls handler whenever the left mouse button is pressed and released over widget: the click
// of a picture or a text box, which Qt only offers for buttons.
void onClick(QWidget *widget, std::function<void()> handler);
