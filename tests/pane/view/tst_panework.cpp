// What the pane reads of its text to lay it out, show it and edit it: in proportion to what is
// laid out, shown or edited, whatever the shape of the text. A long line with no place to break,
// a text of line breaks only or megabytes of blanks after the codes must cost what a list of
// codes costs. Counted in bytes read from the text, never timed.

#include "document/panedocument.h"
#include "cheatlist/unwantedblanks.h"
#include "support/shownpane.h"
#include "layout/panelayout.h"

#include <QAccessible>
#include <QClipboard>
#include <QtTest>

#include <functional>

class tst_PaneWork : public QObject
{
    Q_OBJECT

private slots:
    void questionsCostWhatIsShown_data();
    void questionsCostWhatIsShown();
    void aScreenfulReadsWhatItLaysOut_data();
    void aScreenfulReadsWhatItLaysOut();
    void theLastScreenfulReadsTheLineOnce_data();
    void theLastScreenfulReadsTheLineOnce();
    void theCaretPastHangingBlanksReadsOnlyToTheEdge();
    void anEditReadsWhatItReadsIn4KB_data();
    void anEditReadsWhatItReadsIn4KB();
};

namespace {

constexpr qint64 MiB = 1024 * 1024;
// A pane's width in pixels and its rows: a screenful.
constexpr qreal Width = 400;
constexpr qsizetype Rows = 30;
// A row's bytes are read a few times: to find where the line may break, to measure them, and to
// measure them again where a word wider than the row is broken anywhere.
constexpr qint64 ReadsPerByte = 6;

using Make = std::function<QByteArray(qint64 bytes)>;

QByteArray repeatedTo(QByteArrayView unit, qint64 bytes)
{
    QByteArray text;
    while (text.size() < bytes)
        text += unit;
    text.truncate(bytes);
    return text;
}

// Lines of codes, the last one whole, then the rest of the bytes in unit.
QByteArray codesThen(QByteArrayView unit, qint64 bytes)
{
    const QByteArray codes = repeatedTo("_L 0x2012F3A8 0x000003E7\r\n", 26 * 20);
    return codes + repeatedTo(unit, bytes - codes.size());
}

// The shapes of one long line.
void addLongLines()
{
    QTest::newRow("one letter") << Make([](qint64 n) { return repeatedTo("a", n); });
    QTest::newRow("hex digits") << Make([](qint64 n) { return repeatedTo("0123456789ABCDEF", n); });
    QTest::newRow("NULs") << Make([](qint64 n) { return QByteArray(n, '\0'); });
    QTest::newRow("CJK, a break between any two") << Make([](qint64 n) { return repeatedTo("\xE4\xB8\xAD", n); });
    QTest::newRow("letters and combining accents") << Make([](qint64 n) { return repeatedTo("e\xCC\x81", n); });
    QTest::newRow("words") << Make([](qint64 n) { return repeatedTo("_L 0x2012F3A8 0x000003E7 ", n); });
    // Invisible characters, each in a cell of its own.
    QTest::newRow("codes with soft hyphens") << Make([](qint64 n) { return repeatedTo("0x2012\xC2\xAD" "F3A8 ", n); });
    QTest::newRow("zero-width spaces") << Make([](qint64 n) { return repeatedTo("\xE2\x80\x8B", n); });
}

} // namespace

void tst_PaneWork::aScreenfulReadsWhatItLaysOut_data()
{
    QTest::addColumn<Make>("make");
    addLongLines();
    QTest::newRow("blanks: one row, as in Qt's text boxes") << Make([](qint64 n) { return QByteArray(n, ' '); });
}

// A screenful of rows from the start of a line of megabytes, laid out as painting asks for them,
// reads a few times what those rows hold: a word wider than the row is not measured to its end.
void tst_PaneWork::aScreenfulReadsWhatItLaysOut()
{
    QFETCH(Make, make);

    PaneDocument document;
    document.assign(make(2 * MiB));
    PaneLayout layout(document.text());
    layout.setWidth(Width);
    PaneLayout::Place place;
    for (qsizetype row = 0; row < Rows; ++row)
        place = layout.step(place, 1);
    const qsizetype laidOut = layout.rowEnd(place);
    QCOMPARE_LE(document.text().bytesRead(), ReadsPerByte * laidOut + 4096);
}

void tst_PaneWork::theLastScreenfulReadsTheLineOnce_data()
{
    QTest::addColumn<Make>("make");
    addLongLines();
}

// Ctrl+End lays out the whole line, once: the cost of a line is its length, not its square.
void tst_PaneWork::theLastScreenfulReadsTheLineOnce()
{
    QFETCH(Make, make);

    PaneDocument document;
    document.assign(make(MiB / 2));
    PaneLayout layout(document.text());
    layout.setWidth(Width);
    const PaneLayout::Place last = layout.placeOf(document.size());
    layout.step(last, -Rows);
    QCOMPARE_LE(document.text().bytesRead(), ReadsPerByte * document.size());
}

// Blanks hang past a row's edge, however many: the caret after megabytes of them stands at the
// edge, found without reading them again (the caret's blink asks for it twice a second).
void tst_PaneWork::theCaretPastHangingBlanksReadsOnlyToTheEdge()
{
    PaneDocument document;
    document.assign("_L 0x1" + QByteArray(2 * MiB, ' '));
    PaneLayout layout(document.text());
    layout.setWidth(Width);
    const PaneLayout::Place place = layout.placeOf(document.size());
    const qint64 before = document.text().bytesRead();
    QCOMPARE(layout.xOf(place, document.size()), Width);
    QCOMPARE_LE(document.text().bytesRead() - before, 4096);
}

