// Which keys the form, its buttons, its edit boxes and the message boxes act
// on themselves, with which modifiers, and which they leave to the toolkit.
#include <forms/KeyTable.h>

#include <QKeyEvent>
#include <QTest>

using forms::KeyAction;
Q_DECLARE_METATYPE(KeyAction)

namespace {

enum class Where { Form, Button, Edit, ComposingEdit, MessageBox };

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
    return KeyAction::Toolkit;
}

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;

void row(const char *name, Where where, Qt::Key key, Qt::KeyboardModifiers modifiers, KeyAction action)
{
    QTest::newRow(name) << int(where) << int(key) << int(modifiers) << action;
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
    QTest::addColumn<int>("where");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<KeyAction>("expected");
    using enum KeyAction;
    const Qt::Key enter = Qt::Key_Return, keypadEnter = Qt::Key_Enter, esc = Qt::Key_Escape;

    row("form: Enter", Where::Form, enter, kNone, ClickDefault);
    row("form: keypad Enter", Where::Form, keypadEnter, kKeypad, ClickDefault);
    row("form: Esc", Where::Form, esc, kNone, ClickCancel);
    row("form: Shift+Enter", Where::Form, enter, kShift, Toolkit);
    row("form: Ctrl+Enter", Where::Form, enter, kCtrl, Toolkit);
    row("form: Alt+Enter", Where::Form, enter, kAlt, Toolkit);
    row("form: Ctrl+keypad Enter", Where::Form, keypadEnter, kCtrl | kKeypad, Toolkit);
    row("form: Shift+Esc", Where::Form, esc, kShift, Toolkit);
    row("form: Ctrl+Esc", Where::Form, esc, kCtrl, Toolkit);
    row("form: Alt+Esc", Where::Form, esc, kAlt, Toolkit);
    row("form: PageDown", Where::Form, Qt::Key_PageDown, kNone, Toolkit);
    row("form: Down", Where::Form, Qt::Key_Down, kNone, Toolkit);

    row("button: Enter", Where::Button, enter, kNone, ClickFocused);
    row("button: keypad Enter", Where::Button, keypadEnter, kKeypad, ClickFocused);
    row("button: Shift+Enter", Where::Button, enter, kShift, Nothing);
    row("button: Ctrl+Enter", Where::Button, enter, kCtrl, Nothing);
    row("button: Alt+Enter", Where::Button, enter, kAlt, Nothing);
    row("button: Shift+keypad Enter", Where::Button, keypadEnter, kShift | kKeypad, Nothing);
    row("button: Right", Where::Button, Qt::Key_Right, kNone, FocusNext);
    row("button: Down", Where::Button, Qt::Key_Down, kNone, FocusNext);
    row("button: Left", Where::Button, Qt::Key_Left, kNone, FocusPrevious);
    row("button: Up", Where::Button, Qt::Key_Up, kNone, FocusPrevious);
    row("button: keypad Right", Where::Button, Qt::Key_Right, kKeypad, FocusNext);
    row("button: Shift+Down", Where::Button, Qt::Key_Down, kShift, FocusNext);
    row("button: Ctrl+Left", Where::Button, Qt::Key_Left, kCtrl, FocusPrevious);
    row("button: Alt+Right", Where::Button, Qt::Key_Right, kAlt, Nothing);
    row("button: Alt+Up", Where::Button, Qt::Key_Up, kAlt, Nothing);
    row("button: Space", Where::Button, Qt::Key_Space, kNone, Toolkit);
    row("button: Esc", Where::Button, esc, kNone, Toolkit);

    row("edit: Up", Where::Edit, Qt::Key_Up, kNone, CaretLeft);
    row("edit: Down", Where::Edit, Qt::Key_Down, kNone, CaretRight);
    row("edit: Shift+Up", Where::Edit, Qt::Key_Up, kShift, CaretLeft);
    row("edit: keypad Down", Where::Edit, Qt::Key_Down, kKeypad, CaretRight);
    row("edit: Alt+Up", Where::Edit, Qt::Key_Up, kAlt, Toolkit);
    row("edit: Alt+Down", Where::Edit, Qt::Key_Down, kAlt, Toolkit);
    row("edit: Left", Where::Edit, Qt::Key_Left, kNone, Toolkit);
    row("edit: Enter", Where::Edit, enter, kNone, Toolkit);
    row("edit: Esc", Where::Edit, esc, kNone, Toolkit);

    row("composing edit: Enter", Where::ComposingEdit, enter, kNone, Nothing);
    row("composing edit: keypad Enter", Where::ComposingEdit, keypadEnter, kKeypad, Nothing);
    row("composing edit: Esc", Where::ComposingEdit, esc, kNone, Nothing);
    row("composing edit: Shift+Enter", Where::ComposingEdit, enter, kShift, Toolkit);
    row("composing edit: Down", Where::ComposingEdit, Qt::Key_Down, kNone, CaretRight);

    row("message box: Enter", Where::MessageBox, enter, kNone, Toolkit);
    row("message box: keypad Enter", Where::MessageBox, keypadEnter, kKeypad, Toolkit);
    row("message box: Esc", Where::MessageBox, esc, kNone, Toolkit);
    row("message box: Shift+Enter", Where::MessageBox, enter, kShift, Nothing);
    row("message box: Ctrl+Enter", Where::MessageBox, enter, kCtrl, Nothing);
    row("message box: Alt+Enter", Where::MessageBox, enter, kAlt, Nothing);
    row("message box: Alt+keypad Enter", Where::MessageBox, keypadEnter, kAlt | kKeypad, Nothing);
    row("message box: Shift+Esc", Where::MessageBox, esc, kShift, Toolkit);
    row("message box: Right", Where::MessageBox, Qt::Key_Right, kNone, Toolkit);
}

void KeyTableTest::action()
{
    QFETCH(int, where);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(KeyAction, expected);
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(actionAt(Where(where), event), expected);
}

QTEST_APPLESS_MAIN(KeyTableTest)
#include "tst_keytable.moc"
