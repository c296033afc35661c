// The three windows as their definitions describe them, and what a definition cannot say about
// itself: every control inside the client area, no two controls on top of each other, every
// caption in full at the window's font, the tab order as the focus really moves, the first focus.

#include "codesource/codesourcedefinition.h"
#include "version.h"
#include "help/helpdefinition.h"
#include "mainwindow/mainwindowdefinition.h"
#include "support/appfixture.h"
#include "support/captions.h"
#include "ui/windowbuilder.h"

#include <QAccessible>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

Q_DECLARE_METATYPE(const WindowDefinition *)
Q_DECLARE_METATYPE(const ControlDefinition *)

class tst_WindowDefinitions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windows_data();
    void windows();
    void controls_data();
    void controls();
    void noControlsOverlap_data();
    void noControlsOverlap();
    void tabOrder_data();
    void tabOrder();
    void focusShows_data();
    void focusShows();
    void menus_data();
    void menus();
    void f10OpensTheMenuBar_data();
    void f10OpensTheMenuBar();

    void mainWindowStartsEmpty();
    void pictureAndIcon();
    void decorationsIgnoreClicks_data();
    void decorationsIgnoreClicks();

private:
    QMainWindow *show(const WindowDefinition &definition);

    std::unique_ptr<AppFixture> m_app;
};

namespace {

const QList<const WindowDefinition *> allWindows = {&mainWindowDefinition, &codeSourceDefinition, &helpDefinition};

// The role a screen reader gives each kind of control, what a user meets first; the kinds that
// share a role are told apart by what they do, below.
QAccessible::Role roleOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label:
    case ControlKind::Heading:
        return QAccessible::StaticText;
    case ControlKind::Picture:
        return QAccessible::Graphic;
    case ControlKind::Shape:
        return QAccessible::Border;
    case ControlKind::Button:
        return QAccessible::Button;
    case ControlKind::Option:
        return QAccessible::RadioButton;
    case ControlKind::TextBox:
    case ControlKind::ReadOnlyBox:
    case ControlKind::Pane:
        return QAccessible::EditableText;
    case ControlKind::List:
        return QAccessible::List;
    }
    return QAccessible::NoRole;
}

bool isLabel(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::Heading;
}

// Decorations take no focus; everything else does.
bool isDecoration(ControlKind kind)
{
    return isLabel(kind) || kind == ControlKind::Shape || kind == ControlKind::Picture;
}

void addWindowColumn()
{
    QTest::addColumn<const WindowDefinition *>("definition");
    for (const WindowDefinition *definition : allWindows)
        QTest::newRow(definition->name) << definition;
}

QStringList tabOrderOf(const WindowDefinition &definition)
{
    QStringList order;
    for (const char *name : definition.tabOrder)
        order << name;
    return order;
}

} // namespace

namespace {

// Tests whose rows leave the program as they found it (they look, or check that a click changed
// nothing) share one start of the program until a row fails: under Wine each start takes seconds.
// The others move the focus and start afresh.
bool leavesTheProgramAlone()
{
    static const QList<QByteArray> tests = {"windows", "controls", "noControlsOverlap", "menus",
                                            "decorationsIgnoreClicks"};
    return tests.contains(QTest::currentTestFunction());
}

} // namespace

void tst_WindowDefinitions::init()
{
    if (m_app && leavesTheProgramAlone())
        return;
    // One program at a time: the old one closes every window as it ends.
    m_app.reset();
    m_app = std::make_unique<AppFixture>();
}

void tst_WindowDefinitions::cleanup()
{
    if (!leavesTheProgramAlone() || QTest::currentTestFailed())
        m_app.reset();
}

QMainWindow *tst_WindowDefinitions::show(const WindowDefinition &definition)
{
    if (&definition == &mainWindowDefinition)
        return m_app->window;
    return m_app->open(definition.name);
}

void tst_WindowDefinitions::windows_data()
{
    addWindowColumn();
}

