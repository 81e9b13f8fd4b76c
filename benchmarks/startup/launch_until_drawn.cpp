// Starts a program and prints, in milliseconds from the start, when the window
// manager showed a window of it (one whose _NET_WM_PID is the program's), when
// the program first drew into that window and when it last drew in the first
// burst of drawing (X damage, ended by a quiet spell); then how many of the
// window's pixels showed what lies beneath it as soon as it could be seen, and
// the program's process id. The program goes on running.
//
// What lies beneath is the root window, painted in a colour that no program
// here draws. A window that has no background of its own shows it until the
// program first draws; one with a background shows that from its first frame.
// The window's pixels are read at the first mapping after which it can be
// read, its frame's, before the round trips that find the program's window.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <set>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// No drawing for this long ends the first burst; the caret's first blink
// comes half a second after the focus.
constexpr std::chrono::milliseconds kQuietSpell{200};
constexpr unsigned long kBeneathColour = 0xff00ff;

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

// How many of the window's pixels on the screen have the colour beneath; -1
// when they cannot be read.
long pixelsShowingBeneath(Display *display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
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

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: launch_until_drawn program [arguments]\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError) ||
        DefaultDepth(display, DefaultScreen(display)) != 24)
        return 2;
    // A window may be gone before it is watched; that is no error here.
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC); // not the program's
    const Window root = DefaultRootWindow(display);
    const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
    const Atom wmPid = XInternAtom(display, "_NET_WM_PID", False);
    XSetWindowBackground(display, root, kBeneathColour);
    XClearWindow(display, root);
    XSelectInput(display, root, PropertyChangeMask | SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    std::set<Window> mapped;
    std::map<Window, long> beneathAtMapping; // of each top-level window, once it could be read
    std::map<Window, Clock::time_point> firstDrawing, lastDrawing; // of each top-level window after its mapping
    Window shown = None;
    Clock::time_point shownAt;
    for (;;) {
        if (!XPending(display)) {
            if (shown != None && lastDrawing.count(shown)) {
                const auto quiet = lastDrawing[shown] + kQuietSpell - Clock::now();
                pollfd connection{ConnectionNumber(display), POLLIN, 0};
                if (quiet <= Clock::duration::zero() ||
                    poll(&connection, 1, int(std::chrono::ceil<std::chrono::milliseconds>(quiet).count())) == 0)
                    break;
            }
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            // Watched from its creation: nothing is drawn into a window before it is mapped.
            const Window window = event.xcreatewindow.window;
            XSelectInput(display, window, StructureNotifyMask);
            XDamageCreate(display, window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify) {
            mapped.insert(event.xmap.window);
            for (const Window window : mapped) {
                if (!beneathAtMapping.count(window))
                    if (const long pixels = pixelsShowingBeneath(display, window); pixels >= 0)
                        beneathAtMapping[window] = pixels;
            }
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto &damage = reinterpret_cast<XDamageNotifyEvent &>(event);
            XDamageSubtract(display, damage.damage, None, None); // so that the next drawing is told too
            if (mapped.count(damage.drawable)) {
                firstDrawing.try_emplace(damage.drawable, Clock::now());
                lastDrawing[damage.drawable] = Clock::now();
            }
            continue; // drawing shows no window, and the check below costs round trips
        }
        if (shown == None && (shown = viewableWindowOf(display, root, clientList, wmPid, pid)) != None)
            shownAt = Clock::now();
    }
    if (const long left = pixelsShowingBeneath(display, shown); left != 0)
        std::fprintf(stderr, "launch_until_drawn: %ld pixels still show what lies beneath the drawn window\n", left);
    const auto ms = [start](Clock::time_point t) { return std::chrono::duration<double, std::milli>(t - start).count(); };
    std::printf("%.1f %.1f %.1f %ld %d\n", ms(shownAt), ms(firstDrawing[shown]), ms(lastDrawing[shown]),
                beneathAtMapping.count(shown) ? beneathAtMapping[shown] : -1, pid);
    return 0;
}
