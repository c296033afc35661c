#pragma once

#include <QRadioButton>

// An option button with a place of its own in the tab order: Qt's exclusive groups take a
// single tab stop, so exclusivity comes from groupOptions instead of auto-exclusivity. The whole
// of its area selects it, and a second click leaves it selected.
class OptionButton : public QRadioButton
{
    Q_OBJECT

public:
    OptionButton(const QString &caption, QWidget *parent);

protected:
    bool hitButton(const QPoint &pos) const override;
    void nextCheckState() override;
    // The arrow keys choose the previous or next option of the group, as classic option
    // buttons do; Tab still follows the window's tab order.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<OptionButton *> groupInTabOrder() const;
};

// Makes options exclusive: choosing one clears the others. A window has one group.
void groupOptions(const QList<OptionButton *> &options);
