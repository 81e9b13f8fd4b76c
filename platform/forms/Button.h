// A push button: clicked by the mouse, by Space, and by Enter while it has the
// focus; the arrow keys move the focus along the form's Tab order.
#pragma once

#include <QPushButton>

namespace forms {

class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget *parent);

    // Enter in the form clicks the Default button, Esc the Cancel button.
    bool Default() const { return default_; }
    void SetDefault(bool isDefault) { default_ = isDefault; }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool isCancel) { cancel_ = isCancel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool default_ = false;
    bool cancel_ = false;
};

} // namespace forms
