// What lies beneath a window, for the tools that watch the program's first
// frames: the root window painted in a colour that no program here draws, and
// the count of a window's pixels that still show it. A window without a
// background of its own shows the root until the program first draws into it.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

inline constexpr unsigned long kBeneathColour = 0xff00ff;

inline void paintRootBeneath(Display *display)
{
    const Window root = DefaultRootWindow(display);
    XSetWindowBackground(display, root, kBeneathColour);
    XClearWindow(display, root);
}

// How many of the window's pixels have the colour beneath; -1 while the
// window cannot be seen.
inline long pixelsShowingBeneath(Display *display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return -1;
    XImage *image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return -1;
    long count = 0;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x)
            count += XGetPixel(image, x, y) == kBeneathColour;
    }
    XDestroyImage(image);
    return count;
}
