// The scrolling client area of a form. It takes no keys of its own: a key
// that the focused control does not use goes on to the form, which acts only
// on Enter and Esc. Focus moves are the form's; the form scrolls the control
// that gets the focus fully into view.
#pragma once

#include <QScrollArea>

namespace forms {

class FormScrollArea : public QScrollArea {
    Q_OBJECT

public:
    explicit FormScrollArea(QWidget *parent);

    // Scrolls as little as shows the whole of control, a child of the
    // scrolled widget; where it is larger than the view, its top left.
    void scrollIntoView(const QWidget *control);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
};

} // namespace forms
