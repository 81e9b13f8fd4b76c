#include "Edit.h"

#include "KeyTable.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <limits>
#include <utility>

namespace forms {
namespace {
constexpr int kHeightAboveText = 8;
} // namespace

TEdit::TEdit(QWidget *parent) : QLineEdit(parent) { setMaxLength(std::numeric_limits<int>::max()); }

std::u16string TEdit::Text() const { return text().toStdU16String(); }

void TEdit::SetText(std::u16string_view text)
{
    const QString replacement = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    if (replacement != this->text()) {
        QLineEdit::setText(replacement);
        setCursorPosition(0); // a new text shows from its beginning
    }
}

void TEdit::Loaded() { resize(width(), fontMetrics().height() + kHeightAboveText); }

void TEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // A click places the caret, and a window coming back keeps the selection.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::OtherFocusReason:
        selectAll();
        break;
    default:
        break;
    }
}

// A press in one of the program's windows reaches the window before the
// control under the mouse, and the focus moves between the two. Some input
// methods drop the composition as the focus leaves (ibus under Qt 6.8 asks
// to clear it); a click on a button must compute with what the user sees.
bool TEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        pressElsewhere_ = watched->isWindowType() && !rect().contains(mapFromGlobal(press->globalPosition().toPoint()));
    }
    return false;
}

void TEdit::focusOutEvent(QFocusEvent *event)
{
    pressElsewhere_ = false;
    QLineEdit::focusOutEvent(event);
}

void TEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString shown = std::exchange(composition_, event->preeditString());
    const bool dropsComposition =
        pressElsewhere_ && !shown.isEmpty() && composition_.isEmpty() && event->commitString().isEmpty();
    // The presses are watched only while the box composes.
    if (composition_.isEmpty()) {
        pressElsewhere_ = false;
        QCoreApplication::instance()->removeEventFilter(this);
    } else if (shown.isEmpty()) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    if (dropsComposition) {
        QInputMethodEvent commit;
        commit.setCommitString(shown);
        QLineEdit::inputMethodEvent(&commit);
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    const KeyAction action = editKeyAction(*event, !composition_.isEmpty());
    if (action == KeyAction::Nothing) {
        event->accept();
        return;
    }
    if (action == KeyAction::CaretLeft || action == KeyAction::CaretRight) {
        QKeyEvent sideways(event->type(), action == KeyAction::CaretLeft ? Qt::Key_Left : Qt::Key_Right,
                           event->modifiers(), event->text(), event->isAutoRepeat(),
                           static_cast<ushort>(event->count()));
        QLineEdit::keyPressEvent(&sideways);
        event->setAccepted(sideways.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace forms
