// The program's one filter of the X server's events beyond what the toolkit
// handles: each event about one of the program's windows goes to the
// listeners of that window, in the order they began to listen.
#pragma once

#include <xcb/xcb.h>

namespace x11 {

class WindowEventListener {
public:
    // Told once the listener listens to window, until it stops.
    WindowEventListener() = default;
    WindowEventListener(const WindowEventListener &) = delete;
    WindowEventListener &operator=(const WindowEventListener &) = delete;

    // A property of the window changed (or was deleted).
    virtual void propertyChanged(xcb_atom_t) {}
    // A client message to the window; true when it is taken, and goes neither
    // to the later listeners nor to the toolkit.
    virtual bool clientMessage(const xcb_client_message_event_t &) { return false; }
    // The window was destroyed.
    virtual void destroyed() {}

protected:
    ~WindowEventListener() = default;
};

// Where the program does not run on X11, nothing is ever told.
void listen(xcb_window_t window, WindowEventListener &listener);
void stopListening(WindowEventListener &listener);

} // namespace x11
