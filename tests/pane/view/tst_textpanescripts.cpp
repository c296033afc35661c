// Right-to-left and joining scripts in the pane, beside Qt's own QPlainTextEdit laid out like it:
// the same font, width and margin. Both are drawn, and each row's ink is compared: the runs of
// dark columns, which stand where the glyphs and the selection stand, must come in the same
// places in both. The caret at every place, and clicks along every row, land alike too.

#include "support/panebesideplaintextedit.h"

#include <QImage>
#include <QtTest>

#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;

class tst_TextPaneScripts : public QObject
{
    Q_OBJECT

private slots:
    void rowsDrawnAsInPlainTextEdit_data();
    void rowsDrawnAsInPlainTextEdit();
    void caretsAndClicksAsInPlainTextEdit_data();
    void caretsAndClicksAsInPlainTextEdit();
    void composingCaretAsInPlainTextEdit_data();
    void composingCaretAsInPlainTextEdit();
};

namespace {

// Narrow enough for a sentence to wrap.
constexpr int BoxWidth = 260;

const QString Arabic = u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645"_s;
// Words of unlike lengths, so that the order they show in tells.
const QString Hebrew = u"\u05E9\u05DC\u05D5\u05DD \u05DC\u05DB\u05DD \u05D7\u05D1\u05E8\u05D9\u05DD"_s;
const QString HebrewWithLatin = u"\u05E9\u05DC\u05D5\u05DD abc 123 \u05E2\u05D5\u05DC\u05DD"_s;

// The lines both tests take, each one row but one; after each line's text, the values of the
// table's other columns.
template<typename... Rest>
void addLines(const Rest &...rest)
{
    const auto add = [&](const char *name, const QString &text) { ((QTest::newRow(name) << text) << ... << rest); };
    add("Arabic", Arabic);
    add("Hebrew", Hebrew);
    add("Hebrew with Latin and digits", HebrewWithLatin);
    add("Latin first, then Arabic", u"Name: \u0645\u062D\u0645\u062F \u0639\u0644\u064A"_s);
    add("Arabic wrapped into rows", (Arabic + u' ').repeated(6));
    add("Hebrew with a tab", u"\u05E9\u05DC\u05D5\u05DD\t\u05E2\u05D5\u05DC\u05DD"_s);
    // Vowel signs above, below and before their consonant; conjuncts.
    add("Thai", u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E04\u0E23\u0E31\u0E1A \u0E40\u0E01\u0E21"_s);
    // Broken between words that no blank parts, where Qt's rules for Thai allow.
    add("Thai wrapped into rows", u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E04\u0E23\u0E31\u0E1A\u0E40\u0E01\u0E21"_s.repeated(5));
    add("Devanagari", u"\u0928\u092E\u0938\u094D\u0924\u0947 \u0915\u093F\u0924\u093E\u092C \u0939\u093F\u0902\u0926\u0940"_s);
}

// QPlainTextEdit laid out as the pane is, beside it: the pane's margin (where its caret stands in
// an empty text), a scroll bar always shown, the same width; neither box has the focus, so that
// no caret is drawn. False when the texts' widths still differ.
bool layOutAlike(PaneBesidePlainTextEdit &both, const QString &text)
{
    both.plain->document()->setDocumentMargin(both.pane->caretRect(0).left());
    both.plain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    both.pane->resize(BoxWidth, both.pane->height());
    both.plain->resize(BoxWidth, both.plain->height());
    both.beforePane->setFocus();
    both.pane->setPlainText(text);
    both.plain->setPlainText(text);
    return both.pane->viewport()->width() == both.plain->viewport()->width();
}

// The same anchor and caret in both boxes, as UTF-16 offsets.
void selectInBoth(PaneBesidePlainTextEdit &both, int anchor, int caret)
{
    both.pane->select(both.pane->document().positionOfUtf16(anchor), both.pane->document().positionOfUtf16(caret));
    QTextCursor selection(both.plain->document());
    selection.setPosition(anchor);
    selection.setPosition(caret, QTextCursor::KeepAnchor);
    both.plain->setTextCursor(selection);
}

QRect plainCursorRect(QPlainTextEdit *plain, qsizetype at)
{
    QTextCursor cursor(plain->document());
    cursor.setPosition(int(at));
    return plain->cursorRect(cursor);
}

// A row on screen, from its top, and the runs of dark columns in it.
struct Band
{
    int top = 0;
    int height = 0;
};
using Runs = QList<std::pair<int, int>>; // first and last column of each run

// The rows a box shows, from the caret's place at every position of its text.
template<typename CaretRect>
QList<Band> bandsOf(qsizetype length, CaretRect caretRect)
{
    std::set<std::pair<int, int>> seen;
    for (qsizetype at = 0; at <= length; ++at) {
        const QRect rect = caretRect(at);
        seen.insert({rect.top(), rect.height()});
    }
    QList<Band> bands;
    for (const auto &[top, height] : seen)
        bands.append({top, height});
    return bands;
}

Runs darkRuns(const QImage &image, const Band &band)
{
    Runs runs;
    bool inRun = false;
    for (int x = 0; x < image.width(); ++x) {
        bool dark = false;
        for (int y = std::max(band.top, 0); y < std::min(band.top + band.height, image.height()) && !dark; ++y)
            dark = qGray(image.pixel(x, y)) < 128;
        if (dark && !inRun)
            runs.append({x, x});
        if (dark)
            runs.last().second = x;
        inRun = dark;
    }
    return runs;
}

// The same runs, each end within a pixel: glyphs drawn at the same place may be smoothed apart
// by a pixel where their baselines stand at different heights.
bool sameRuns(const Runs &pane, const Runs &plain)
{
    if (pane.size() != plain.size())
        return false;
    for (qsizetype i = 0; i < pane.size(); ++i) {
        if (std::abs(pane[i].first - plain[i].first) > 1 || std::abs(pane[i].second - plain[i].second) > 1)
            return false;
    }
    return true;
}

QString toString(const Runs &runs)
{
    QStringList out;
    for (const auto &[first, last] : runs)
        out << u"%1-%2"_s.arg(first).arg(last);
    return out.join(u' ');
}

} // namespace

void tst_TextPaneScripts::rowsDrawnAsInPlainTextEdit_data()
{
    QTest::addColumn<QString>("text");
    // The selection, as UTF-16 offsets: none where they are equal.
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");

    addLines(0, 0);
    QTest::newRow("a selection in Arabic") << Arabic << 2 << 9;
    QTest::newRow("a selection across Hebrew and Latin") << HebrewWithLatin << 2 << 7;
    QTest::newRow("a selection over a Hebrew line's break") << Hebrew + u"\n\u05DC\u05DB\u05DD"_s << 9 << 17;
}

void tst_TextPaneScripts::rowsDrawnAsInPlainTextEdit()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);