void tst_WindowDefinitions::windows()
{
    QFETCH(const WindowDefinition *, definition);

    QMainWindow *window = show(*definition);
    QVERIFY(window);
    QCOMPARE(window->objectName(), definition->name);
    QCOMPARE(window->windowTitle(), definition->caption);
    QCOMPARE(window->centralWidget()->size(),
             toPixels({0, 0, definition->clientWidth, definition->clientHeight}).size());
    QVERIFY(window->parent() == nullptr);

    const Qt::WindowFlags flags = window->windowFlags();
    QCOMPARE(bool(flags & Qt::WindowMinimizeButtonHint), definition->minimiseButton);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    QVERIFY(QTest::qWaitForWindowExposed(window));
    // At a scale factor (QT_SCALE_FACTOR) the window keeps its layout and grows on the screen.
    QCOMPARE(window->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(window->size(), window->minimumSize());
    QCOMPARE(window->windowIcon().cacheKey(), m_app->window->windowIcon().cacheKey());
    // The original and every standard size, so that nothing upscales a small picture.
    const QList<QSize> sizes = window->windowIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(TRICKPACK_ICON_ORIGINAL_SIZE)));
    for (int side : {TRICKPACK_ICON_SIZES})
        QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));

    const QFont font = window->font();
    QCOMPARE(font.pointSizeF(), 8.25);
    QCOMPARE(font.weight(), QFont::Normal);
    QCOMPARE(font.families().first(), "MS Sans Serif");
    // MS Sans Serif, or the plain sans-serif face that stands in for it.
    QVERIFY2(font.families().contains(QFontInfo(font).family()), qPrintable(QFontInfo(font).family()));
}

void tst_WindowDefinitions::controls_data()
{
    QTest::addColumn<const WindowDefinition *>("definition");
    QTest::addColumn<const ControlDefinition *>("control");
    for (const WindowDefinition *definition : allWindows) {
        for (const ControlDefinition &control : definition->controls)
            QTest::addRow("%s.%s", definition->name, control.name) << definition << &control;
    }
}

void tst_WindowDefinitions::controls()
{
    QFETCH(const WindowDefinition *, definition);
    QFETCH(const ControlDefinition *, control);

    QMainWindow *window = show(*definition);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QWidget *widget = Controls::find(window, control->name);
    QCOMPARE(QAccessible::queryAccessibleInterface(widget)->role(), roleOf(control->kind));
    QVERIFY(widget->isVisibleTo(window) && widget->isEnabled());
    QVERIFY2(window->centralWidget()->rect().contains(widget->geometry()),
             "the control reaches out of the client area");

    const bool heading = control->kind == ControlKind::Heading;
    QCOMPARE(widget->font().pointSizeF(), heading ? 9.75 : 8.25);
    QCOMPARE(widget->font().weight(), heading ? QFont::Bold : QFont::Normal);
    QCOMPARE(widget->focusPolicy() == Qt::NoFocus, isDecoration(control->kind));

    const QRect place = toPixels(control->place);
    if (isLabel(control->kind)) {
        // Sized to its caption: all of it shows, with nothing to spare.
        auto *label = qobject_cast<QLabel *>(widget);
        QCOMPARE(label->pos(), place.topLeft());
        QCOMPARE(label->text(), control->caption);
        if (!*control->caption)
            return;
        const QSize needed = QFontMetrics(label->font()).size(Qt::TextSingleLine, control->caption);
        QVERIFY(label->width() >= needed.width());
        QVERIFY(label->height() >= needed.height());
        QVERIFY(label->width() <= needed.width() + 2);
        return;
    }
    QCOMPARE(widget->geometry(), place);
    if (*control->accessibleName) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        QCOMPARE(accessible->text(QAccessible::Name), control->accessibleName);
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        QCOMPARE(button->text(), control->caption);
        QVERIFY(button->shortcut().isEmpty());
        QVERIFY(!button->isChecked());
        const QRect room = captionRoom(button);
        const QSize needed = captionSize(button);
        QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                 qPrintable(QStringLiteral("needs %1 pixels, has %2").arg(needed.width()).arg(room.width())));
    }
    if (auto *push = qobject_cast<QPushButton *>(widget))
        QVERIFY(!push->isDefault() && !push->autoDefault());
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        QCOMPARE(edit->text(), control->caption);
        QCOMPARE(edit->alignment(), Qt::AlignCenter);
        QVERIFY(!edit->isReadOnly());
    }
    if (auto *box = qobject_cast<QPlainTextEdit *>(widget)) {
        QCOMPARE(box->toPlainText(), control->caption);
        QVERIFY(box->isReadOnly());
        QVERIFY(box->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        QCOMPARE(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    }
    if (control->kind == ControlKind::Shape)
        QVERIFY(widget->testAttribute(Qt::WA_TransparentForMouseEvents));
}

void tst_WindowDefinitions::noControlsOverlap_data()
{
    addWindowColumn();
}

void tst_WindowDefinitions::noControlsOverlap()
{
    QFETCH(const WindowDefinition *, definition);

    QMainWindow *window = show(*definition);
    // Shapes frame other controls on purpose; nothing else may cover another.
    QList<QWidget *> placed;
    for (const ControlDefinition &control : definition->controls) {
        if (control.kind != ControlKind::Shape)
            placed << Controls::find(window, control.name);
    }
    for (qsizetype i = 0; i < placed.size(); ++i) {
        for (qsizetype k = i + 1; k < placed.size(); ++k) {
            QVERIFY2(!placed[i]->geometry().intersects(placed[k]->geometry()),
                     qPrintable(placed[i]->objectName() + " overlaps " + placed[k]->objectName()));
        }
    }
}

void tst_WindowDefinitions::tabOrder_data()
{
    addWindowColumn();
}

void tst_WindowDefinitions::tabOrder()
{
    QFETCH(const WindowDefinition *, definition);

    QMainWindow *window = show(*definition);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const QStringList order = tabOrderOf(*definition);
    QCOMPARE(QApplication::focusWidget()->objectName(), order.first());
    for (const QString &next : order.mid(1) + order.first(1)) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    // Tabbing onto an option does not choose it.
    for (QRadioButton *option : window->findChildren<QRadioButton *>())
        QVERIFY(!option->isChecked());
    QVERIFY(m_app->boxes.shown.isEmpty());
}

void tst_WindowDefinitions::focusShows_data()
{
    addWindowColumn();
}

// Each control that Tab stops on looks different while it holds the focus, the empty guide list
// included: the user sees where the keys will go.
void tst_WindowDefinitions::focusShows()
{
    QFETCH(const WindowDefinition *, definition);

    QMainWindow *window = show(*definition);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const QStringList order = tabOrderOf(*definition);
    for (const QString &next : order.mid(1) + order.first(1)) {
        QWidget *control = Controls::find(window, next);
        const QImage unfocused = control->grab().toImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control);
        // A caret blinks: it shows at once and again within the blink.
        QTRY_VERIFY2(control->grab().toImage() != unfocused, qPrintable(next + " looks the same with the focus"));
    }
}

