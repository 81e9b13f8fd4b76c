// Which keys the form, its buttons, its edit boxes and the message boxes act
// on themselves, with which modifiers, and which they leave to the toolkit.
#include <forms/KeyTable.h>

#include <QKeyEvent>
#include <QTest>

#include <utility>

using forms::KeyAction;
// Registers KeyAction with the meta-type system so it can be the type of a QTest data column.
Q_DECLARE_METATYPE(KeyAction)

namespace {

// ComposingEdit is an edit box that calls editKeyAction with true as the second argument; Edit
// passes false.
enum class Where { Form, Button, Edit, ComposingEdit, MessageBox };

// Sends each place to its own classifier, so one table covers all five.
KeyAction actionAt(Where where, const QKeyEvent &event)
{
    switch (where) {
    case Where::Form:
        return forms::formKeyAction(event);
    case Where::Button:
        return forms::buttonKeyAction(event);
    case Where::Edit:
        return forms::editKeyAction(event, false);
    case Where::ComposingEdit:
        return forms::editKeyAction(event, true);
    case Where::MessageBox:
        return forms::messageBoxKeyAction(event);
    }
    // This is reached only if where is outside the enumerators, and it gives the function a return
    // on every path.
    return KeyAction::Toolkit;
}

// Typed flag sets, so that rows can pass kNone and so that `modifier | kKeypad` adds the keypad
// flag to a single modifier.
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;

void row(const QByteArray &name, Where where, Qt::Key key, Qt::KeyboardModifiers modifiers, KeyAction action)
{
    // Where, key and modifiers are stored as plain ints so the columns need no extra registration;
    // action() casts them back.
    QTest::newRow(name.constData()) << int(where) << int(key) << int(modifiers) << action;
}

} // namespace

class KeyTableTest : public QObject {
    Q_OBJECT

private slots:
    void action_data();
    void action();
};

