#include "flatreview.h"

#include "view/textpane.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextStream>
#include <QtTest/QTest>

#include <utility>

namespace {

constexpr int Lines = 100000;
// Each box reviews its view this many times, the figure being the mean.
constexpr int Reviews = 200;

QString numberedLines()
{
    QString text;
    for (int line = 0; line < Lines; ++line)
        text += QStringLiteral("_C0 Code number %1 of the list\n").arg(line, 6, 10, QLatin1Char('0'));
    return text;
}

// One review as Orca makes it: the offsets at the first character of the view's top and bottom
// rows, then each line between them, its text and the box of its first character. Qt's plain
// box finds no offset at a point (its layout cannot hit-test): there the same queries start at
// the caret's line and read as many lines as fit in the view. Returns the lines read.
int reviewOnce(QAccessibleTextInterface *text, const QRect &view, int rowsInView)
{
    int offset = text->offsetAtPoint(view.topLeft());
    int last = text->offsetAtPoint(view.bottomLeft());
    if (offset < 0 || last < 0) {
        offset = text->cursorPosition();
        last = text->characterCount();
    }
    int lines = 0;
    while (offset >= 0 && offset <= last && lines < rowsInView) {
        int start = -1, end = -1;
        text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        text->characterRect(start);
        ++lines;
        // Qt's box ends a line before its line break, where the next question would find the
        // same line again.
        offset = end > offset ? end : offset + 1;
    }
    return lines;
}

struct Review
{
    double ms;
    int lines;
};

// The box shown with the caret at a fraction of the text, reviewed over its visible area.
Review timeReviews(QWidget &box, double at)
{
    box.resize(640, 480);
    box.show();
    if (!QTest::qWaitForWindowExposed(&box))
        qFatal("the box was never shown");
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&box);
    QAccessibleTextInterface *text = accessible->textInterface();
    text->setCursorPosition(int(text->characterCount() * at));
    QCoreApplication::processEvents();
    // Inside the first character of the top row and of the bottom row, past the margins.
    const QRect view = accessible->rect().adjusted(8, 10, -24, -30);
    const int rowsInView = view.height() / box.fontMetrics().lineSpacing() + 1;
    Review review{0, reviewOnce(text, view, rowsInView)};
    QElapsedTimer timer;
    timer.start();
    for (int run = 0; run < Reviews; ++run)
        reviewOnce(text, view, rowsInView);
    review.ms = double(timer.nsecsElapsed()) / 1e6 / Reviews;
    return review;
}

} // namespace

void printFlatReview()
{
    const QString text = numberedLines();
    TextPane pane;
    pane.setPlainText(text);
    QPlainTextEdit plain;
    plain.setPlainText(text);
    QTextStream out(stdout);
    out << QStringLiteral("flat review of the rows on screen, %1 lines of text, ms a review (lines found):\n").arg(Lines);
    for (const auto &[where, at] : {std::pair{"at the start", 0.0}, std::pair{"in the middle", 0.5}}) {
        const Review paneReview = timeReviews(pane, at);
        const Review plainReview = timeReviews(plain, at);
        out << QStringLiteral("  %1: pane %2 ms (%3), QPlainTextEdit %4 ms (%5)\n")
                   .arg(where, -14)
                   .arg(paneReview.ms, 0, 'f', 3).arg(paneReview.lines)
                   .arg(plainReview.ms, 0, 'f', 3).arg(plainReview.lines);
    }
}
