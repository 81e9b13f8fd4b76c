// The program's one filter of the X server's events beyond what the toolkit
// handles: each event about one of the program's windows goes to the
// listeners of that window, in the order they began to listen.
#pragma once

#include <cstdint>

namespace x11 {

// What a listener is told of a client message: its type, and its first value where its values are of 32 bits.
struct ClientMessage {
    std::uint32_t type;
    std::uint8_t format;
    std::uint32_t first;
};

class WindowEventListener {
public:
    // Told once the listener listens to window, until it stops.
    WindowEventListener() = default;
    WindowEventListener(const WindowEventListener &) = delete;
    WindowEventListener &operator=(const WindowEventListener &) = delete;

    // A property of the window changed (or was deleted).
    virtual void propertyChanged(std::uint32_t /*atom*/) {}
    // A client message to the window; true when it is taken, and goes neither
    // to the later listeners nor to the toolkit.
    virtual bool clientMessage(const ClientMessage &) { return false; }
    // The window manager took the window into a frame of its own.
    virtual void reparented() {}
    // The window was destroyed.
    virtual void destroyed() {}

protected:
    ~WindowEventListener() = default;
};

// Where the program does not run on X11, nothing is ever told.
void listen(std::uint32_t window, WindowEventListener &listener);
void stopListening(WindowEventListener &listener);

} // namespace x11
