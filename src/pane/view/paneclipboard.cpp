/*
 * Serves a selection's UTF-8 bytes as plain text, raw to a caller asking for bytes and decoded for
 * any other type, and turns pasted line breaks into CR LF.
 */
#include "paneclipboard.h"

#include "text/utf8.h"

PaneMimeData::PaneMimeData(QByteArray utf8)
    : m_utf8(std::move(utf8))
{
}

QStringList PaneMimeData::formats() const
{
    return {QStringLiteral("text/plain")};
}

bool PaneMimeData::hasFormat(const QString &mimeType) const
{
    return mimeType == QLatin1String("text/plain");
}

QVariant PaneMimeData::retrieveData(const QString &mimeType, QMetaType type) const
{
    if (mimeType != QLatin1String("text/plain"))
        return {};
    if (type.id() == QMetaType::QByteArray)
        return m_utf8;
    return Utf8::toQString(m_utf8);
}

QString withCrLf(QString text)
{
    // Every break first becomes one LF, so none is doubled when each LF turns into CR LF:
    // "a\r\nb\rc" gives "a\r\nb\r\nc".
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(u'\r', u'\n')
        .replace(u'\n', QLatin1String("\r\n"));
}
