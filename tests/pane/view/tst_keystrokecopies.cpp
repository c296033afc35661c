// A keystroke in a big text must cost what it changes: no key may copy the text, its line index
// or anything else that grows with it. Only the first edit away from the end may pay once, for
// the part of the text it takes apart from the other pane's. Counted as bytes asked of the heap
// over a hundred keystrokes.

#include "support/allocationcounter.h"
#include "support/keyscript.h"
#include "support/shownpane.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QClipboard>

namespace {

// Cheat-list lines of about 25 bytes, CR LF ends, to about 10 MB: some 400,000 lines.
QByteArray CheatList()
{
    QByteArray text;
    text.reserve(10 << 20);
    for (uint code = 0; text.size() < (10 << 20); ++code)
        text += "_L 0x" + QByteArray::number(0x2012F3A8u + code * 4, 16).toUpper() + " 0x"
                + QByteArray::number(code * 7919u, 16).toUpper().rightJustified(8, '0') + "\r\n";
    return text;
}

// What a hundred rounds in a big list may allocate beyond the same rounds in a short one: far
// below one copy of the text (10 MB) or of its line index (3 MB), above the spread of what
// painting allocates (the window system merges some repaints, as time goes).
constexpr std::size_t Allowed = 1024 * 1024;
constexpr int Rounds = 100;

// A screen reader's questions on every event: where the caret is and the line around it.
void AskAsAScreenReader(QAccessibleEvent *event)
{
    QAccessibleInterface *accessible = event->accessibleInterface();
    if (!accessible || !accessible->textInterface())
        return;
    QAccessibleTextInterface *text = accessible->textInterface();
    int start = 0;
    int end = 0;
    text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
}

} // namespace

class tst_KeystrokeCopies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void keystrokesCopyNothing_data();
    void keystrokesCopyNothing();
    void openingAgainIndexesOnce();

private:
    struct Typed
    {
        std::size_t allocated;
        qsizetype growth;
    };
    static Typed typeRounds(const QByteArray &text, const QList<KeyScript::Step> &keys, bool middle, bool transferred,
                            bool firstPays);

    QByteArray m_list;
};

void tst_KeystrokeCopies::initTestCase()
{
    // A blinking caret would repaint as often as the clock says, not as the keys do.
    QApplication::setCursorFlashTime(0);
    m_list = CheatList();
}

void tst_KeystrokeCopies::cleanup()
{
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::setActive(false);
}

void tst_KeystrokeCopies::keystrokesCopyNothing_data()
{
    QTest::addColumn<bool>("middle");
    QTest::addColumn<bool>("transferred");
    QTest::addColumn<bool>("screenReader");
    QTest::addColumn<QString>("round");
    QTest::addColumn<int>("growth"); // whether the rounds grow the text, shrink it or neither
    // Whether the first round may pay for taking the text apart from the other pane's, or for
    // room in the line index.
    QTest::addColumn<bool>("firstPays");

    QTest::newRow("typing at the end") << false << false << false << "'x'" << 1 << false;
    QTest::newRow("typing in the middle") << true << false << false << "'x'" << 1 << true;
    QTest::newRow("words and blanks in the middle") << true << false << false << "'ab ' Space" << 1 << true;
    QTest::newRow("Backspace at the end") << false << false << false << "Backspace" << -1 << false;
    QTest::newRow("Backspace in the middle") << true << false << false << "Backspace" << -1 << true;
    QTest::newRow("Delete in the middle") << true << false << false << "Delete" << -1 << true;
    QTest::newRow("Enter in the middle") << true << false << false << "Return" << 1 << true;
    QTest::newRow("paste in the middle") << true << false << false << "Ctrl+V" << 1 << true;
    QTest::newRow("typing and undo in the middle") << true << false << false << "'x' Ctrl+Z" << 0 << true;
    QTest::newRow("undo and redo of a paste") << true << false << false << "Ctrl+V Ctrl+Z Ctrl+Shift+Z" << 1 << true;
    QTest::newRow("typing at the end after Transfer") << false << true << false << "'x'" << 1 << true;
    QTest::newRow("typing at the end, screen reader") << false << false << true << "'x'" << 1 << false;
    QTest::newRow("typing in the middle, screen reader") << true << false << true << "'x'" << 1 << true;
    QTest::newRow("Enter in the middle, screen reader") << true << false << true << "Return" << 1 << true;
}

