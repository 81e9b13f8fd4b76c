// Where a window of the program stands and how large it is, frame included,
// from its first frame on. Its target is a value: the main window's designed
// place and outer size, the place measured from the primary monitor's top
// left corner; without one (a box), centred, frame and all, on the work area
// of the monitor that shows its owner.
//
// The window is prepared as it is made: its native window exists, with the
// window colour as the X server's background, so that no frame of it shows
// what lies beneath, and the X window manager is asked for the frame it will
// draw (_NET_REQUEST_FRAME_EXTENTS), where it offers that. Before the window
// is shown, the window manager has a fair chance to tell the frame. Then, as
// its native window is shown, one decision places it:
//   told            the frame the window manager told fits: the window is
//                   placed within it and mapped at its outer size from its
//                   first frame (Fitted);
//   hidden desktop  the window has a designed place and the window manager
//                   offers several desktops: it is mapped on a desktop that
//                   is not shown, where the window manager frames it and
//                   tells the frame; it comes to the current desktop once
//                   that is told, or after a time-out, told or not
//                   (OnHiddenDesktop, then AwaitingFrame or Fitted);
//   else            mapped with the frame unknown, its client area at the
//                   target as if it had no frame, and fitted as soon as the
//                   window manager has framed it (AwaitingFrame, then Fitted).
// A frame that does not fit the screen, or leaves no room for the client
// area, is no answer. Once fitted, the window follows the frame no further:
// a later change (maximised, another theme) is the toolkit's.
#pragma once

#include <QObject>
#include <QRect>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

class QWidget;

namespace x11 {
class FrameExtents;
}

namespace forms {

class WindowPlacement : public QObject {
public:
    explicit WindowPlacement(QWidget &window);
    ~WindowPlacement() override;

    // Creates the native window and asks for its frame: the window manager
    // answers while the program goes on.
    void prepare();
    // The window's designed place and outer size, frame included; never scaled.
    void setDesignedGeometry(const QRect &outer);
    // Waits, handling only the X server's events, until the frame is told or
    // the window manager has had a fair chance to tell it.
    void awaitFrame();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class State { Unplaced, OnHiddenDesktop, AwaitingFrame, Fitted };

    void place();
    void revealFromHiddenDesktop();
    void fitToKnownFrame();
    void placeWithin(const QMargins &frame);
    std::optional<QMargins> fittingFrame(const std::optional<QMargins> &frame) const;
    QRect targetOuter(const QMargins &frame) const;

    QWidget &window_;
    State state_ = State::Unplaced;
    std::optional<QRect> designed_;
    std::unique_ptr<x11::FrameExtents> frame_;
    std::optional<std::chrono::steady_clock::time_point> asked_;
    std::uint32_t currentDesktop_ = 0; // where the window comes back from the hidden desktop
};

} // namespace forms
