/*
 * A click runs the OnClick handler through runHandler. Keys go through the shared key table, and
 * the toolkit's button handles whatever the table leaves.
 */
#include "Button.h"

#include "FontFaces.h"
#include "KeyTable.h"

#include <forms/shell/HandlerGuard.h>

#include <QKeyEvent>

namespace forms {

TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    // Every button can wear the heavy default frame; the form decides which one does.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, [this] {
        if (onClick_)
            runHandler([this] { onClick_(this); });
    });
}

void TButton::SetFont(const TFont &font) { useFormFont(*this, font_, font); }

void TButton::keyPressEvent(QKeyEvent *event)
{
    switch (const KeyAction action = buttonKeyAction(*event); action) {
    case KeyAction::ClickFocused:
        click();
        break;
    case KeyAction::FocusNext:
    case KeyAction::FocusPrevious:
        // True moves the focus forward and false moves it backward along the Tab order.
        focusNextPrevChild(action == KeyAction::FocusNext);
        break;
    case KeyAction::Nothing:
        break;
    // Any action not listed above leaves the key to the toolkit's push button.
    default:
        QPushButton::keyPressEvent(event);
    }
}

} // namespace forms