void tst_KeystrokeCopies::keystrokesCopyNothing()
{
    QFETCH(bool, middle);
    QFETCH(bool, transferred);
    QFETCH(bool, screenReader);
    QFETCH(QString, round);
    QFETCH(int, growth);
    QFETCH(bool, firstPays);
    QString error;
    const auto keys = KeyScript::parse(round, &error);
    QVERIFY2(keys, qPrintable(error));
    QApplication::clipboard()->setText("_L 0x2012F3A8 0x00000001\r\n");
    if (screenReader) {
        QAccessible::installUpdateHandler(AskAsAScreenReader);
        QAccessible::setActive(true);
    }

    // What the same keys cost in a short list is what a key costs whatever the text's size.
    const Typed inShortList = typeRounds(m_list.first(4096), *keys, middle, transferred, firstPays);
    const Typed inBigList = typeRounds(m_list, *keys, middle, transferred, firstPays);
    qInfo("%d rounds of %s: %zu bytes allocated in a 10 MB list, %zu in a 4 KB one", Rounds, qPrintable(round),
          inBigList.allocated, inShortList.allocated);
    QVERIFY2(inBigList.allocated < inShortList.allocated + Allowed,
             qPrintable(QStringLiteral("%1 bytes more than in a short list").arg(inBigList.allocated - inShortList.allocated)));
    // The keys reached the pane and edited it.
    QCOMPARE((inBigList.growth > 0) - (inBigList.growth < 0), growth);
}

// Types the rounds of keys into a pane that shares text with another, as after Open, at the end
// or in the middle; where the first round pays, it is not counted.
tst_KeystrokeCopies::Typed tst_KeystrokeCopies::typeRounds(const QByteArray &text, const QList<KeyScript::Step> &keys,
                                                           bool middle, bool transferred, bool firstPays)
{
    ShownPane wip;
    TextPane final;
    wip.pane->setUtf8Text(text);
    final.copyFrom(*wip.pane);
    if (transferred)
        final.copyFrom(*wip.pane, "\r\n");
    const PaneText &typedInto = wip.pane->text();
    const qsizetype at = middle ? typedInto.lineStart(typedInto.lineCount() / 2) + 3 : typedInto.size();
    wip.pane->select(at, at);
    QCoreApplication::processEvents();
    if (firstPays) {
        KeyScript::play(keys, wip.pane);
        QCoreApplication::processEvents();
    }
    const qsizetype sizeBefore = typedInto.size();

    AllocationCounter::start();
    for (int n = 0; n < Rounds; ++n) {
        KeyScript::play(keys, wip.pane);
        QCoreApplication::processEvents(); // painted as a user sees it
    }
    return {AllocationCounter::stop(), typedInto.size() - sizeBefore};
}

// Open after Open: the two panes share one new line index, as they share the new text; the old
// one goes once neither holds it. Neither pane indexes the text again for itself.
void tst_KeystrokeCopies::openingAgainIndexesOnce()
{
    ShownPane wip;
    TextPane final;
    wip.pane->setUtf8Text(m_list);
    final.copyFrom(*wip.pane);
    QByteArray again = m_list;
    again.detach(); // as the store reads it: a buffer of its own
    const std::size_t index = std::size_t(wip.pane->text().lineCount()) * sizeof(qsizetype);

    AllocationCounter::start();
    wip.pane->setUtf8Text(std::move(again));
    final.copyFrom(*wip.pane);
    QCoreApplication::processEvents();
    const std::size_t allocated = AllocationCounter::stop();

    qInfo("opening 10 MB again: %zu bytes allocated, an index of its lines being %zu", allocated, index);
    QVERIFY2(allocated < index + Allowed, qPrintable(QStringLiteral("%1 bytes allocated").arg(allocated)));
}

QTEST_MAIN(tst_KeystrokeCopies)
#include "tst_keystrokecopies.moc"
