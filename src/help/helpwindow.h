#pragma once

#include "ui/programwindow.h"

class QLabel;
class QPlainTextEdit;

// The help window: canned answers to six common questions, chosen with option buttons.
class HelpWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit HelpWindow(MessageBoxes &boxes);

private:
    void showTopic(const QString &heading, const QString &answer);
    void clearAnswer();
    void showFurtherHelp();

    QLabel *m_heading = nullptr;
    QPlainTextEdit *m_answer = nullptr;
};
