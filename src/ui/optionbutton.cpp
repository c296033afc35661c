#include "optionbutton.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>

namespace {

// The application's style with the caption closer to the round indicator, as on the platform
// the windows were laid out for; the longest captions need those pixels to show in full.
class OptionStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_RadioButtonLabelSpacing)
            return 3;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle *compactOptionStyle()
{
    static QPointer<OptionStyle> style;
    if (!style) {
        style = new OptionStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

OptionButton::OptionButton(const QString &caption, QWidget *parent)
    : QRadioButton(caption, parent)
{
    setAutoExclusive(false);
    setStyle(compactOptionStyle());
}

bool OptionButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

void OptionButton::nextCheckState()
{
    setChecked(true);
}

void groupOptions(const QList<OptionButton *> &options)
{
    for (OptionButton *option : options) {
        QObject::connect(option, &QRadioButton::toggled, option, [option, options](bool checked) {
            if (!checked)
                return;
            for (OptionButton *other : options) {
                if (other != option)
                    other->setChecked(false);
            }
        });
    }
}
