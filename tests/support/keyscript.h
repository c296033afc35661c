#pragma once

#include <QApplication>
#include <QKeySequence>
#include <QList>
#include <QtTest>

#include <optional>

// Keys as a user types them, written as a line: key names as QKeySequence reads them
// ("Ctrl+Shift+Left", "Backspace", "Shift+Ins"), a name followed by *N for N presses, and text
// between single quotes typed one character at a time.
namespace KeyScript {

struct Step
{
    QKeyCombination key;
    QString typed; // when not empty, typed instead of key
};

// The steps of script, or nothing when a name is unknown; error says which.
inline std::optional<QList<Step>> parse(const QString &script, QString *error)
{
    QList<Step> steps;
    qsizetype i = 0;
    while (i < script.size()) {
        if (script.at(i).isSpace()) {
            ++i;
        } else if (script.at(i) == u'\'') {
            const qsizetype end = script.indexOf(u'\'', i + 1);
            if (end < 0) {
                *error = QStringLiteral("unclosed quote in: %1").arg(script);
                return std::nullopt;
            }
            steps.append(Step{QKeyCombination(), script.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else {
            qsizetype end = i;
            while (end < script.size() && !script.at(end).isSpace())
                ++end;
            QString name = script.mid(i, end - i);
            i = end;
            int times = 1;
            if (const qsizetype star = name.lastIndexOf(u'*'); star > 0) {
                bool ok = false;
                times = name.mid(star + 1).toInt(&ok);
                if (!ok || times < 1) {
                    *error = QStringLiteral("bad count in: %1").arg(name);
                    return std::nullopt;
                }
                name.truncate(star);
            }
            const QKeySequence sequence = QKeySequence::fromString(name, QKeySequence::PortableText);
            if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
                *error = QStringLiteral("unknown key: %1").arg(name);
                return std::nullopt;
            }
            for (int n = 0; n < times; ++n)
                steps.append(Step{sequence[0], {}});
        }
    }
    return steps;
}

// Types one character as a keyboard does: the letter's key with its text.
inline void type(QWidget *widget, char32_t character)
{
    const QString text = QString::fromUcs4(&character, 1);
    if (character > 0x20 && character < 0x7F) {
        QTest::keyClick(widget, char(character));
        return;
    }
    // Qt names the keys of Latin-1 letters by their capitals; others come as text alone.
    const Qt::Key key = character == u' '        ? Qt::Key_Space
                        : character < 0x100      ? Qt::Key(QChar::toUpper(character))
                                                 : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, widget, key, text, Qt::NoModifier);
}

// Sends each step to whichever widget has the focus at the time, starting with first.
inline void play(const QList<Step> &steps, QWidget *first)
{
    for (const Step &step : steps) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : first;
        if (step.typed.isEmpty()) {
            QTest::keyClick(target, step.key.key(), step.key.keyboardModifiers());
            continue;
        }
        for (const char32_t character : step.typed.toUcs4())
            type(QApplication::focusWidget() ? QApplication::focusWidget() : first, character);
    }
}

} // namespace KeyScript
