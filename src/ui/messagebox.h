#pragma once

#include <QString>

class QWidget;

// A modal message box with one OK button. The program shows every message through this
// interface so that commands can be tested without a person to close the boxes.
class MsgBox
{
public:
    enum class Icon { Information, Critical };

    virtual ~MsgBox() = default;

    // Returns when the user has closed the box.
    virtual void show(Icon icon, const QString &title, const QString &text) = 0;
};

class QtMsgBox final : public MsgBox
{
public:
    void show(Icon icon, const QString &title, const QString &text) override;
};
