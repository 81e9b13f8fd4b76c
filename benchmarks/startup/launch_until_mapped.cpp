// Starts a program and prints how many milliseconds passed until the window
// manager showed a window of it (one whose _NET_WM_PID is the program's), then
// the program's process id; the program goes on running.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool hasViewableWindowOf(Display *display, Window root, Atom clientList, Atom wmPid, long pid)
{
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, root, clientList, 0, 1024, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) != Success || !data)
        return false;
    bool found = false;
    const auto *windows = reinterpret_cast<Window *>(data);
    for (unsigned long i = 0; i < count && !found; ++i) {
        unsigned char *pidData = nullptr;
        unsigned long pidCount = 0;
        if (XGetWindowProperty(display, windows[i], wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &pidCount,
                               &after, &pidData) == Success && pidData) {
            XWindowAttributes attributes;
            found = pidCount == 1 && *reinterpret_cast<long *>(pidData) == pid &&
                    XGetWindowAttributes(display, windows[i], &attributes) && attributes.map_state == IsViewable;
            XFree(pidData);
        }
    }
    XFree(data);
    return found;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: launch_until_mapped program [arguments]\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC); // not the program's
    const Window root = DefaultRootWindow(display);
    const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
    const Atom wmPid = XInternAtom(display, "_NET_WM_PID", False);
    XSelectInput(display, root, PropertyChangeMask | SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    while (!hasViewableWindowOf(display, root, clientList, wmPid, pid)) {
        XEvent event;
        XNextEvent(display, &event);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.1f %d\n", ms, pid);
    return 0;
}
