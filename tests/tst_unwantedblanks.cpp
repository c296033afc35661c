// Which blanks the panes mark: those before a line's first code or after its last, no-break
// spaces, and the breaks of the empty lines that trail the codes. Nothing else.

#include "core/panetext.h"
#include "core/unwantedblanks.h"

#include <QtTest>

// Checks which characters UnwantedBlanks marks in a PaneText, line by line. MarksOf asks markAt
// about every code point of each line, stepping by the length that codePointAt reports, and asks
// marksBreakOf about each line's break. It spells the answers as one string per line, so a table
// row reads like the text it checks. onlyTheLinesAskedAboutAreRead checks that starting
// UnwantedBlanks at a later line gives the same answers as starting at the first line.
class tst_UnwantedBlanks : public QObject
{
    Q_OBJECT

private slots:
    void marks_data();
    void marks();
    void onlyTheLinesAskedAboutAreRead();
};

namespace {

// A line's marks, a character each: '.' a space, '>' a tab, 'o' a no-break space, '-' nothing;
// then '$' when the line's break is marked.
QStringList MarksOf(const PaneText &text, qsizetype firstLine = 0)
{
    UnwantedBlanks blanks(text, firstLine);
    QStringList lines;
    for (qsizetype line = firstLine; line < text.lineCount(); ++line) {
        QString marks;
        // Positions advance by code point, so the two-byte no-break space gets one mark, as its
        // rows expect.
        for (qsizetype position = text.lineStart(line), length = 1; position < text.lineEnd(line); position += length) {
            // Only the length is used here; the code point itself does not matter.
            text.codePointAt(position, &length);
            switch (blanks.markAt(line, position)) {
            case UnwantedBlanks::Mark::Space: marks += u'.'; break;
            case UnwantedBlanks::Mark::Tab: marks += u'>'; break;
            case UnwantedBlanks::Mark::NoBreakSpace: marks += u'o'; break;
            case UnwantedBlanks::Mark::None: marks += u'-'; break;
            }
        }
        if (blanks.marksBreakOf(line))
            marks += u'$';
        lines << marks;
    }
    return lines;
}

} // namespace

void tst_UnwantedBlanks::marks_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("marks");

    QTest::newRow("clean codes") << QByteArray("_C0 Max\r\n_L 0x1 0x2") << QStringList{"-------", "----------"};
    QTest::newRow("leading and trailing, CR LF") << QByteArray("  _L 0x1 \t\r\n_L")
                                                 << QStringList{"..------.>", "--"};
    QTest::newRow("leading and trailing, LF") << QByteArray("\t_L 0x1  \n_L") << QStringList{">------..", "--"};
    QTest::newRow("leading and trailing, lone CR") << QByteArray(" _L \r_L") << QStringList{".--.", "--"};
    QTest::newRow("blanks between codes are not marked") << QByteArray("_L 0x1  \t 0x2")
                                                         << QStringList{"-------------"};
    QTest::newRow("a blank-only line among codes") << QByteArray("_C0\r\n \t \r\n_L") << QStringList{"---", ".>.", "--"};
    QTest::newRow("empty lines among codes are not marked") << QByteArray("_C0\r\n\r\n\r\n_L")
                                                            << QStringList{"---", "", "", "--"};
    // The lines are "_L 0x1", "", "  ", "" and a final empty line with no break. Only the breaks
    // after the last code are marked.
    QTest::newRow("empty and blank lines after the codes") << QByteArray("_L 0x1\r\n\r\n  \r\n\n")
                                                           << QStringList{"------", "$", "..$", "$", ""};
    // The break of the last code line is never marked; only the breaks of the empty lines after it
    // are.
    QTest::newRow("one line break at the end is not marked") << QByteArray("_L 0x1\r\n") << QStringList{"------", ""};
    QTest::newRow("no line break at the end") << QByteArray("_L 0x1 ") << QStringList{"------."};
    QTest::newRow("no-break space inside a code") << QByteArray("_L 0x1\xC2\xA0" "0x2")
                                                  << QStringList{"------o---"};
    // The no-break space is marked, yet it counts as a code, so the space after it trails and is
    // marked.
    QTest::newRow("no-break space at a line's end counts as a code") << QByteArray("_L\xC2\xA0 \r\n")
                                                                     << QStringList{"--o.", ""};
    // Each repeat is 14 characters and ends in a blank that the next repeat follows, so only the
    // first blank leads; the final x ends the line.
    QTest::newRow("a long line: only its real start and end count")
        << QByteArray(" ") + QByteArray("_L 0x2012F3A8 ").repeated(20) + "x"
        << QStringList{"." + QString(20 * 14 + 1, u'-')};
    // With no code at all, every blank is marked and so is the first line's break.
    QTest::newRow("only blanks") << QByteArray("  \r\n\t") << QStringList{"..$", ">"};
}

void tst_UnwantedBlanks::marks()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, marks);

    PaneText pane;
    pane.assign(text);
    QCOMPARE(MarksOf(pane), marks);
}

void tst_UnwantedBlanks::onlyTheLinesAskedAboutAreRead()
{
    // From a line on, the answers are those of the whole text.
    PaneText pane;
    pane.assign("  _C0 A \r\n\r\n_L 0x1\t\r\n\r\n \r\n");
    QCOMPARE(MarksOf(pane, 2), MarksOf(pane).mid(2));
    QCOMPARE(MarksOf(pane, 4), MarksOf(pane).mid(4));
}

QTEST_APPLESS_MAIN(tst_UnwantedBlanks)
#include "tst_unwantedblanks.moc"
