#include "Button.h"

#include "Keys.h"

#include <QKeyEvent>

namespace forms {

TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    // Every button can wear the heavy default frame; the form decides which one does.
    setAutoDefault(true);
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
