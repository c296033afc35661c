// The panes draw the blanks that stop cheats loading as faint marks, and only draw them: the
// text, the clipboard and what a screen reader reads stay exactly as they were.

#include "cheatlist/unwantedblanks.h"
#include "support/appfixture.h"
#include "support/contextmenu.h"
#include "support/shownpane.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QtTest>

class tst_BlankMarks : public QObject
{
    Q_OBJECT

private slots:
    void marksArePaintOnly_data();
    void marksArePaintOnly();
    void marksFollowThePalette();
    void oneChoiceForBothPanes();
    void screenshots_data();
    void screenshots();
};

namespace {

// A pasted list with every kind of unwanted blank.
const QString PastedList = QStringLiteral("  _S ULUS-10041 \r\n_G Game") + QChar(0xA0)
                           + QStringLiteral("(US)\r\n\t_C0 Max Money\t\r\n_L 0x2012F3A8  0x000003E7   \r\n   \r\n"
                                            "_L 0x1 0x2\r\n\r\n  \r\n\r\n");

void MarkBlanks(TextPane *pane)
{
    pane->setMarks(std::make_unique<UnwantedBlanks>(pane->text()));
}

QImage Shown(TextPane *pane)
{
    return pane->viewport()->grab().toImage();
}

QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80));
    return dark;
}

} // namespace

void tst_BlankMarks::marksArePaintOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("marked");
    QTest::newRow("pasted list") << PastedList << true;
    // Every list the program saves ends so: Transfer adds a line break and the save another.
    QTest::newRow("a list ending in empty lines") << "_L 0x1 0x2\r\n\r\n\r\n" << false;
    QTest::newRow("a trailing space") << "_L 0x1 " << true;
    QTest::newRow("a no-break space") << QStringLiteral("_L") + QChar(0xA0) + "0x1" << true;
    QTest::newRow("blanks between codes only") << "_L 0x1  0x2\r\n_L 0x3" << false;
}

void tst_BlankMarks::marksArePaintOnly()
{
    QFETCH(QString, text);
    QFETCH(bool, marked);

    ShownPane shown;
    shown.pane->setPlainText(text);
    shown.pane->clearFocus(); // no caret blinking into the pictures
    const QImage withoutMarks = Shown(shown.pane);
    MarkBlanks(shown.pane);
    const QImage withMarks = Shown(shown.pane);
    QCOMPARE(withMarks != withoutMarks, marked);

    // What leaves the pane is the text exactly.
    QCOMPARE(shown.pane->toPlainText(), text);
    shown.pane->selectAll();
    shown.pane->copy();
    QCOMPARE(QApplication::clipboard()->text(), text);
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(shown.pane);
    QCOMPARE(reader->textInterface()->text(0, reader->textInterface()->characterCount()), text);
}

// Marks take the placeholder-text colour, so a dark theme gets light marks; no colour of our own.
void tst_BlankMarks::marksFollowThePalette()
{
    ShownPane shown;
    shown.pane->setPlainText("   ");
    MarkBlanks(shown.pane);
    shown.pane->clearFocus();
    QPalette palette = shown.pane->palette();
    palette.setColor(QPalette::PlaceholderText, QColor(255, 0, 0));
    shown.pane->setPalette(palette);
    const QImage red = Shown(shown.pane);
    bool found = false;
    for (int y = 0; y < red.height() && !found; ++y) {
        for (int x = 0; x < red.width() && !found; ++x) {
            const QColor pixel = red.pixelColor(x, y);
            found = pixel.red() > 150 && pixel.green() < 100 && pixel.blue() < 100;
        }
    }
    QVERIFY2(found, "no mark in the placeholder-text colour");
}

// The main window marks both panes at start; the choice in either pane's context menu turns the
// marks off and on in both.
void tst_BlankMarks::oneChoiceForBothPanes()
{
    AppFixture main;
    QVERIFY(QTest::qWaitForWindowExposed(main.window));
    main.wip()->setPlainText("_L 0x1 ");
    main.trigger(MainWindowNames::transferButton);
    main.control(MainWindowNames::newButton)->setFocus(); // no caret blinking into the pictures
    const QImage wipMarked = Shown(main.wip());
    const QImage finalMarked = Shown(main.final());
    const auto choose = [](TextPane *pane, bool *checked) {
        return withContextMenu(pane, [checked](QMenu *menu) {
            QAction *item = itemOf(menu, MainWindowNames::showBlanksItem);
            QVERIFY(item && item->isCheckable());
            QCOMPARE(item->text(), QStringLiteral("Show Unwanted Blanks"));
            *checked = item->isChecked();
            item->trigger();
        });
    };
    bool checked = false;
    QVERIFY(choose(main.final(), &checked));
    QVERIFY(checked);
    QVERIFY(Shown(main.wip()) != wipMarked);
    QVERIFY(Shown(main.final()) != finalMarked);
    QVERIFY(choose(main.wip(), &checked));
    QVERIFY(!checked);
    QCOMPARE(Shown(main.wip()), wipMarked);
    QCOMPARE(Shown(main.final()), finalMarked);
}

void tst_BlankMarks::screenshots_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// The main window with a pasted list, for a person to look at.
void tst_BlankMarks::screenshots()
{
    QFETCH(bool, dark);

    const QPalette original = QApplication::palette();
    if (dark)
        QApplication::setPalette(DarkPalette());
    AppFixture main;
    QVERIFY(QTest::qWaitForWindowExposed(main.window));
    main.wip()->setPlainText(PastedList);
    main.trigger(MainWindowNames::transferButton);
    main.wip()->select(0, 30);
    const QImage picture = main.window->grab().toImage();
    QApplication::setPalette(original);
    QVERIFY(QDir().mkpath(TRICKPACK_SCREENSHOTS));
    const QString name = QStringLiteral(TRICKPACK_SCREENSHOTS "/blank-marks-%1.png").arg(dark ? "dark" : "light");
    QVERIFY(picture.save(name));
}

QTEST_MAIN(tst_BlankMarks)
#include "tst_blankmarks.moc"