    PaneBesidePlainTextEdit both;
    QVERIFY(layOutAlike(both, text));
    selectInBoth(both, anchor, caret);

    const QImage paneImage = both.pane->viewport()->grab().toImage();
    const QImage plainImage = both.plain->viewport()->grab().toImage();
    const QList<Band> paneBands = bandsOf(text.size(), [&](qsizetype at) {
        return both.pane->caretRect(both.pane->document().positionOfUtf16(at));
    });
    const QList<Band> plainBands = bandsOf(text.size(), [&](qsizetype at) { return plainCursorRect(both.plain, at); });
    QCOMPARE(paneBands.size(), plainBands.size());
    for (qsizetype row = 0; row < paneBands.size(); ++row) {
        const Runs pane = darkRuns(paneImage, paneBands[row]);
        const Runs plain = darkRuns(plainImage, plainBands[row]);
        QVERIFY2(!plain.isEmpty(), "QPlainTextEdit draws the row");
        QVERIFY2(sameRuns(pane, plain), qPrintable(u"row %1: pane %2, QPlainTextEdit %3"_s.arg(row).arg(
                                            toString(pane), toString(plain))));
    }
}

void tst_TextPaneScripts::caretsAndClicksAsInPlainTextEdit_data()
{
    QTest::addColumn<QString>("text");
    addLines();
}

