// A caption on a form: sized to its text in its own font, opaque in the
// form's colour, never focused.
#pragma once

#include "Font.h"

#include <QLabel>

namespace forms {

class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE SetCaption)
    Q_PROPERTY(forms::TFont Font MEMBER font_ WRITE SetFont)

public:
    Q_INVOKABLE explicit TLabel(QWidget *parent);

    void SetCaption(const QString &caption);
    void SetFont(const TFont &font);

    // The caption's advance on one line, and the height of the label's font.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent *event) override;

private:
    TFont font_;
};

} // namespace forms
