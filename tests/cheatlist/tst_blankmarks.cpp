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
    void marksStandWhereTheirCharactersDo_data();
    void marksStandWhereTheirCharactersDo();
    void caretStandsEitherSideOfASoftHyphen();
    void oneChoiceForBothPanes();
    void screenshots_data();
    void screenshots();
};

namespace {

// A pasted list with every kind of unwanted blank and of character that hides.
const QString PastedList = QStringLiteral("  _S ULUS-10041 \r\n_G Game\u00A0(US)\r\n\t_C0 Max Money\t\r\n"
                                          "_L 0x2012F3A8  0x000003E7   \r\n_L 0x2012\u00ADF3AC 0x0000\u200B03E7\r\n"
                                          "_L 0x2012F3B0\u202F0x000003E7\u200E\r\n   \r\n_L 0x1 0x2\r\n\r\n  \r\n\r\n");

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

const QColor MarkColour(255, 0, 0);

// Whether a pixel is drawn in the marks' colour, more than half of it where it is smoothed.
bool IsMarkPixel(const QColor &pixel)
{
    return pixel.red() > 150 && pixel.green() < 100 && pixel.blue() < 100;
}

// The first and last columns of a picture that hold a pixel where holds(x, y), or (-1, -1).
template<typename Holds>
std::pair<int, int> ColumnsWhere(const QImage &picture, Holds holds)
{
    int first = -1, last = -1;
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (holds(x, y)) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

std::pair<int, int> MarkColumns(const QImage &picture)
{
    return ColumnsWhere(picture, [&](int x, int y) { return IsMarkPixel(picture.pixelColor(x, y)); });
}

// Where two pictures of the same size differ.
std::pair<int, int> ColumnsThatDiffer(const QImage &a, const QImage &b)
{
    return ColumnsWhere(a, [&](int x, int y) { return a.pixel(x, y) != b.pixel(x, y); });
}

// A pane showing text with its marks in a colour no text is drawn in, and the caret, when the
// pane has the focus, always shown.
struct MarkedPane : ShownPane
{
    explicit MarkedPane(const QString &text)
    {
        QApplication::setCursorFlashTime(0);
        pane->setPlainText(text);
        MarkBlanks(pane);
        QPalette palette = pane->palette();
        palette.setColor(QPalette::PlaceholderText, MarkColour);
        pane->setPalette(palette);
    }
    ~MarkedPane() { QApplication::setCursorFlashTime(1000); }
};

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
    palette.setColor(QPalette::PlaceholderText, MarkColour);
    shown.pane->setPalette(palette);
    const QImage red = Shown(shown.pane);
    QVERIFY2(MarkColumns(red).first >= 0, "no mark in the placeholder-text colour");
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

void tst_BlankMarks::marksStandWhereTheirCharactersDo_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("marked");

    QTest::newRow("soft hyphen") << QStringLiteral("\u00AD") << true;
    QTest::newRow("zero-width space") << QStringLiteral("\u200B") << true;
    QTest::newRow("zero-width joiner") << QStringLiteral("\u200D") << true;
    QTest::newRow("left-to-right mark") << QStringLiteral("\u200E") << true;
    QTest::newRow("byte-order mark") << QStringLiteral("\uFEFF") << true;
    QTest::newRow("no-break space") << QStringLiteral("\u00A0") << true;
    QTest::newRow("narrow no-break space") << QStringLiteral("\u202F") << true;
    QTest::newRow("em space") << QStringLiteral("\u2003") << true;
    QTest::newRow("ideographic space") << QStringLiteral("\u3000") << true;
    QTest::newRow("plain space between codes") << QStringLiteral(" ") << false;
    QTest::newRow("accented letter") << QStringLiteral("\u00E9") << false;
    QTest::newRow("fullwidth digit") << QStringLiteral("\uFF18") << false;
}

// Each mark is drawn over its character's own cell, between the caret's places before and after
// it (a ring may reach past the cell of a narrow space), and nothing else is marked.
void tst_BlankMarks::marksStandWhereTheirCharactersDo()
{
    QFETCH(QString, character);
    QFETCH(bool, marked);

    MarkedPane shown(QStringLiteral("_L 0x20") + character + QStringLiteral("12F3A8"));
    shown.pane->clearFocus();
    const auto [first, last] = MarkColumns(Shown(shown.pane));
    if (!marked) {
        QCOMPARE(first, -1);
        return;
    }
    QVERIFY2(first >= 0, "no mark drawn");
    const qsizetype before = QStringLiteral("_L 0x20").size();
    const qsizetype after = before + character.toUtf8().size();
    const int middle = (first + last) / 2;
    QCOMPARE_GE(middle, shown.pane->caretRect(before).left());
    QCOMPARE_LE(middle, shown.pane->caretRect(after).left());
}

// A soft hyphen has a place of its own on screen: the caret before it and after it stand either
// side of its mark, and Backspace after it deletes it alone.
void tst_BlankMarks::caretStandsEitherSideOfASoftHyphen()
{
    MarkedPane shown(QStringLiteral("0x20\u00AD12"));
    const QByteArray softHyphen("\xC2\xAD");
    shown.pane->clearFocus();
    const QImage withoutCaret = Shown(shown.pane);
    const auto [markFirst, markLast] = MarkColumns(withoutCaret);
    QVERIFY(markFirst >= 0);

    shown.pane->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return shown.pane->hasFocus(); }));
    shown.pane->select(4, 4);
    const int caretBefore = ColumnsThatDiffer(Shown(shown.pane), withoutCaret).second;
    QTest::keyClick(shown.pane, Qt::Key_Right);
    QCOMPARE(shown.pane->caret(), 4 + softHyphen.size());
    const int caretAfter = ColumnsThatDiffer(Shown(shown.pane), withoutCaret).first;
    QCOMPARE_LT(caretBefore, markFirst);
    QCOMPARE_GT(caretAfter, markLast);

    QTest::keyClick(shown.pane, Qt::Key_Backspace);
    QCOMPARE(shown.pane->utf8(), QByteArrayView("0x2012"));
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
