// Starts a program and prints how many milliseconds passed until the window
// manager showed a window of it (one whose _NET_WM_PID is the program's), and
// until the program first drew into that window, then the program's process
// id; the program goes on running.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <set>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The first window in the client list that is the program's and viewable.
Window viewableWindowOf(Display *display, Window root, Atom clientList, Atom wmPid, long pid)
{
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, root, clientList, 0, 1024, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) != Success || !data)
        return None;
    Window found = None;
    const auto *windows = reinterpret_cast<Window *>(data);
    for (unsigned long i = 0; i < count && found == None; ++i) {
        unsigned char *pidData = nullptr;
        unsigned long pidCount = 0;
        if (XGetWindowProperty(display, windows[i], wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &pidCount,
                               &after, &pidData) == Success && pidData) {
            XWindowAttributes attributes;
            if (pidCount == 1 && *reinterpret_cast<long *>(pidData) == pid &&
                XGetWindowAttributes(display, windows[i], &attributes) && attributes.map_state == IsViewable)
                found = windows[i];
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
    int damageEvent = 0, damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError))
        return 2;
    // A window may be gone before it is watched; that is no error here.
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC); // not the program's
    const Window root = DefaultRootWindow(display);
    const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
    const Atom wmPid = XInternAtom(display, "_NET_WM_PID", False);
    XSelectInput(display, root, PropertyChangeMask | SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    std::set<Window> mapped;
    std::map<Window, Clock::time_point> firstPaint; // of each top-level window after its mapping
    Window shown = None;
    Clock::time_point shownAt;
    while (shown == None || !firstPaint.count(shown)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            // Watched from its creation: nothing is drawn into a window before it is mapped.
            const Window window = event.xcreatewindow.window;
            XSelectInput(display, window, StructureNotifyMask);
            XDamageCreate(display, window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify) {
            mapped.insert(event.xmap.window);
        } else if (event.type == damageEvent + XDamageNotify) {
            const Window window = reinterpret_cast<XDamageNotifyEvent &>(event).drawable;
            if (mapped.count(window))
                firstPaint.try_emplace(window, Clock::now());
            continue; // drawing shows no window, and the check below costs round trips
        }
        if (shown == None && (shown = viewableWindowOf(display, root, clientList, wmPid, pid)) != None)
            shownAt = Clock::now();
    }
    const auto ms = [start](Clock::time_point t) { return std::chrono::duration<double, std::milli>(t - start).count(); };
    std::printf("%.1f %.1f %d\n", ms(shownAt), ms(firstPaint[shown]), pid);
    return 0;
}
