#include "FormScrollArea.h"

#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace forms {
namespace {

// The scroll bar's value that shows [first, last] in a view of length view.
int valueShowing(const QScrollBar *bar, int first, int last, int view)
{
    return std::min(std::max(bar->value(), last + 1 - view), first);
}

} // namespace

FormScrollArea::FormScrollArea(QWidget *parent) : QScrollArea(parent) {}

void FormScrollArea::scrollIntoView(const QWidget *control)
{
    const QRect area = control->geometry();
    const QSize view = viewport()->size();
    horizontalScrollBar()->setValue(valueShowing(horizontalScrollBar(), area.left(), area.right(), view.width()));
    verticalScrollBar()->setValue(valueShowing(verticalScrollBar(), area.top(), area.bottom(), view.height()));
}

void FormScrollArea::keyPressEvent(QKeyEvent *event) { event->ignore(); }

// The scroll area's own version would scroll the focused box's caret into
// view, with a margin, after the form has moved the focus.
bool FormScrollArea::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

} // namespace forms
