/*
 * Maps a key press to what the form, a button, an edit box or a message box does with it. Shift,
 * Ctrl and Alt count as command modifiers. The edit box's answer leans on the form's: a key the
 * form would act on is swallowed while the box composes.
 */
#include "KeyTable.h"

#include <QKeyEvent>

namespace forms {
namespace {

bool isEnter(const QKeyEvent &event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

bool hasCommandModifiers(const QKeyEvent &event)
{
    return event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

bool hasAlt(const QKeyEvent &event) { return event.modifiers() & Qt::AltModifier; }

} // namespace

KeyAction formKeyAction(const QKeyEvent &event)
{
    // Modifiers are checked first, so Shift+Enter or Ctrl+Esc go to the toolkit and never click
    // the Default or Cancel button.
    if (hasCommandModifiers(event))
        return KeyAction::Toolkit;
    if (isEnter(event))
        return KeyAction::ClickDefault;
    if (event.key() == Qt::Key_Escape)
        return KeyAction::ClickCancel;
    return KeyAction::Toolkit;
}

KeyAction buttonKeyAction(const QKeyEvent &event)
{
    // Enter is decided before the arrows; with any modifier it is swallowed rather than clicking
    // the focused button.
    if (isEnter(event))
        return hasCommandModifiers(event) ? KeyAction::Nothing : KeyAction::ClickFocused;
    switch (event.key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        return hasAlt(event) ? KeyAction::Nothing : KeyAction::FocusNext;
    case Qt::Key_Left:
    case Qt::Key_Up:
        return hasAlt(event) ? KeyAction::Nothing : KeyAction::FocusPrevious;
    default:
        return KeyAction::Toolkit;
    }
}

KeyAction editKeyAction(const QKeyEvent &event, bool composing)
{
    // Only a plain Enter or Esc gives something other than Toolkit from the form, so these two are
    // dropped while composing; Shift+Enter falls through.
    if (composing && formKeyAction(event) != KeyAction::Toolkit)
        return KeyAction::Nothing;
    if (hasAlt(event))
        return KeyAction::Toolkit;
    // Up and Down move the caret by one character as Left and Right do.
    if (event.key() == Qt::Key_Up)
        return KeyAction::CaretLeft;
    if (event.key() == Qt::Key_Down)
        return KeyAction::CaretRight;
    return KeyAction::Toolkit;
}

KeyAction messageBoxKeyAction(const QKeyEvent &event)
{
    // A focused button would click itself on Shift+Enter or Ctrl+Enter too.
    return isEnter(event) && hasCommandModifiers(event) ? KeyAction::Nothing : KeyAction::Toolkit;
}

} // namespace forms
