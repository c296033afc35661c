// The list box as a keyboard user meets it: Tab onto it shows that it holds the focus, even with
// no item to mark, and a list whose current item shows the focus looks as Qt's own list does.

#include "widgets/listbox.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

class tst_ListBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void focusShows_data();
    void focusShows();
    void screenFollowsTheCurrentItem_data();
    void screenFollowsTheCurrentItem();

private:
    // What the screen shows of a widget.
    static QImage onScreen(QWidget *widget);

    // A window with a button, a list box and Qt's own list, in that tab order, the button focused.
    std::unique_ptr<QWidget> m_window;
    QPushButton *m_before = nullptr;
    ListBox *m_box = nullptr;
    QListWidget *m_plain = nullptr;
};

// Qt 6.8's Windows style makes a helper window of its own the first time it draws a selected
// item, and under Wine that window takes the activation, and the focus, from the window in front.
// It is made here, before any test window is shown.
void tst_ListBox::initTestCase()
{
    QListWidget list;
    list.addItem("Selected");
    list.setCurrentRow(0);
    list.grab();
}

void tst_ListBox::init()
{
    m_window = std::make_unique<QWidget>();
    m_before = new QPushButton("Before", m_window.get());
    m_before->setGeometry(10, 10, 80, 24);
    m_box = new ListBox(m_window.get());
    m_box->setGeometry(10, 44, 200, 90);
    m_plain = new QListWidget(m_window.get());
    m_plain->setGeometry(10, 144, 200, 90);
    m_window->resize(220, 244);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_before->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), m_before);
}

void tst_ListBox::cleanup()
{
    m_window.reset();
}

QImage tst_ListBox::onScreen(QWidget *widget)
{
    const QPoint corner = widget->mapTo(widget->window(), QPoint());
    return widget->screen()
        ->grabWindow(widget->window()->winId(), corner.x(), corner.y(), widget->width(), widget->height())
        .toImage();
}

void tst_ListBox::focusShows_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("noCurrentItem");
    QTest::addColumn<bool>("drawnAsQt");

    // Tab makes the first item current, unless the current item was taken away before.
    QTest::newRow("empty") << QStringList() << false << false;
    QTest::newRow("items") << QStringList{"First step", "Second step"} << false << true;
    QTest::newRow("items, none current") << QStringList{"First step", "Second step"} << true << false;
}

void tst_ListBox::focusShows()
{
    QFETCH(QStringList, items);
    QFETCH(bool, noCurrentItem);
    QFETCH(bool, drawnAsQt);

    for (QListWidget *list : {static_cast<QListWidget *>(m_box), m_plain}) {
        list->addItems(items);
        if (noCurrentItem)
            list->setCurrentIndex(QModelIndex());
    }
    const QImage unfocused = m_box->grab().toImage();
    QCOMPARE(unfocused, m_plain->grab().toImage());

    QTest::keyClick(m_before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_box);
    QCOMPARE(m_box->currentItem() != nullptr, !items.isEmpty() && !noCurrentItem);
    const QImage focused = m_box->grab().toImage();
    QVERIFY2(focused != unfocused, "the list looks the same with the focus");

    QTest::keyClick(m_box, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_plain);
    QCOMPARE(m_box->grab().toImage(), unfocused);
    // Qt's own list, focused in the same way, marks its current item alone.
    QCOMPARE(m_plain->grab().toImage() == focused, drawnAsQt);
}

void tst_ListBox::screenFollowsTheCurrentItem_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    QTest::newRow("current item taken away") << 0 << -1;
    QTest::newRow("current item given") << -1 << 1;
}

// Qt repaints only the items a change of the current item touches; the focus rectangle around
// the whole view must come and go with the current item all the same.
void tst_ListBox::screenFollowsTheCurrentItem()
{
    QFETCH(int, from);
    QFETCH(int, to);

    m_box->addItems({"First step", "Second step"});
    QTest::keyClick(m_before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_box);
    m_box->setCurrentRow(from);
    m_box->viewport()->repaint();

    m_box->setCurrentRow(to);
    // The updates the change asked for, painted; then the whole list painted afresh.
    QApplication::processEvents();
    const QImage updated = onScreen(m_box);
    m_box->viewport()->repaint();
    QCOMPARE(updated, onScreen(m_box));
}

QTEST_MAIN(tst_ListBox)
#include "tst_listbox.moc"
