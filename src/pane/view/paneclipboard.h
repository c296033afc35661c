#pragma once

#include <QMimeData>

// A selection's text for the clipboard, a drag or the X selection, turned into characters only
// when another program asks for it: selecting a big text costs a copy of its bytes, no more.
class PaneMimeData : public QMimeData
{
public:
    explicit PaneMimeData(QByteArray utf8);
    QStringList formats() const override;
    bool hasFormat(const QString &mimeType) const override;

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    QByteArray m_utf8;
};

// Text pasted or dropped into a pane: every kind of line break becomes the pane's CR LF.
QString withCrLf(QString text);
