// The editing commands of the main window, from their buttons and their File menu items, and
// the guided-mode list.

#include "support/appfixture.h"

#include <QListWidget>
#include <QRadioButton>

class tst_Editing : public QObject
{
    Q_OBJECT

private slots:
    void commands_data();
    void commands();
    void transferTwiceReplaces_data();
    void transferTwiceReplaces();
    void transferMovesEveryCharacter();
    void guidedModeAppends();
    void normalModeEmpties();
    void modesAreExclusive();
    void commandsLeaveTheList_data();
    void commandsLeaveTheList();
    void exitClosesTheWindow();
};

// Each row gives the command to trigger, both panes before it, and both panes after it. Every
// command is listed twice, once as a button and once as a File menu item, with the same
// expectations.
void tst_Editing::commands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("wipBefore");
    QTest::addColumn<QString>("finalBefore");
    QTest::addColumn<QString>("wipAfter");
    QTest::addColumn<QString>("finalAfter");

    const QString codes = "_S ULUS-10041\r\n_C0 Infinite Health\r\n_L 0x2012F3A8 0x000003E7";
    for (const char *name : {MainWindowNames::transferButton, MainWindowNames::transferItem}) {
        // Transfer replaces the final text with the WIP text plus "\r\n" and leaves the WIP
        // unchanged. For example, "a\r\n" becomes "a\r\n\r\n", and an empty WIP gives just "\r\n".
        QTest::addRow("%s replaces the final text", name) << name << codes << "old final" << codes << codes + "\r\n";
        QTest::addRow("%s of an empty WIP", name) << name << "" << "" << "" << "\r\n";
        QTest::addRow("%s keeps a closing line break", name) << name << "a\r\n" << "" << "a\r\n" << "a\r\n\r\n";
        QTest::addRow("%s keeps blanks", name) << name << "  a b  \t" << "" << "  a b  \t" << "  a b  \t\r\n";
    }
    // New empties both panes, while each reset empties only its own pane.
    for (const char *name : {MainWindowNames::newButton, MainWindowNames::newItem})
        QTest::addRow("%s", name) << name << codes << "unsaved" << "" << "";
    for (const char *name : {MainWindowNames::resetWipButton, MainWindowNames::resetWipItem})
        QTest::addRow("%s", name) << name << codes << "unsaved" << "" << "unsaved";
    for (const char *name : {MainWindowNames::resetFinalButton, MainWindowNames::resetFinalItem})
        QTest::addRow("%s", name) << name << codes << "unsaved" << codes << "";
}

void tst_Editing::commands()
{
    QFETCH(QString, command);
    QFETCH(QString, wipBefore);
    QFETCH(QString, finalBefore);
    QFETCH(QString, wipAfter);
    QFETCH(QString, finalAfter);

    // No init slot exists here, so every row builds its own fixture.
    AppFixture main;
    main.wip()->setPlainText(wipBefore);
    main.final()->setPlainText(finalBefore);
    main.trigger(command.toLatin1());
    QCOMPARE(main.wip()->toPlainText(), wipAfter);
    QCOMPARE(main.final()->toPlainText(), finalAfter);
    // None of these commands may show a message box, even with unsaved text in a pane.
    QVERIFY(main.boxes.shown.isEmpty());
}

void tst_Editing::transferTwiceReplaces_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("button") << MainWindowNames::transferButton;
    QTest::newRow("menu item") << MainWindowNames::transferItem;
}

// A second transfer of "abc" must leave "abc\r\n", not the first result with another copy
// appended.
void tst_Editing::transferTwiceReplaces()
{
    QFETCH(QString, command);

    AppFixture main;
    main.wip()->setPlainText("abc");
    main.trigger(command.toLatin1());
    main.trigger(command.toLatin1());
    QCOMPARE(main.final()->toPlainText(), "abc\r\n");
}

void tst_Editing::transferMovesEveryCharacter()
{
    // Lone CR, lone LF, NUL, control characters and the upper half of the code page.
    QString text = QStringLiteral("a\rb\nc") + QChar(0) + "d\x01\x1f\x7f" + QChar(0x20AC) + QChar(0x00A0)
                   + QChar(0x2028);
    // This adds all 128 code points from U+0080 through U+00FF after the control characters and
    // the other characters above.
    for (char16_t c = 0x80; c <= 0xFF; ++c)
        text += QChar(c);

    AppFixture main;
    main.wip()->setPlainText(text);
    main.trigger(MainWindowNames::transferButton);
    // The text must arrive unchanged with only the closing "\r\n" added, and no character may be
    // dropped or turned into a line break.
    QCOMPARE(main.wip()->toPlainText(), text);
    QCOMPARE(main.final()->toPlainText(), text + "\r\n");
}

