#pragma once

#include <QLineEdit>

// A single-line text box whose click runs a command, as the code source window's link box
// does. The keyboard presses it too: Return always, and Space while the box still shows its
// first text (afterwards Space types a blank); a screen reader is offered the press action.
class TextBox : public QLineEdit
{
    Q_OBJECT

public:
    TextBox(const QString &text, QWidget *parent);

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_firstText;
    bool m_mouseDown = false;
};
