// The main window as the program shows it at start: every control, caption, place, font,
// the tab order and the menu tree.

#include "ui/windowbuilder.h"
#include "captions.h"
#include "mainwindowfixture.h"

#include <QAccessible>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

// Each slot builds its own MainWindowFixture, so no test relies on state left by another. Each
// _data slot supplies one row per control, label, button or menu to the slot of the same name.
class tst_MainWindowDefinition : public QObject
{
    Q_OBJECT

private slots:
    void window();
    void controls_data();
    void controls();
    void labels_data();
    void labels();
    void captionsFit_data();
    void captionsFit();
    void accessibleNames_data();
    void accessibleNames();
    void tabOrder();
    void menus_data();
    void menus();
    void initialState();
    void pictureAndIcon();
    void decorationsIgnoreClicks_data();
    void decorationsIgnoreClicks();
};

// Checks the top-level window as a whole: object name, caption, client-area size, title-bar
// buttons, fixed size and font.
void tst_MainWindowDefinition::window()
{
    MainWindowFixture main;
    QCOMPARE(main.window->objectName(), "frm1");
    QCOMPARE(main.window->windowTitle(), "TrickPack Maker");
    // The central widget is compared rather than the window, so the menu bar and window frame are
    // left out of the 704 by 440 area.
    QCOMPARE(main.window->centralWidget()->size(), QSize(704, 440));

    const Qt::WindowFlags flags = main.window->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(main.window->parent() == nullptr);

    // The size limits are read once the window is on screen. Equal minimum and maximum sizes mean
    // the user cannot resize it, and the window must sit at exactly that size.
    QVERIFY(QTest::qWaitForWindowExposed(main.window));
    QCOMPARE(main.window->minimumSize(), main.window->maximumSize());
    QCOMPARE(main.window->size(), main.window->minimumSize());

    const QFont font = main.window->font();
    QCOMPARE(font.pointSizeF(), 8.25);
    QCOMPARE(font.weight(), QFont::Normal);
    // families() is the requested list, so first() is the face the window asks for, which is not
    // necessarily the face that gets drawn.
    QCOMPARE(font.families().first(), "MS Sans Serif");
    // MS Sans Serif, or the plain sans-serif face that stands in for it.
    QVERIFY2(font.families().contains(QFontInfo(font).family()), qPrintable(QFontInfo(font).family()));
}

// One row per control, tagged with its object name. kind is compared with the exact meta-object
// class name, so a subclass of the expected class would fail.
void tst_MainWindowDefinition::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");

    // The geometry column takes whatever QRect Form::Twips returns, and controls compares it
    // directly with QWidget::geometry().
    const auto row = [](const char *name, const char *kind, const char *caption, QRect twips) {
        QTest::newRow(name) << name << kind << caption << twips;
    };
    using Form::Twips;
    // The two text panes are of the TextPane class, not a stock Qt editor class.
    row("Text1", "TextPane", "", Twips(120, 480, 4455, 4575));
    row("Text2", "TextPane", "", Twips(4680, 480, 4095, 4575));
    row("Shape1", "QFrame", "", Twips(8880, 120, 1575, 3015));
    // The New caption ends in a space. controls compares captions exactly, so trimming the caption
    // would fail this row.
    row("New", "QPushButton", "New ", Twips(9000, 240, 1335, 375));
    row("Open", "QPushButton", "Open", Twips(9000, 720, 1335, 375));
    row("Save", "QPushButton", "Save", Twips(9000, 1200, 1335, 375));
    row("transfer", "QPushButton", "Transfer", Twips(9000, 1680, 1335, 375));
    row("Command4", "QPushButton", "Reset WIP", Twips(9000, 2160, 1335, 375));
    row("resetfinal", "QPushButton", "Reset Final File", Twips(9000, 2640, 1335, 375));
    row("opt1", "QRadioButton", "Normal Mode", Twips(9000, 3360, 1455, 255));
    row("opt", "QRadioButton", "Guided Mode", Twips(9000, 3840, 1335, 255));
    row("lst", "QListWidget", "", Twips(2040, 5280, 4575, 1230));
    row("Image1", "QLabel", "", Twips(7920, 5640, 1500, 600));
}

