#pragma once

// Times the text-interface calls Orca's flat review makes for the lines on screen, on the same
// 100,000-line text in the pane and in Qt's QPlainTextEdit, in this process, and prints both.
void printFlatReview();
