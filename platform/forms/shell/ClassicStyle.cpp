/*
 * Wraps the toolkit's "Windows" style in a proxy that overrides three style hints, the four
 * message box icons and the shadow colour, and passes everything else on to the wrapped style.
 */
#include "ClassicStyle.h"

#include <QDialogButtonBox>
#include <QStyleFactory>

namespace forms {

// The created style becomes the proxy's base, which the default branches below reach through
// QProxyStyle.
ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

int ClassicStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                            QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_MessageBox_CenterButtons:
        return true;
    case SH_DialogButtonBox_ButtonsHaveIcons:
        return false;
    case SH_DialogButtonLayout:
        return QDialogButtonBox::WinLayout; // OK before Cancel
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QIcon ClassicStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    switch (icon) {
    case SP_MessageBoxInformation:
    case SP_MessageBoxWarning:
    case SP_MessageBoxCritical:
    case SP_MessageBoxQuestion:
        // The images built into the style; its icons come from the icon theme
        // where the desktop names one.
        return QIcon(baseStyle()->standardPixmap(icon, option, widget));
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}

void ClassicStyle::polish(QPalette &palette)
{
    QProxyStyle::polish(palette);
    // Set after the base style has polished the palette, so that the base style's own shadow
    // colour does not replace black.
    palette.setColor(QPalette::Shadow, Qt::black);
}

} // namespace forms