// Checks one control's class, geometry and normal 8.25-point font, that it is visible and enabled,
// and, for buttons, the caption and the absence of shortcuts or default behaviour.
void tst_MainWindowDefinition::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);

    MainWindowFixture main;
    QWidget *control = main.control(name.toLatin1());
    QCOMPARE(control->metaObject()->className(), kind);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->font().pointSizeF(), 8.25);
    QCOMPARE(control->font().weight(), QFont::Normal);
    // isVisibleTo judges visibility relative to the window, so this holds even before the window
    // itself has been shown.
    QVERIFY(control->isVisibleTo(main.window));
    QVERIFY(control->isEnabled());
    // Both push buttons and radio buttons pass this cast. For every other kind the caption column
    // is never read, which is why it is left empty for them.
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        QCOMPARE(button->text(), caption);
        // An empty shortcut means the control has no key binding, whether set directly or from a
        // mnemonic in the caption.
        QVERIFY(button->shortcut().isEmpty());
    }
    // Neither default nor autoDefault, so pressing Enter in the window presses no push button.
    if (auto *push = qobject_cast<QPushButton *>(control)) {
        QVERIFY(!push->isDefault());
        QVERIFY(!push->autoDefault());
    }
}

// Only the top-left corner of each label is fixed. A Twips rectangle with zero width and height
// supplies just that point, because the label's size is checked against its caption's text
// metrics.
void tst_MainWindowDefinition::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QPoint>("topLeft");

    QTest::newRow("lblwip") << "lblwip" << "WIP -" << Form::Twips(480, 120, 0, 0).topLeft();
    QTest::newRow("lblfinal") << "lblfinal" << "Final File -" << Form::Twips(4740, 120, 0, 0).topLeft();
    QTest::newRow("lblguide") << "lblguide" << "Guided Mode -" << Form::Twips(360, 5400, 0, 0).topLeft();
}

// Labels use a bold 9.75-point font and never take focus.
void tst_MainWindowDefinition::labels()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QPoint, topLeft);

    MainWindowFixture main;
    auto *label = main.control<QLabel>(name.toLatin1());
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->pos(), topLeft);
    QCOMPARE(label->font().pointSizeF(), 9.75);
    QCOMPARE(label->font().weight(), QFont::Bold);
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    // Sized to its caption: all of it shows, with nothing to spare.
    const QSize needed = QFontMetrics(label->font()).size(Qt::TextSingleLine, caption);
    QVERIFY(label->width() >= needed.width());
    QVERIFY(label->height() >= needed.height());
    // The upper bound allows the label's margin on both sides plus two pixels of slack. For
    // example, a caption 40 pixels wide with margin 0 passes at widths 40, 41 or 42.
    QVERIFY(label->width() <= needed.width() + 2 * label->margin() + 2);
}

// The six push buttons and two radio buttons, the only controls in the window with captions.
void tst_MainWindowDefinition::captionsFit_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"New", "Open", "Save", "transfer", "Command4", "resetfinal", "opt1", "opt"})
        QTest::newRow(name) << name;
}

// Compares the text size from CaptionSize with the room from CaptionRoom. On failure it reports
// the caption and both widths, for example "Save needs 30 pixels, has 26".
void tst_MainWindowDefinition::captionsFit()
{
    QFETCH(QString, name);

    MainWindowFixture main;
    auto *button = main.control<QAbstractButton>(name.toLatin1());
    const QRect room = CaptionRoom(button);
    const QSize text = CaptionSize(button);
    QVERIFY2(text.width() <= room.width(),
             qPrintable(QStringLiteral("%1 needs %2 pixels, has %3").arg(button->text()).arg(text.width()).arg(room.width())));
    QVERIFY(text.height() <= room.height());
}

