#pragma once

#include "view/textpane.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

// A pane and Qt's own QPlainTextEdit in one shown window, the same size and font, each after a
// line edit from which the focus reaches it by Tab, as a user's does. Lines up to a hundred
// characters fit in either without wrapping, so that a line is one row in both; a box of the
// default height shows six rows.
struct PaneBesidePlainTextEdit
{
    QWidget window;
    QLineEdit *beforePane = new QLineEdit(&window);
    TextPane *pane = new TextPane(&window);
    QLineEdit *beforePlain = new QLineEdit(&window);
    QPlainTextEdit *plain = new QPlainTextEdit(&window);

    explicit PaneBesidePlainTextEdit(int boxHeight = 120)
    {
        beforePane->setObjectName(QStringLiteral("beforePane"));
        pane->setObjectName(QStringLiteral("pane"));
        beforePlain->setObjectName(QStringLiteral("beforePlain"));
        plain->setObjectName(QStringLiteral("plain"));
        QFont font(QStringLiteral("monospace"));
        font.setStyleHint(QFont::TypeWriter);
        // Placed by hand: a layout would give the window size limits, which not every platform
        // plugin takes.
        int y = 0;
        for (QWidget *widget : std::initializer_list<QWidget *>{beforePane, pane, beforePlain, plain}) {
            widget->move(0, y);
            if (auto *box = qobject_cast<QAbstractScrollArea *>(widget)) {
                box->setFont(font);
                box->resize(1000, boxHeight);
            }
            // Tab stops every eight blanks, and rows as wide, as the pane has them: its scroll bar
            // always shown, its text two pixels in from each side.
            if (widget == plain) {
                plain->setTabStopDistance(8 * QFontMetricsF(plain->font()).horizontalAdvance(u' '));
                plain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                plain->document()->setDocumentMargin(2);
            }
            y += widget->height() + 4;
        }
        window.resize(1000, y);
        QWidget::setTabOrder(beforePane, pane);
        QWidget::setTabOrder(pane, beforePlain);
        QWidget::setTabOrder(beforePlain, plain);
        window.show();
        // Asked of the window system, so that a real X server gives the focus too.
        if (QTest::qWaitForWindowExposed(&window))
            window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("window not active");
    }

    // Gives box the focus by Tab from the line edit before it; false when it did not arrive.
    bool tabInto(QWidget *box)
    {
        QLineEdit *before = box == pane ? beforePane : beforePlain;
        before->setFocus(Qt::OtherFocusReason);
        if (!before->hasFocus())
            return false;
        QTest::keyClick(before, Qt::Key_Tab);
        return box->hasFocus();
    }
};
