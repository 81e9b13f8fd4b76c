// What the first-frame spy and the start-up timers read of other clients'
// windows through Xlib: the root's children followed, a property's first
// value, and the frame that holds a window.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <optional>

// The first value of a window's property of 32-bit items; none where it has none.
inline std::optional<long> firstValue(Display *display, Window window, const char *name, Atom type = XA_CARDINAL)
{
    Atom actualType;
    int format;
    unsigned long count = 0, after;
    unsigned char *data = nullptr;
    std::optional<long> value;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1, False, type, &actualType, &format,
                           &count, &after, &data) == Success &&
        data) {
        if (count == 1)
            value = *reinterpret_cast<long *>(data);
        XFree(data);
    }
    return value;
}

// The child of the root that holds window.
inline Window topLevel(Display *display, Window window, Window root)
{
    for (;;) {
        Window rootReturn, parent, *children = nullptr;
        unsigned int count;
        if (!XQueryTree(display, window, &rootReturn, &parent, &children, &count))
            return None;
        if (children)
            XFree(children);
        if (parent == root)
            return window;
        window = parent;
    }
}

// The display, following the root's children (their creation, mapping and
// moves); a window gone before it is read is no error. Null without a display.
inline Display *openDisplayFollowingRoot()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    return display;
}
