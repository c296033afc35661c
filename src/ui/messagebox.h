#pragma once

#include <QString>

class QWidget;

// Modal message boxes with one OK button. The program shows every message through this
// interface so that commands can be tested without a person to close the boxes.
class MessageBoxes
{
public:
    enum class Icon { Information, Critical };

    virtual ~MessageBoxes() = default;

    // Shows a box over owner, the window whose command shows it, and returns when the user has
    // closed it.
    virtual void show(QWidget *owner, Icon icon, const QString &title, const QString &text) = 0;
};

class QtMessageBoxes final : public MessageBoxes
{
public:
    void show(QWidget *owner, Icon icon, const QString &title, const QString &text) override;
};
