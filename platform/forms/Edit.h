// A single-line edit box: no length limit, its whole text selected when the
// focus comes from the keyboard, Up and Down moving the caret like Left and
// Right, an input method's composition kept as text when a click elsewhere
// takes the focus, and Enter and Esc left to the input method while it
// composes.
#pragma once

#include <QLineEdit>

#include <string>
#include <string_view>

namespace forms {

class TEdit : public QLineEdit {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEdit(QWidget *parent);

    std::u16string Text() const;
    // Replaces the text and shows it from its beginning; writing the text the
    // box already holds changes nothing.
    void SetText(std::u16string_view text);

    // Called once the description's properties are written: the box's
    // height follows its font, the text height plus 8 pixels.
    Q_INVOKABLE void Loaded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The toolkit's setter neither keeps an unchanged text nor shows the start.
    using QLineEdit::setText;

    // The text being composed, shown in the box but not yet part of it.
    QString composition_;
    // A mouse press outside the box is being dispatched while it composes.
    bool pressElsewhere_ = false;
};

} // namespace forms
