// A single-line edit box: no length limit, its whole text selected when the
// focus comes from the keyboard, and Up and Down moving the caret like Left
// and Right.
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
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The toolkit's setter neither keeps an unchanged text nor shows the start.
    using QLineEdit::setText;
};

} // namespace forms
