/*
 * Wraps the toolkit's Windows style. It changes three hints for message and dialog buttons and
 * makes the palette's shadow black.
 */
#include "ClassicStyle.h"

#include <QDialogButtonBox>
#include <QStyleFactory>

namespace forms {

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
        // Every other hint is the Windows style's own.
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

void ClassicStyle::polish(QPalette &palette)
{
    // The base palette is set first, so the black shadow set after it is not overwritten.
    QProxyStyle::polish(palette);
    palette.setColor(QPalette::Shadow, Qt::black);
}

} // namespace forms
