// The frame that the X window manager draws around a window, as it tells it
// in the window's _NET_FRAME_EXTENTS: asked for before the window is mapped,
// or told when the window manager frames the window. Only four values are an
// answer; whether they fit the window is for its placement to judge.
#pragma once

#include <QMargins>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QWindow;

namespace x11 {

class FrameExtents {
public:
    // Follows the frame of the window, created but not yet mapped; on other
    // platforms there is none to follow.
    explicit FrameExtents(QWindow &window);
    ~FrameExtents();
    FrameExtents(const FrameExtents &) = delete;
    FrameExtents &operator=(const FrameExtents &) = delete;

    // Asks the window manager for the frame it will draw around the window
    // (_NET_REQUEST_FRAME_EXTENTS), where it offers that; the answer comes
    // while the program goes on. False where nothing was asked.
    bool request();
    // The extents told so far.
    std::optional<QMargins> told() const { return told_; }
    // The frame of the window once the window manager has framed it: where
    // it tells frames, what it told (the toolkit would read the same
    // property unchecked); where it tells none, what its frame window adds
    // around the window, if that frame is all seen (one of an alpha channel
    // may hold an unseen shadow: weston's Xwayland draws 32 pixels of it).
    // Where the program does not run on X11, the toolkit's own frame.
    std::optional<QMargins> frame() const;
    // Waits until the extents are told or the deadline has passed; meanwhile
    // only the X server's events are handled: input waits, and so do the
    // other sockets (a quit signal, the session manager). Untold by then,
    // the extents are read from the window once.
    void awaitUntil(std::chrono::steady_clock::time_point deadline);
    // Called, while the toolkit handles the X server's events, each time the
    // window manager tells extents that fit; where it tells no frames, when it
    // takes the window into its frame (it has framed it then).
    void onTold(std::function<void()> told) { onTold_ = std::move(told); }

private:
    class Listener;

    void propertyChanged(std::uint32_t property);
    void reparented();
    // The extents the window's property holds now, if it holds four.
    std::optional<QMargins> readExtents() const;

    QWindow &toolkitWindow_;
    // The X11 ids of the window and of the property that tells; 0 for none.
    std::uint32_t window_ = 0;
    std::uint32_t extentsProperty_ = 0;
    std::optional<QMargins> told_;
    std::function<void()> onTold_;
    std::function<void()> wake_;
    std::unique_ptr<Listener> listener_;
};

} // namespace x11
