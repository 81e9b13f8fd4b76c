#include "Button.h"

#include "Application.h"
#include "Fonts.h"
#include "Keys.h"

#include <QKeyEvent>

namespace forms {

TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    // Every button can wear the heavy default frame; the form decides which one does.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, [this] {
        if (onClick_)
            Application->Guard([this] { onClick_(this); });
    });
}

void TButton::SetFont(const TFont &font)
{
    font_ = font;
    setFont(formFont(font.Name, font.pixelHeight()));
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    if (isEnter(event)) {
        if (hasNoCommandModifiers(event))
            click();
        return;
    }
    if (const int step = arrowStep(event)) {
        if (!(event->modifiers() & Qt::AltModifier))
            focusNextPrevChild(step > 0);
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace forms