// The caret stands where QPlainTextEdit's stands, at every place in the text, and a click
// anywhere on a row puts it where a click there puts QPlainTextEdit's.
void tst_TextPaneScripts::caretsAndClicksAsInPlainTextEdit()
{
    QFETCH(QString, text);

    PaneBesidePlainTextEdit both;
    QVERIFY(layOutAlike(both, text));
    const PaneDocument &document = both.pane->document();
    for (qsizetype at = 0; at <= text.size(); ++at) {
        const QRect pane = both.pane->caretRect(document.positionOfUtf16(at));
        const QRect plain = plainCursorRect(both.plain, at);
        QVERIFY2(std::abs(pane.left() - plain.left()) <= 1,
                 qPrintable(u"at %1: the pane's caret at x %2, QPlainTextEdit's at %3"_s.arg(at).arg(pane.left()).arg(plain.left())));
    }
    const QList<Band> paneBands = bandsOf(text.size(), [&](qsizetype at) { return both.pane->caretRect(document.positionOfUtf16(at)); });
    const QList<Band> plainBands = bandsOf(text.size(), [&](qsizetype at) { return plainCursorRect(both.plain, at); });
    QCOMPARE(paneBands.size(), plainBands.size());
    for (qsizetype row = 0; row < paneBands.size(); ++row) {
        for (int x = 0; x < both.pane->viewport()->width(); x += 3) {
            const qsizetype pane = document.utf16Offset(
                both.pane->positionAt(QPoint(x, paneBands[row].top + paneBands[row].height / 2)));
            const int plain = both.plain->cursorForPosition(QPoint(x, plainBands[row].top + plainBands[row].height / 2)).position();
            QVERIFY2(pane == plain, qPrintable(u"row %1, x %2: the pane's caret goes to %3, QPlainTextEdit's to %4"_s
                                                   .arg(row).arg(x).arg(pane).arg(plain)));
        }
    }
}

void tst_TextPaneScripts::composingCaretAsInPlainTextEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at"); // the caret, as a UTF-16 offset
    QTest::addColumn<int>("cursor"); // the input method's cursor in what it composes

    for (int cursor = 0; cursor <= 3; ++cursor) {
        QTest::addRow("Latin, cursor %d", cursor) << u"abc def"_s << 3 << cursor;
        QTest::addRow("Hebrew, cursor %d", cursor) << Hebrew << 5 << cursor;
        QTest::addRow("Latin then Arabic, in the Arabic, cursor %d", cursor)
            << u"Name: \u0645\u062D\u0645\u062F \u0639\u0644\u064A"_s << 8 << cursor;
    }
}

// While an input method composes Latin text, the caret it is told of (where it shows its window)
// stands where QPlainTextEdit's stands, in a row of any direction.
void tst_TextPaneScripts::composingCaretAsInPlainTextEdit()
{
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(int, cursor);

    PaneBesidePlainTextEdit both;
    QVERIFY(layOutAlike(both, text));
    selectInBoth(both, at, at);

    const auto composingCaret = [&](QWidget *box) {
        box->setFocus();
        QInputMethodEvent composing(u"xyz"_s, {{QInputMethodEvent::Cursor, cursor, 1, QVariant()}});
        QApplication::sendEvent(box, &composing);
        return box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    };
    const QRect pane = composingCaret(both.pane);
    const QRect plain = composingCaret(both.plain);
    QVERIFY2(std::abs(pane.left() - plain.left()) <= 1,
             qPrintable(u"the pane's at x %1, QPlainTextEdit's at %2"_s.arg(pane.left()).arg(plain.left())));
}

QTEST_MAIN(tst_TextPaneScripts)
#include "tst_textpanescripts.moc"