void tst_Editing::guidedModeAppends()
{
    QStringList guide;
    for (const char *line : guideLines)
        guide << QString::fromUtf8(line);
    AppFixture main;
    auto *list = main.control<QListWidget>(MainWindowNames::guide);
    // The lambda reads the list again on each call, so each comparison sees its state at that
    // moment.
    const auto items = [list] {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    };

    QTest::mouseClick(main.control(MainWindowNames::guidedMode), Qt::LeftButton);
    QCOMPARE(items(), guide);
    QVERIFY(main.control<QRadioButton>(MainWindowNames::guidedMode)->isChecked());

    // A second click on the chosen option adds the lines again: the list is not emptied first.
    QTest::mouseClick(main.control(MainWindowNames::guidedMode), Qt::LeftButton);
    QCOMPARE(items(), guide + guide);

    // Choosing normal and then guided gives a single copy again, so the normal option empties the
    // list.
    QTest::mouseClick(main.control(MainWindowNames::normalMode), Qt::LeftButton);
    QTest::mouseClick(main.control(MainWindowNames::guidedMode), Qt::LeftButton);
    QCOMPARE(items(), guide);
    QVERIFY(main.boxes.shown.isEmpty());
}

// The list must be empty both right after the normal option is chosen and after a doubled guided
// list is left.
void tst_Editing::normalModeEmpties()
{
    AppFixture main;
    auto *list = main.control<QListWidget>(MainWindowNames::guide);
    QTest::mouseClick(main.control(MainWindowNames::normalMode), Qt::LeftButton);
    QCOMPARE(list->count(), 0);
    QVERIFY(main.control<QRadioButton>(MainWindowNames::normalMode)->isChecked());

    QTest::mouseClick(main.control(MainWindowNames::guidedMode), Qt::LeftButton);
    QTest::mouseClick(main.control(MainWindowNames::guidedMode), Qt::LeftButton);
    QTest::mouseClick(main.control(MainWindowNames::normalMode), Qt::LeftButton);
    QCOMPARE(list->count(), 0);
    QVERIFY(main.boxes.shown.isEmpty());
}

void tst_Editing::modesAreExclusive()
{
    AppFixture main;
    auto *normal = main.control<QRadioButton>(MainWindowNames::normalMode);
    auto *guided = main.control<QRadioButton>(MainWindowNames::guidedMode);
    QTest::mouseClick(guided, Qt::LeftButton);
    QVERIFY(guided->isChecked() && !normal->isChecked());
    QTest::mouseClick(normal, Qt::LeftButton);
    QVERIFY(normal->isChecked() && !guided->isChecked());

    // The keyboard chooses an option as the mouse does.
    guided->setFocus();
    // The Space key on the focused guided button must check it, uncheck the normal option, and
    // fill the list.
    QTest::keyClick(guided, Qt::Key_Space);
    QVERIFY(guided->isChecked() && !normal->isChecked());
    // After this one guided choice the list holds six items.
    QCOMPARE(main.control<QListWidget>(MainWindowNames::guide)->count(), 6);
}

// The data covers every editing command, in both its button and its menu item form.
void tst_Editing::commandsLeaveTheList_data()
{
    QTest::addColumn<QString>("command");
    for (const char *name : {MainWindowNames::newButton, MainWindowNames::newItem, MainWindowNames::resetWipButton,
                             MainWindowNames::resetWipItem, MainWindowNames::resetFinalButton,
                             MainWindowNames::resetFinalItem, MainWindowNames::transferButton,
                             MainWindowNames::transferItem})
        QTest::newRow(name) << name;
}

// None of these commands may empty the list or change the chosen mode.
void tst_Editing::commandsLeaveTheList()
{
    QFETCH(QString, command);

    AppFixture main;
    QTest::mouseClick(main.control(MainWindowNames::guidedMode), Qt::LeftButton);
    main.trigger(command.toLatin1());
    QCOMPARE(main.control<QListWidget>(MainWindowNames::guide)->count(), 6);
    QVERIFY(main.control<QRadioButton>(MainWindowNames::guidedMode)->isChecked());
    QVERIFY(!main.control<QRadioButton>(MainWindowNames::normalMode)->isChecked());
}

// Exit closes even with unsaved text in the WIP pane and asks nothing. QTRY_VERIFY polls until
// main.window reads null, because the window is destroyed after it is hidden, not at once.
void tst_Editing::exitClosesTheWindow()
{
    AppFixture main;
    main.wip()->setPlainText("unsaved");
    main.trigger(SharedItems::exit);
    QVERIFY(!main.window->isVisible());
    QVERIFY(main.boxes.shown.isEmpty());
    QTRY_VERIFY(main.window.isNull());
}

QTEST_MAIN(tst_Editing)
#include "tst_editing.moc"