// For the text panes and the list, the spoken name is the caption of lblwip, lblfinal or lblguide
// without its trailing " -".
void tst_MainWindowDefinition::accessibleNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("Text1") << "Text1" << "WIP";
    QTest::newRow("Text2") << "Text2" << "Final File";
    QTest::newRow("lst") << "lst" << "Guided Mode";
    // The trailing space of the New caption does not matter here, because accessibleNames trims
    // both sides before comparing.
    QTest::newRow("New") << "New" << "New ";
    QTest::newRow("resetfinal") << "resetfinal" << "Reset Final File";
    QTest::newRow("opt") << "opt" << "Guided Mode";
}

void tst_MainWindowDefinition::accessibleNames()
{
    QFETCH(QString, name);
    QFETCH(QString, spoken);

    MainWindowFixture main;
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(main.control(name.toLatin1()));
    QVERIFY(accessible);
    // Both sides are trimmed, so only leading or trailing whitespace may differ between the spoken
    // name and the expected one.
    QCOMPARE(accessible->text(QAccessible::Name).trimmed(), spoken.trimmed());
}

// Once the window is active, focus starts on New. Ten Tab presses visit the other focusable
// controls, and the eleventh returns to New.
void tst_MainWindowDefinition::tabOrder()
{
    MainWindowFixture main;
    QVERIFY(QTest::qWaitForWindowExposed(main.window));
    // There is no focus widget until the window is active, so the test waits for activation before
    // reading QApplication::focusWidget.
    main.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main.window));
    QCOMPARE(QApplication::focusWidget()->objectName(), "New");

    const QStringList order = {"Open",       "Save", "Command4", "Text1", "Text2",   "resetfinal",
                               "opt",        "opt1", "lst",      "transfer", "New"};
    for (const QString &next : order) {
        // Each Tab goes to whichever widget holds focus at that moment, so every step follows the
        // focus chain from the previous one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    // Tabbing onto a mode option does not choose it.
    QVERIFY(!main.control<QRadioButton>("opt")->isChecked());
    QVERIFY(!main.control<QRadioButton>("opt1")->isChecked());
    // The list is still empty, so passing over the mode options did not run either mode's command.
    QCOMPARE(main.control<QListWidget>("lst")->count(), 0);
}

// One row per top-level menu, listing its item names and captions in order. The empty caption
// belongs to mnu8, the separator.
void tst_MainWindowDefinition::menus_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("captions");

    QTest::newRow("File") << "mnufile" << "File"
                          << QStringList{"mnunew", "mnuopen", "mnuSave", "mnureset", "mnufinal",
                                         "mnutransfer", "mnu8", "mnuexit"}
                          << QStringList{"New", "Open", "Save", "Reset WIP", "Reset Final File",
                                         "Transfer", "", "Exit"};
    QTest::newRow("Tools") << "mnutools" << "Tools" << QStringList{"mnuDatabase"}
                           << QStringList{"Get Codes !"};
    QTest::newRow("Help") << "mnuinstructions" << "Help" << QStringList{"mnugeneral"}
                          << QStringList{"General"};
    QTest::newRow("About") << "mnuabout" << "About " << QStringList{"mnuversion", "mnucredits"}
                           << QStringList{"Version", "Credits"};
}

