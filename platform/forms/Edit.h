// A single-line edit box: no length limit, its whole text selected when the
// focus comes from the keyboard, Up and Down moving the caret like Left and
// Right, an input method's composition kept as text when a click elsewhere
// takes the focus, and Enter and Esc left to the input method while it
// composes. A text put into it, by whatever road, goes in only up to its
// first line break or NUL.
#pragma once

#include <QLineEdit>
#include <QValidator>

#include <optional>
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
    bool event(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    class OneLine;
    // An edit that the toolkit took back, to be made again without what
    // followed the line break: [start, end) of the text before becomes part.
    struct Replacement {
        qsizetype start;
        qsizetype end;
        QString part;
    };

    // The toolkit's setter neither keeps an unchanged text nor shows the start.
    using QLineEdit::setText;

    // Checks each new text against the one before; the part that an edit put
    // in ends at its first line break.
    QValidator::State checkEdit(QString &text, int &caret);
    // Makes the edit that the toolkit took back, without the part after the break.
    void replaceTakenBack();

    // The text as the last edit left it.
    QString before_;
    // While the box handles an event: the toolkit takes back an edit that the
    // check refuses, with its undo steps, and the edit is made again without
    // the part after the break, as an undo step of its own.
    bool takesBack_ = false;
    std::optional<Replacement> takenBack_;

    // The text being composed, shown in the box but not yet part of it.
    QString composition_;
    // A mouse press outside the box is being dispatched while it composes.
    bool pressElsewhere_ = false;
};

} // namespace forms
