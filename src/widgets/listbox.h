#pragma once

#include <QListWidget>

// A list box that shows when it holds the keyboard focus with no current item, the empty list
// among them: Qt marks the focus on the current item alone, so Tab could stop on such a list
// with nothing to see. It draws the style's focus rectangle inside its frame then; a list with a
// current item is drawn as Qt draws it.
class ListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
