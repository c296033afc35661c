// The menus walked by ear: F10 and the arrow keys tell a screen reader each menu title they
// reach, in every window, and never the control behind the menu bar. Runs where Qt's
// accessibility is on: a private D-Bus session with an accessibility bus.

#include "codesource/codesourcedefinition.h"
#include "help/helpdefinition.h"
#include "support/accessibilityon.h"
#include "support/appfixture.h"

#include <QAccessible>
#include <QMenuBar>
#include <QTestAccessibility>
#include <QtTest>

class tst_MenuBarAccessible : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void titlesAreHeard_data();
    void titlesAreHeard();
};

namespace {

// The names of what got the accessible focus since the last clearEvents(), a menu bar's title
// by its caption.
QStringList FocusedSince()
{
    QStringList focused;
    for (const QAccessibleEvent *event : QTestAccessibility::events()) {
        if (event->type() != QAccessible::Focus)
            continue;
        QAccessibleInterface *accessible = event->accessibleInterface();
        focused << QStringLiteral("%1 %2").arg(QLatin1String(event->object()->metaObject()->className()),
                                               accessible ? accessible->text(QAccessible::Name) : QString());
    }
    return focused;
}

} // namespace

void tst_MenuBarAccessible::initTestCase()
{
    recordAccessibility();
}

void tst_MenuBarAccessible::titlesAreHeard_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << QString(mainWindowDefinition.name);
    QTest::newRow("code source") << QString(codeSourceDefinition.name);
    QTest::newRow("help") << QString(helpDefinition.name);
}

void tst_MenuBarAccessible::titlesAreHeard()
{
    QFETCH(QString, window);

    AppFixture app;
    QMainWindow *shown = window == mainWindowDefinition.name ? app.window.data() : app.open(window);
    QVERIFY(shown);
    shown->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shown));
    QMenuBar *bar = shown->menuBar();
    const QList<QAction *> titles = bar->actions();
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QTestAccessibility::clearEvents();

    QTest::keyClick(focused, Qt::Key_F10);
    QTRY_COMPARE(FocusedSince(), QStringList{"QMenuBar " + QString(titles[0]->text())});
    QTestAccessibility::clearEvents();
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->activeAction(), titles[1]);
    QCOMPARE(FocusedSince(), QStringList{"QMenuBar " + QString(titles[1]->text())});
    QTestAccessibility::clearEvents();
    QTest::keyClick(bar, Qt::Key_Left);
    QCOMPARE(FocusedSince(), QStringList{"QMenuBar " + QString(titles[0]->text())});
    QTestAccessibility::clearEvents();
    QTest::keyClick(bar, Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), focused);
}

QTEST_MAIN(tst_MenuBarAccessible)
#include "tst_menubaraccessible.moc"