void tst_WindowDefinitions::menus_data()
{
    addWindowColumn();
}

void tst_WindowDefinitions::menus()
{
    QFETCH(const WindowDefinition *, definition);

    QMainWindow *window = show(*definition);
    const QList<QAction *> bar = window->menuBar()->actions();
    QCOMPARE(bar.size(), qsizetype(definition->menus.size()));
    for (qsizetype m = 0; m < bar.size(); ++m) {
        const MenuDefinition &menu = definition->menus[m];
        QCOMPARE(bar[m]->objectName(), menu.name);
        QCOMPARE(bar[m]->text(), menu.caption);
        QCOMPARE(bar[m]->menu()->font(), window->font());
        const QList<QAction *> items = bar[m]->menu()->actions();
        QCOMPARE(items.size(), qsizetype(menu.items.size()));
        for (qsizetype i = 0; i < items.size(); ++i) {
            QCOMPARE(items[i]->objectName(), menu.items[i].name);
            QCOMPARE(items[i]->isSeparator(), menu.items[i].caption == nullptr);
            if (menu.items[i].caption)
                QCOMPARE(items[i]->text(), menu.items[i].caption);
            QVERIFY(items[i]->shortcut().isEmpty() && !items[i]->isCheckable());
            QVERIFY(items[i]->isEnabled() && items[i]->isVisible());
        }
    }
}

void tst_WindowDefinitions::f10OpensTheMenuBar_data()
{
    addWindowColumn();
}

// From every control that takes the focus, the panes included, F10 gives the menu bar the keys
// with its first title lit and no menu open; Right goes to the next title, Down opens its menu,
// Escape closes it, and a second one leaves the menu bar, the focus where it was.
void tst_WindowDefinitions::f10OpensTheMenuBar()
{
    QFETCH(const WindowDefinition *, definition);

    QMainWindow *window = show(*definition);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QMenuBar *bar = window->menuBar();
    const QList<QAction *> titles = bar->actions();
    QVERIFY(titles.size() >= 2);
    for (const char *name : definition->tabOrder) {
        QWidget *control = Controls::find(window, name);
        control->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), control);
        QVERIFY(!bar->activeAction());

        QTest::keyClick(control, Qt::Key_F10);
        QTRY_COMPARE(bar->activeAction(), titles[0]);
        QCOMPARE(QApplication::focusWidget(), bar);
        QVERIFY(!titles[0]->menu()->isVisible());

        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(bar->activeAction(), titles[1]);
        QVERIFY(!titles[1]->menu()->isVisible());
        QTest::keyClick(bar, Qt::Key_Down);
        QTRY_VERIFY(titles[1]->menu()->isVisible());

        QTest::keyClick(titles[1]->menu(), Qt::Key_Escape);
        QTRY_VERIFY(!titles[1]->menu()->isVisible());
        QCOMPARE(bar->activeAction(), titles[1]);
        QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_VERIFY(!bar->activeAction());
        QTRY_COMPARE(QApplication::focusWidget(), control);
    }
    QVERIFY(m_app->boxes.shown.isEmpty());
}