void KeyTableTest::action_data()
{
    // The column order must match the order of the << operators in row().
    QTest::addColumn<int>("where");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<KeyAction>("expected");
    using enum KeyAction;
    // Key_Return is the main Enter key and Key_Enter is the keypad one, so the keypad rows also
    // carry KeypadModifier.
    const Qt::Key enter = Qt::Key_Return, keypadEnter = Qt::Key_Enter, esc = Qt::Key_Escape;

    // On the form, Enter from either key clicks the default button and Esc clicks the cancel
    // button. Paging and arrow keys go to the toolkit.
    row("form: Enter", Where::Form, enter, kNone, ClickDefault);
    row("form: keypad Enter", Where::Form, keypadEnter, kKeypad, ClickDefault);
    row("form: Esc", Where::Form, esc, kNone, ClickCancel);
    row("form: PageDown", Where::Form, Qt::Key_PageDown, kNone, Toolkit);
    row("form: Down", Where::Form, Qt::Key_Down, kNone, Toolkit);

    // On a button, Enter clicks the focused button itself, and the arrows move focus: Right and
    // Down forward, Left and Up back.
    row("button: Enter", Where::Button, enter, kNone, ClickFocused);
    row("button: keypad Enter", Where::Button, keypadEnter, kKeypad, ClickFocused);
    row("button: Right", Where::Button, Qt::Key_Right, kNone, FocusNext);
    row("button: Down", Where::Button, Qt::Key_Down, kNone, FocusNext);
    row("button: Left", Where::Button, Qt::Key_Left, kNone, FocusPrevious);
    row("button: Up", Where::Button, Qt::Key_Up, kNone, FocusPrevious);
    // The keypad flag, Shift and Ctrl do not change what an arrow does. With Alt the arrow does
    // nothing at all and is not passed to the toolkit.
    row("button: keypad Right", Where::Button, Qt::Key_Right, kKeypad, FocusNext);
    row("button: Shift+Down", Where::Button, Qt::Key_Down, Qt::ShiftModifier, FocusNext);
    row("button: Ctrl+Left", Where::Button, Qt::Key_Left, Qt::ControlModifier, FocusPrevious);
    row("button: Alt+Right", Where::Button, Qt::Key_Right, Qt::AltModifier, Nothing);
    row("button: Alt+Up", Where::Button, Qt::Key_Up, Qt::AltModifier, Nothing);
    // On a button, Space and Esc are left to the toolkit.
    row("button: Space", Where::Button, Qt::Key_Space, kNone, Toolkit);
    row("button: Esc", Where::Button, esc, kNone, Toolkit);

    // In an edit box, Up and Down move the caret left and right, also with Shift or the keypad
    // flag. With Alt they go to the toolkit, as Left, Enter and Esc do.
    row("edit: Up", Where::Edit, Qt::Key_Up, kNone, CaretLeft);
    row("edit: Down", Where::Edit, Qt::Key_Down, kNone, CaretRight);
    row("edit: Shift+Up", Where::Edit, Qt::Key_Up, Qt::ShiftModifier, CaretLeft);
    row("edit: keypad Down", Where::Edit, Qt::Key_Down, kKeypad, CaretRight);
    row("edit: Alt+Up", Where::Edit, Qt::Key_Up, Qt::AltModifier, Toolkit);
    row("edit: Alt+Down", Where::Edit, Qt::Key_Down, Qt::AltModifier, Toolkit);
    row("edit: Left", Where::Edit, Qt::Key_Left, kNone, Toolkit);
    row("edit: Enter", Where::Edit, enter, kNone, Toolkit);
    row("edit: Esc", Where::Edit, esc, kNone, Toolkit);

    // While text is being composed, Enter and Esc are swallowed and Down still moves the caret.
    row("composing edit: Enter", Where::ComposingEdit, enter, kNone, Nothing);
    row("composing edit: keypad Enter", Where::ComposingEdit, keypadEnter, kKeypad, Nothing);
    row("composing edit: Esc", Where::ComposingEdit, esc, kNone, Nothing);
    row("composing edit: Down", Where::ComposingEdit, Qt::Key_Down, kNone, CaretRight);

    // Without modifiers, a message box leaves Enter, Esc and the arrows to the toolkit.
    row("message box: Enter", Where::MessageBox, enter, kNone, Toolkit);
    row("message box: keypad Enter", Where::MessageBox, keypadEnter, kKeypad, Toolkit);
    row("message box: Esc", Where::MessageBox, esc, kNone, Toolkit);
    row("message box: Right", Where::MessageBox, Qt::Key_Right, kNone, Toolkit);

    // With Shift, Ctrl or Alt, Enter and Esc are no longer the form's; a button
    // and a message box do nothing on Enter, and a composing box leaves it to
    // the toolkit.
    const std::pair<const char *, Qt::KeyboardModifier> commandModifiers[] = {
        {"Shift", Qt::ShiftModifier}, {"Ctrl", Qt::ControlModifier}, {"Alt", Qt::AltModifier}};
    // Each of the three modifiers adds nine rows, with names such as "form: Shift+Enter".
    for (const auto &[name, modifier] : commandModifiers) {
        const QByteArray prefix = QByteArray(name) + "+";
        row("form: " + prefix + "Enter", Where::Form, enter, modifier, Toolkit);
        // The keypad rows keep the keypad flag next to the modifier, as a real keypad press
        // carries both.
        row("form: " + prefix + "keypad Enter", Where::Form, keypadEnter, modifier | kKeypad, Toolkit);
        row("form: " + prefix + "Esc", Where::Form, esc, modifier, Toolkit);
        row("button: " + prefix + "Enter", Where::Button, enter, modifier, Nothing);
        row("button: " + prefix + "keypad Enter", Where::Button, keypadEnter, modifier | kKeypad, Nothing);
        row("composing edit: " + prefix + "Enter", Where::ComposingEdit, enter, modifier, Toolkit);
        // With a modifier, Enter in a message box gives Nothing, while Esc stays with the toolkit.
        row("message box: " + prefix + "Enter", Where::MessageBox, enter, modifier, Nothing);
        row("message box: " + prefix + "keypad Enter", Where::MessageBox, keypadEnter, modifier | kKeypad, Nothing);
        row("message box: " + prefix + "Esc", Where::MessageBox, esc, modifier, Toolkit);
    }
}

void KeyTableTest::action()
{
    QFETCH(int, where);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(KeyAction, expected);
    // A key press with no text, built from the row's key and its combined modifier flags.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    // The int column is cast back to Where before dispatching.
    QCOMPARE(actionAt(Where(where), event), expected);
}

QTEST_GUILESS_MAIN(KeyTableTest)
#include "tst_keytable.moc"