void tst_MainWindowDefinition::menus()
{
    QFETCH(QString, menu);
    QFETCH(QString, title);
    QFETCH(QStringList, names);
    QFETCH(QStringList, captions);

    MainWindowFixture main;
    QStringList barOrder;
    for (QAction *top : main.window->menuBar()->actions())
        barOrder << top->objectName();
    // Every row also checks the order of the menus on the bar. The extra parentheses keep the
    // braced list's commas from splitting the macro arguments.
    QCOMPARE(barOrder, (QStringList{"mnufile", "mnutools", "mnuinstructions", "mnuabout"}));

    // Menus are looked up by object name, the same way as widgets.
    auto *list = main.control<QMenu>(menu.toLatin1());
    QCOMPARE(list->title(), title);
    QStringList actualNames, actualCaptions;
    for (QAction *item : list->actions()) {
        actualNames << item->objectName();
        actualCaptions << item->text();
        QVERIFY(item->shortcut().isEmpty());
        QVERIFY(!item->isCheckable());
        QVERIFY(item->isEnabled());
        QVERIFY(item->isVisible());
        // mnu8 must be a separator, and no other item may be one.
        QCOMPARE(item->isSeparator(), item->objectName() == "mnu8");
    }
    QCOMPARE(actualNames, names);
    QCOMPARE(actualCaptions, captions);
}

// State of a freshly built window: both panes empty, only the final pane read-only, the list
// empty, single-selection and unsorted, no option chosen and no message box requested.
void tst_MainWindowDefinition::initialState()
{
    MainWindowFixture main;
    QCOMPARE(main.wip()->wholeText(), QString());
    QCOMPARE(main.final()->wholeText(), QString());
    QCOMPARE(main.control<QListWidget>("lst")->count(), 0);
    QCOMPARE(main.control<QListWidget>("lst")->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!main.control<QListWidget>("lst")->isSortingEnabled());
    QVERIFY(!main.control<QRadioButton>("opt")->isChecked());
    QVERIFY(!main.control<QRadioButton>("opt1")->isChecked());
    QVERIFY(!main.wip()->isReadOnly());
    QVERIFY(main.final()->isReadOnly());
    QVERIFY(main.boxes.shown.isEmpty());
}

void tst_MainWindowDefinition::pictureAndIcon()
{
    const QImage icon(":/icon.png");
    QCOMPARE(icon.size(), QSize(38, 36));
    // The icon is checked directly from the embedded resource, before any window is built.
    QVERIFY(!icon.hasAlphaChannel());

    const QImage logo(":/logo.jpg");
    QCOMPARE(logo.size(), QSize(100, 40));

    MainWindowFixture main;
    auto *picture = main.control<QLabel>("Image1");
    // The label keeps the logo at its own 100 by 40 size, and with scaled contents off it is not
    // stretched to the label's geometry.
    QCOMPARE(picture->pixmap().size(), QSize(100, 40));
    QVERIFY(!picture->hasScaledContents());
    QCOMPARE(picture->focusPolicy(), Qt::NoFocus);
}

// The three labels and the frame are decorations: clicking them must do nothing.
void tst_MainWindowDefinition::decorationsIgnoreClicks_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"lblwip", "lblfinal", "lblguide", "Shape1"})
        QTest::newRow(name) << name;
}

void tst_MainWindowDefinition::decorationsIgnoreClicks()
{
    QFETCH(QString, name);

    MainWindowFixture main;
    QVERIFY(QTest::qWaitForWindowExposed(main.window));
    QWidget *decoration = main.control(name.toLatin1());
    QCOMPARE(decoration->focusPolicy(), Qt::NoFocus);
    // The point is one pixel in from the decoration's top-left corner, mapped into window
    // coordinates. childAt then picks whatever widget is on top there, which is what a user's
    // click would hit.
    const QPoint corner = decoration->mapTo(main.window, QPoint(1, 1));
    QTest::mouseClick(main.window->childAt(corner) ? main.window->childAt(corner) : main.window,
                      Qt::LeftButton, {}, main.window->childAt(corner)->mapFrom(main.window, corner));
    // The click produced no message box, no WIP text and no list items.
    QVERIFY(main.boxes.shown.isEmpty());
    QCOMPARE(main.wip()->wholeText(), QString());
    QCOMPARE(main.control<QListWidget>("lst")->count(), 0);
}

QTEST_MAIN(tst_MainWindowDefinition)
#include "tst_mainwindow_definition.moc"
