// The keys that the form, its buttons, its edit boxes and the message boxes
// act on themselves, each with the modifiers it needs, in one place:
//
//   where        key                      modifiers                 action
//   form         Enter (either)           no Shift, Ctrl or Alt     clicks the Default button
//   form         Esc                      no Shift, Ctrl or Alt     clicks the Cancel button
//   button       Enter (either)           no Shift, Ctrl or Alt     clicks the focused button
//   button       Enter (either)           any of them               nothing
//   button       Right, Down / Left, Up   no Alt                    focus to the next / previous control
//   button       any arrow                Alt                       nothing
//   edit box     Up / Down                no Alt                    the caret as Left / Right do
//   edit box     the form's Enter, Esc    while it composes         nothing: the input method's
//   message box  Enter (either)           any of Shift, Ctrl, Alt   nothing
//
// Every other key goes to the toolkit's own handling of the control that has
// the focus (the edit box's editing keys, Space on a button, Tab and
// Shift+Tab between controls, Esc and Enter in a message box). A key that the
// control does not use reaches the form, which acts only on the two above:
// the window does not scroll on any key. An input method that composes
// answers for each key late (ibus over the bus, later still under load), and
// the key may reach the box before that answer: an Enter or Esc that comes
// while the box shows a composition is the input method's, which ends the
// composition with it, and the form does not act on it.
#pragma once

class QKeyEvent;

namespace forms {

enum class KeyAction {
    Toolkit, // the toolkit's own handling
    Nothing,
    ClickDefault,
    ClickCancel,
    ClickFocused,
    FocusNext,
    FocusPrevious,
    CaretLeft,
    CaretRight,
};

KeyAction formKeyAction(const QKeyEvent &event);
KeyAction buttonKeyAction(const QKeyEvent &event);
KeyAction editKeyAction(const QKeyEvent &event, bool composing);
KeyAction messageBoxKeyAction(const QKeyEvent &event);

} // namespace forms