void tst_PaneWork::anEditReadsWhatItReadsIn4KB_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<bool>("marks");

    const QList<std::pair<const char *, Make>> shapes = {
        {"one letter", [](qint64 n) { return repeatedTo("a", n); }},
        {"hex digits", [](qint64 n) { return repeatedTo("0123456789ABCDEF", n); }},
        {"NULs", [](qint64 n) { return QByteArray(n, '\0'); }},
        {"words on one line", [](qint64 n) { return repeatedTo("_L 0x2012F3A8 0x000003E7 ", n); }},
        {"line breaks only", [](qint64 n) { return repeatedTo("\r\n", n); }},
        {"lines of 100 KB of one letter", [](qint64 n) { return repeatedTo(QByteArray(100'000, 'a') + "\r\n", n); }},
        {"a list", [](qint64 n) { return repeatedTo("_L 0x2012F3A8 0x000003E7\r\n", n); }},
    };
    for (const auto &[name, make] : shapes) {
        for (bool marks : {true, false})
            QTest::addRow("%s, marks %s", name, marks ? "on" : "off") << make << false << marks;
    }
    // Where a user edits the codes, above the blanks.
    for (bool marks : {true, false}) {
        QTest::addRow("codes, then blank lines, marks %s", marks ? "on" : "off")
            << Make([](qint64 n) { return codesThen("\r\n", n); }) << true << marks;
        QTest::addRow("codes, then blanks on one line, marks %s", marks ? "on" : "off")
            << Make([](qint64 n) { return codesThen(" ", n); }) << true << marks;
    }
}

// Each edit, painted, reads no more in 2 MB than in 4 KB of the same shape: a letter, Return,
// Backspace joining the two lines again, a line pasted, undo.
void tst_PaneWork::anEditReadsWhatItReadsIn4KB()
{
    QFETCH(Make, make);
    QFETCH(bool, atStart);
    QFETCH(bool, marks);

    QApplication::clipboard()->setText("_L 0x2012F3A8 0x000003E7\r\n");
    const auto readByEdits = [&](qint64 bytes) {
        ShownPane shown;
        TextPane *pane = shown.pane;
        if (marks)
            pane->setMarks(std::make_unique<UnwantedBlanks>(pane->text()));
        pane->setUtf8Text(make(bytes));
        const PaneText &text = pane->text();
        const qsizetype middle = text.size() / 2;
        const qsizetype place = atStart ? 0 : text.lineCount() > 1 ? text.lineStart(text.lineOf(middle)) : middle;
        pane->select(place, place);
        pane->viewport()->repaint();
        QList<qint64> read;
        for (const QKeyCombination key : {QKeyCombination(Qt::Key_X), QKeyCombination(Qt::Key_Return),
                                          QKeyCombination(Qt::Key_Backspace),
                                          QKeyCombination(Qt::ControlModifier, Qt::Key_V),
                                          QKeyCombination(Qt::ControlModifier, Qt::Key_Z)}) {
            const qint64 before = text.bytesRead();
            QTest::keyClick(pane, key.key(), key.keyboardModifiers());
            pane->viewport()->repaint();
            read << text.bytesRead() - before;
        }
        return read;
    };
    const QList<qint64> small = readByEdits(4096);
    const QList<qint64> big = readByEdits(2 * MiB);
    for (qsizetype edit = 0; edit < small.size(); ++edit) {
        if (big[edit] > 2 * small[edit] + 4096)
            QFAIL(qPrintable(QStringLiteral("edit %1 read %2 bytes in 2 MB, %3 in 4 KB").arg(edit).arg(big[edit]).arg(small[edit])));
    }
}

void tst_PaneWork::questionsCostWhatIsShown_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("a megabyte line of one letter") << QByteArray(1 << 20, 'a');
    QTest::newRow("a megabyte of words on one line") << QByteArray("word ").repeated(1 << 18);
    QTest::newRow("a megabyte of short lines") << QByteArray("_L 0x1\r\n").repeated(1 << 17);
}

// What a screen reader asks, boxes, points and rows, costs the rows shown, wherever the view stands in a big text: counted
// in the bytes read, after the view itself is laid out.
void tst_PaneWork::questionsCostWhatIsShown()
{
    QFETCH(QByteArray, text);

    ShownPane shown;
    shown.pane->setUtf8Text(text);
    QAccessibleTextInterface *reader = QAccessible::queryAccessibleInterface(shown.pane)->textInterface();
    const int count = reader->characterCount();
    const QPoint inView = shown.pane->viewport()->mapToGlobal(QPoint(10, 5));
    for (const int caret : {0, count / 2, count}) {
        reader->setCursorPosition(caret);
        QApplication::processEvents();
        const qint64 before = shown.pane->text().bytesRead();
        int start = -1, end = -1;
        for (const int offset : {0, count / 4, count / 2, count - 1}) {
            reader->characterRect(offset);
            reader->textAtOffset(std::min(caret, count - 1), QAccessible::LineBoundary, &start, &end);
        }
        reader->offsetAtPoint(inView);
        QCOMPARE_LE(shown.pane->text().bytesRead() - before, 64 * 1024);
    }
}

QTEST_MAIN(tst_PaneWork)
#include "tst_panework.moc"
