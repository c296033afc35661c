#pragma once

#include <QString>
#include <QStringView>

// A text with its selection written in: '[' where the anchor is and '|' where the caret is; with
// no '[', the anchor is at the caret. Positions are UTF-16 offsets into the text.
struct MarkedText
{
    QString text;
    qsizetype anchor = -1;
    qsizetype caret = -1;

    bool isValid() const { return caret >= 0; }

    // Invalid when the caret is missing or a mark comes twice.
    static MarkedText parse(QStringView marked)
    {
        MarkedText result;
        for (const QChar c : marked) {
            if (c == u'|' || c == u'[') {
                qsizetype &mark = c == u'|' ? result.caret : result.anchor;
                if (mark >= 0)
                    return {};
                mark = result.text.size();
            } else {
                result.text += c;
            }
        }
        if (result.anchor < 0)
            result.anchor = result.caret;
        return result.caret >= 0 ? result : MarkedText{};
    }

    // One readable line for test messages: the marks written in, and line breaks, controls and
    // everything beyond ASCII escaped, so that a CR LF cannot pass for an LF.
    QString toString() const
    {
        QString out = QStringLiteral("\"");
        for (qsizetype i = 0; i <= text.size(); ++i) {
            if (i == anchor && anchor != caret)
                out += u'[';
            if (i == caret)
                out += u'|';
            if (i == text.size())
                break;
            const char16_t c = text.at(i).unicode();
            switch (c) {
            case u'\r': out += QLatin1String("\\r"); break;
            case u'\n': out += QLatin1String("\\n"); break;
            case u'\t': out += QLatin1String("\\t"); break;
            case u'"': out += QLatin1String("\\\""); break;
            case u'\\': out += QLatin1String("\\\\"); break;
            default:
                if (c >= 0x20 && c < 0x7F)
                    out += QChar(c);
                else
                    out += QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0'));
            }
        }
        return out + u'"';
    }
};
