// The look of the classic desktop on Qt's "Windows" style: the default button
// wears a heavy black frame, message boxes centre their buttons, and dialog
// buttons carry captions without icons; message boxes show the style's own
// icons, whatever the desktop's icon theme.
#pragma once

#include <QProxyStyle>

namespace forms {

class ClassicStyle : public QProxyStyle {
    Q_OBJECT

public:
    ClassicStyle();

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override;
    void polish(QPalette &palette) override;
    using QProxyStyle::polish;
};

} // namespace forms
