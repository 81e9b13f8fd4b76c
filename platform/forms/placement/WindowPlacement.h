// Where a window of the program stands and how large it is, frame included,
// from its first frame on. The main window stands at its designed place and
// outer size, the place measured from the primary monitor's top left corner;
// a box is centred, frame and all, on the work area of the monitor that
// shows its owner.
//
// Each window goes through these states, in this order, skipping those that
// do not apply:
//   Unplaced        its native window exists, with the window colour as the
//                   X server's background, so that no frame of it shows
//                   what lies beneath;
//   FrameAsked      the X window manager was asked for the frame it will
//                   draw (_NET_REQUEST_FRAME_EXTENTS), where it offers that;
//   FrameTold       it told the frame before the window is mapped; the
//                   window is mapped at its outer size from its first frame;
//   OnHiddenDesktop (the main window only) it has not told the frame within
//                   a fair chance of doing so, and offers several desktops:
//                   the window is mapped on a desktop that is not shown,
//                   where the window manager frames it and tells the frame;
//                   it comes to the current desktop once that is told, or
//                   after a time-out, told or not;
//   AwaitingFrame   mapped with the frame unknown, at its client size: fitted
//                   as soon as the window manager has framed it;
//   Fitted          at its place and outer size.
// A frame that does not fit the screen, or leaves no room for the client
// area, is no answer.
#pragma once

#include <QObject>
#include <QRect>

#include <chrono>
#include <memory>
#include <optional>

class QWidget;

namespace x11 {
class FrameExtents;
}

namespace forms {

class WindowPlacement : public QObject {
public:
    enum class Target { DesignedPlace, CentredOnOwner };
    enum class State { Unplaced, FrameAsked, FrameTold, OnHiddenDesktop, AwaitingFrame, Fitted };

    WindowPlacement(QWidget &window, Target target);
    ~WindowPlacement() override;

    // Creates the native window and asks for its frame: the window manager
    // answers while the program goes on.
    void prepare();
    // The main window's designed place and outer size, frame included; never scaled.
    void setDesignedGeometry(const QRect &outer);
    // Waits, handling only the X server's events, until the frame is told or
    // the window manager has had a fair chance to tell it.
    void awaitFrame();
    // Maps the main window in the normal state; a window already shown stays as it is.
    void show();

    State state() const { return state_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<QMargins> fittingFrame(const std::optional<QMargins> &frame) const;
    QRect targetOuter(const QMargins &frame) const;
    void placeBeforeMapping();
    void revealFromHiddenDesktop();
    void fitToKnownFrame();
    void placeWithin(const QMargins &frame);

    QWidget &window_;
    const Target target_;
    State state_ = State::Unplaced;
    QRect designed_;
    std::unique_ptr<x11::FrameExtents> frame_;
    std::chrono::steady_clock::time_point asked_;
};

} // namespace forms
