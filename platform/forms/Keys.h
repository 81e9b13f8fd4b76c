// Small predicates on key events shared by the form and its controls.
#pragma once

#include <QKeyEvent>

namespace forms {

inline bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Enter and Esc act only without Shift, Ctrl and Alt.
inline bool hasNoCommandModifiers(const QKeyEvent *event)
{
    return !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

// +1 for Right and Down, -1 for Left and Up, 0 for any other key.
inline int arrowStep(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        return 1;
    case Qt::Key_Left:
    case Qt::Key_Up:
        return -1;
    default:
        return 0;
    }
}

} // namespace forms
