#include "Edit.h"

#include "KeyTable.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <limits>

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

void TEdit::keyPressEvent(QKeyEvent *event)
{
    const KeyAction action = editKeyAction(*event);
    if (action == KeyAction::CaretLeft || action == KeyAction::CaretRight) {
        QKeyEvent sideways(event->type(), action == KeyAction::CaretLeft ? Qt::Key_Left : Qt::Key_Right,
                           event->modifiers(),
                           event->text(), event->isAutoRepeat(), static_cast<ushort>(event->count()));
        QLineEdit::keyPressEvent(&sideways);
        event->setAccepted(sideways.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace forms
