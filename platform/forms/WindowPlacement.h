// Where a form's window stands and how large it is: the place and outer size
// of its description, frame included. The window is mapped at its outer size
// from its first frame on wherever the X window manager tells its frame
// before the window is shown: in answer to _NET_REQUEST_FRAME_EXTENTS, or
// while the window waits on a desktop that is not shown. Elsewhere its size
// is fitted once the window has been framed.
#pragma once

#include <QRect>

#include <memory>

class QEvent;
class QWidget;

namespace x11 {
class FrameExtents;
}

namespace forms {

class WindowPlacement {
public:
    explicit WindowPlacement(QWidget &window);
    ~WindowPlacement();
    WindowPlacement(const WindowPlacement &) = delete;
    WindowPlacement &operator=(const WindowPlacement &) = delete;

    // The window's own place and outer size, frame included; never scaled.
    void setOuterGeometry(const QRect &outer);
    // Creates the native window and asks the window manager for the frame it
    // will draw; the answer comes while the program goes on.
    void askFrame();
    // Maps the window in the normal state; a window already shown stays as it is.
    void show();
    // Told each event of the window after the window has handled it.
    void windowEvent(const QEvent &event);

private:
    void fitOuterSizeToFrame();
    void revealAtOuterSize();

    QWidget &window_;
    QRect outer_;
    std::unique_ptr<x11::FrameExtents> frame_;
    bool outerSizeFitted_ = false;
    bool onHiddenDesktop_ = false;
};

} // namespace forms
