// Message boxes under fractional display scaling, on Windows' own platform and fonts: each text a
// box shows is drawn whole, at the system's message font size. Run at TRICKPACK_TEST_DPI dots per
// inch, which the test's script sets for the prefix.

#include "support/modaldialogs.h"
#include "ui/messagebox.h"

#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

Q_DECLARE_METATYPE(MessageBoxes::Icon)

class tst_MessageBoxFont : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boxTextIsDrawnWhole_data();
    void boxTextIsDrawnWhole();
};

namespace {

struct ShownText
{
    QString where;
    QString text;
    QFont font;
    qreal ratio = 1;
};

// The darkness of text drawn black on white at ratio device pixels per pixel: through the
// font's glyph cache as widgets draw it, or filled from its outlines.
qreal ink(const ShownText &shown, bool fromOutlines)
{
    const QSize size = QFontMetrics(shown.font).boundingRect(shown.text).size() + QSize(8, 8);
    QImage image(size * shown.ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(shown.ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QPointF baseline(4, 4 + QFontMetrics(shown.font).ascent());
    if (fromOutlines) {
        QPainterPath path;
        path.addText(baseline, shown.font, shown.text);
        painter.fillPath(path, Qt::black);
    } else {
        painter.setFont(shown.font);
        painter.setPen(Qt::black);
        painter.drawText(baseline, shown.text);
    }
    painter.end();
    qreal darkness = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            darkness += 255 - qGray(line[x]);
    }
    return darkness;
}

} // namespace

void tst_MessageBoxFont::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), TRICKPACK_TEST_DPI / 96.0);
}

void tst_MessageBoxFont::boxTextIsDrawnWhole_data()
{
    QTest::addColumn<MessageBoxes::Icon>("icon");
    QTest::addColumn<QString>("text");
    QTest::newRow("notice") << MessageBoxes::Icon::Information << "Thank you for downloading Trickpack Maker";
    QTest::newRow("error") << MessageBoxes::Icon::Critical << "Error 2\r\nThe system cannot find the file specified.";
}

void tst_MessageBoxFont::boxTextIsDrawnWhole()
{
    QFETCH(MessageBoxes::Icon, icon);
    QFETCH(QString, text);

    QList<ShownText> shown;
    onNextModal<QMessageBox>([&shown](QMessageBox *box) {
        auto *label = box->findChild<QLabel *>("qt_msgbox_label");
        shown.append({"text", label->text(), label->font(), label->devicePixelRatio()});
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        shown.append({"OK button", ok->text(), ok->font(), ok->devicePixelRatio()});
        ok->click();
    });
    QtMessageBoxes().show(nullptr, icon, "Trickpack", text);

    QCOMPARE(shown.size(), 2);
    const qreal messageFontSize = QApplication::font("QMessageBox").pointSizeF();
    for (const ShownText &each : shown) {
        QCOMPARE(QFontInfo(each.font).pointSizeF(), messageFontSize);
        // Drawn whole, a text has about the darkness of its outlines filled; broken strokes and
        // clipped letters lose a third of it or more.
        const qreal drawn = ink(each, false);
        const qreal outlines = ink(each, true);
        QVERIFY2(drawn > 0.75 * outlines,
                 qPrintable(QString("%1 in %2 at %3: drawn with %4 % of its outlines' ink")
                                .arg(each.where, QFontInfo(each.font).family())
                                .arg(each.ratio)
                                .arg(qRound(100 * drawn / outlines))));
    }
}

QTEST_MAIN(tst_MessageBoxFont)
#include "tst_messageboxfont.moc"