void tst_WindowDefinitions::mainWindowStartsEmpty()
{
    QCOMPARE(m_app->wip()->toPlainText(), QString());
    QCOMPARE(m_app->final()->toPlainText(), QString());
    auto *guide = m_app->control<QListWidget>(MainWindowNames::guide);
    QCOMPARE(guide->count(), 0);
    QCOMPARE(guide->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!guide->isSortingEnabled());
    QVERIFY(!m_app->wip()->isReadOnly());
    QVERIFY(m_app->final()->isReadOnly());
    QVERIFY(m_app->boxes.shown.isEmpty());
}

void tst_WindowDefinitions::pictureAndIcon()
{
    const QImage icon(TRICKPACK_RESOURCES "/icon.png");
    QCOMPARE(icon.size(), QSize(TRICKPACK_ICON_ORIGINAL_SIZE));
    QVERIFY(!icon.hasAlphaChannel());
    // The window icon holds exactly the pixels of the original and of the installed sizes.
    const QIcon windowIcon = m_app->window->windowIcon();
    const auto samePixels = [&](const QImage &expected) {
        const QImage shown = windowIcon.pixmap(expected.size(), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        return shown == expected.convertToFormat(QImage::Format_ARGB32);
    };
    QVERIFY(samePixels(icon));
    for (int side : {TRICKPACK_ICON_SIZES}) {
        const QImage installed(QStringLiteral(TRICKPACK_BUILT_RESOURCES "/%1x%1/" TRICKPACK_APP_ID ".png").arg(side));
        QVERIFY2(!installed.isNull() && samePixels(installed), qPrintable(QString::number(side)));
    }
    // Windows' .ico holds the same drawing: where it shares a size with the desktops' icons, the
    // same pixels.
    QImageReader ico(TRICKPACK_BUILT_RESOURCES "/trickpack-maker.ico", "ico");
    if (ico.canRead()) {
        int shared = 0;
        do {
            const QImage image = ico.read().convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!image.isNull(), qPrintable(ico.errorString()));
            const QImage installed(
                QStringLiteral(TRICKPACK_BUILT_RESOURCES "/%1x%1/" TRICKPACK_APP_ID ".png").arg(image.width()));
            if (!installed.isNull()) {
                QVERIFY2(image == installed.convertToFormat(QImage::Format_ARGB32), qPrintable(QString::number(image.width())));
                ++shared;
            }
        } while (ico.jumpToNextImage());
        QVERIFY(shared > 0);
    }

    const QImage logo(":/logo.jpg");
    QCOMPARE(logo.size(), QSize(100, 40));

    auto *picture = m_app->control<QLabel>(MainWindowNames::logo);
    QCOMPARE(picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32), logo.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(picture->size(), QSize(100, 40));
    QVERIFY(!picture->hasScaledContents());
}

void tst_WindowDefinitions::decorationsIgnoreClicks_data()
{
    // The main window's labels and shapes; its picture answers a click.
    QTest::addColumn<QString>("name");
    for (const ControlDefinition &control : mainWindowDefinition.controls) {
        if (isLabel(control.kind) || control.kind == ControlKind::Shape)
            QTest::newRow(control.name) << control.name;
    }
}

void tst_WindowDefinitions::decorationsIgnoreClicks()
{
    QFETCH(QString, name);

    QMainWindow *window = m_app->window;
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QPoint corner = m_app->control(name.toLatin1())->mapTo(window, QPoint(1, 1));
    QWidget *under = window->childAt(corner);
    QVERIFY(under);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(window, corner));
    QVERIFY(m_app->boxes.shown.isEmpty());
    QCOMPARE(m_app->wip()->toPlainText(), QString());
    QCOMPARE(m_app->control<QListWidget>(MainWindowNames::guide)->count(), 0);
}

QTEST_MAIN(tst_WindowDefinitions)
#include "tst_windowdefinitions.moc"
