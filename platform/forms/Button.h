// A push button: clicked by the mouse, by Space, and by Enter while it has the
// focus; the arrow keys move the focus along the form's Tab order.
#pragma once

#include "EventHandlers.h"
#include "Font.h"

#include <QPushButton>

namespace forms {

class TButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(forms::TFont Font MEMBER font_ WRITE SetFont)
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
    Q_PROPERTY(forms::TNotifyEvent OnClick MEMBER onClick_ WRITE SetOnClick)

public:
    Q_INVOKABLE explicit TButton(QWidget *parent);

    void SetFont(const TFont &font);
    void SetOnClick(const TNotifyEvent &onClick) { onClick_ = onClick; }

    // Enter in the form clicks the Default button, Esc the Cancel button.
    bool Default() const { return default_; }
    void SetDefault(bool isDefault) { default_ = isDefault; }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool isCancel) { cancel_ = isCancel; }

    // The heavy frame that shows which button Enter clicks; the form moves it.
    bool HasDefaultFrame() const { return QPushButton::isDefault(); }
    void ShowDefaultFrame(bool shown) { QPushButton::setDefault(shown); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The toolkit's names for the frame would read as the Default above.
    using QPushButton::isDefault;
    using QPushButton::setDefault;

    TFont font_;
    bool default_ = false;
    bool cancel_ = false;
    TNotifyEvent onClick_;
};

} // namespace forms
