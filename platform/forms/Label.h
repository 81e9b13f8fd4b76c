// A caption on a form: sized to its text in its own font, opaque in the
// form's colour, never focused.
#pragma once

#include <QLabel>

namespace forms {

class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget *parent);

    void SetCaption(const QString &caption);

    // The caption's advance on one line, and the height of the label's font.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent *event) override;
};

} // namespace forms
