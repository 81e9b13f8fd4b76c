/*
 * Makes a plain-text caption that never takes the focus and is sized to its text. Setting the
 * caption and each later font change resize it to sizeHint.
 */
#include "Label.h"

#include "FontFaces.h"

#include <QEvent>

namespace forms {

TLabel::TLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setFocusPolicy(Qt::NoFocus);
}

void TLabel::SetCaption(const QString &caption)
{
    setText(caption);
    resize(sizeHint());
}

void TLabel::SetFont(const TFont &font) { useFormFont(*this, font_, font); }

QSize TLabel::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // Width is the advance of the whole text on one line, height one line of the font; an empty
    // caption gives width 0.
    return {metrics.horizontalAdvance(text()), metrics.height()};
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // A label without a caption yet is sized when it gets one.
    if (event->type() == QEvent::FontChange && !text().isEmpty())
        resize(sizeHint());
}

} // namespace forms
