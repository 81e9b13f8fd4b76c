#include "Edit.h"

#include "KeyTable.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <algorithm>
#include <limits>
#include <utility>

namespace forms {
namespace {
constexpr int kHeightAboveText = 8;

// How much of a text goes into a box: up to its first line break (CR, LF,
// or Unicode's line and paragraph separators, which the box would show as
// spaces and the error box as breaks) or NUL, where the text ends.
qsizetype firstLine(QStringView text)
{
    return std::find_if(text.begin(), text.end(),
                        [](QChar c) {
                            return c == u'\n' || c == u'\r' || c == u'\0' || c == QChar::LineSeparator ||
                                   c == QChar::ParagraphSeparator;
                        }) -
           text.begin();
}
} // namespace

// The toolkit shows the box every new text before it takes it, whatever
// the road: typing, pasting from either clipboard, dropping, an input
// method, undoing, setting.
class TEdit::OneLine final : public QValidator {
public:
    explicit OneLine(TEdit &edit) : QValidator(&edit), edit_(edit) {}
    State validate(QString &text, int &caret) const override { return edit_.checkEdit(text, caret); }

private:
    TEdit &edit_;
};

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new OneLine(*this));
}

QValidator::State TEdit::checkEdit(QString &text, int &caret)
{
    // The edit turned [start, end) of the text before into [start, caret);
    // whatever else it put in is as it was, without a line break.
    const qsizetype common =
        std::mismatch(QStringView(text).begin(), QStringView(text).end(), before_.cbegin(), before_.cend()).first -
        QStringView(text).begin();
    const qsizetype end = before_.size() - (text.size() - caret);
    const qsizetype start = std::clamp<qsizetype>(std::min(common, end), 0, caret);
    const qsizetype kept = start + firstLine(QStringView(text).sliced(start, caret - start));
    if (kept < caret) {
        if (takesBack_) {
            takenBack_ = Replacement{start, end, text.sliced(start, kept - start)};
            return QValidator::Invalid;
        }
        // A text set whole: the toolkit keeps no undo steps for it anyway.
        text.remove(kept, caret - kept);
        caret = static_cast<int>(kept);
    }
    before_ = text;
    return QValidator::Acceptable;
}

void TEdit::replaceTakenBack()
{
    if (const std::optional<Replacement> replacement = std::exchange(takenBack_, std::nullopt)) {
        setSelection(static_cast<int>(replacement->start), static_cast<int>(replacement->end - replacement->start));
        insert(replacement->part);
    }
}

bool TEdit::event(QEvent *event)
{
    const QScopedValueRollback takesBack(takesBack_, true);
    const bool handled = QLineEdit::event(event);
    replaceTakenBack();
    return handled;
}

// The menu's paste is the box's own, so that the toolkit takes it back too.
// The toolkit names the menu's commands by their captions only.
void TEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction *command : menu->actions()) {
        if (command->text().section(u'\t', 0, 0) != QLineEdit::tr("&Paste"))
            continue;
        command->disconnect(this);
        connect(command, &QAction::triggered, this, [this] {
            const QScopedValueRollback takesBack(takesBack_, true);
            paste();
            replaceTakenBack();
        });
    }
    menu->popup(event->globalPos());
}

std::u16string TEdit::Text() const { return text().toStdU16String(); }

void TEdit::SetText(std::u16string_view text)
{
    const QString replacement = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    if (replacement != this->text()) {
        const QScopedValueRollback setWhole(takesBack_, false);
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
