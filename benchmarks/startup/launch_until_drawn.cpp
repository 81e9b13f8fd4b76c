// Starts a program and prints, in milliseconds from the start, when the window
// manager showed a window of it (one whose _NET_WM_PID is the program's), when
// the program first drew into that window and when it last drew in the first
// burst of drawing (X damage, ended by a quiet spell); then how many of the
// window's pixels showed what lies beneath it as soon as it could be seen, and
// the program's process id. The program goes on running.
//
// Drawing is watched on the whole screen (damage of the root window, which
// the program's windows cannot escape however soon they draw); what falls
// inside the shown window's area is the program's. What lies beneath is the
// root window, painted in a colour that no program here draws. A window that
// has no background of its own shows it until the program first draws; one
// with a background shows that from its first frame. The window's pixels are
// read at the first mapping after which they can be read, its frame's, before
// the round trips that find the program's window.
#include <PixelsBeneath.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// No drawing for this long ends the first burst; the caret's first blink
// comes half a second after the focus.
constexpr std::chrono::milliseconds kQuietSpell{200};
// Longer than a start under callgrind takes.
constexpr std::chrono::seconds kGiveUp{120};

struct Drawing {
    Clock::time_point at;
    XRectangle area; // on the screen
};

bool overlap(const XRectangle &a, const XRectangle &b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The window's area on the screen.
XRectangle screenArea(Display *display, Window window)
{
    XWindowAttributes attributes;
    int x = 0, y = 0;
    Window child;
    if (!XGetWindowAttributes(display, window, &attributes) ||
        !XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child))
        return {};
    return {short(x), short(y), static_cast<unsigned short>(attributes.width),
            static_cast<unsigned short>(attributes.height)};
}

// The first window in the client list that is the program's and viewable.
Window viewableWindowOf(Display *display, Window root, Atom clientList, Atom wmPid, long pid)
{
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, root, clientList, 0, 1024, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) != Success ||
        !data)
        return None;
    Window found = None;
    const auto *windows = reinterpret_cast<Window *>(data);
    for (unsigned long i = 0; i < count && found == None; ++i) {
        unsigned char *pidData = nullptr;
        unsigned long pidCount = 0;
        if (XGetWindowProperty(display, windows[i], wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &pidCount, &after,
                               &pidData) == Success &&
            pidData) {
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
        std::fprintf(stderr, "usage: launch_until_drawn program [arguments]\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError) ||
        DefaultDepth(display, DefaultScreen(display)) != 24)
        return 2;
    // A window may be gone before it is read; that is no error here.
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC); // not the program's
    const Window root = DefaultRootWindow(display);
    const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
    const Atom wmPid = XInternAtom(display, "_NET_WM_PID", False);
    paintRootBeneath(display);
    XSelectInput(display, root, PropertyChangeMask | SubstructureNotifyMask);
    XDamageCreate(display, root, XDamageReportRawRectangles);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO); // the figures' reader waits for no one else
        execv(argv[1], argv + 1);
        _exit(127);
    }
    std::vector<Window> created; // top-level windows made after the start
    bool mappedOne = false;
    std::map<Window, long> beneathAtMapping; // of each, once its pixels could be read
    std::vector<Drawing> drawings;
    Window shown = None;
    XRectangle shownArea{};
    Clock::time_point shownAt;
    std::optional<Clock::time_point> firstDrawing, lastDrawing; // of the shown window
    const auto drawnInto = [&](const Drawing &drawing) {
        if (overlap(drawing.area, shownArea)) {
            firstDrawing = std::min(firstDrawing.value_or(drawing.at), drawing.at);
            lastDrawing = std::max(lastDrawing.value_or(drawing.at), drawing.at);
        }
    };
    for (;;) {
        if (!XPending(display)) {
            const Clock::time_point until = lastDrawing ? *lastDrawing + kQuietSpell : start + kGiveUp;
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            if (wait <= 0 || poll(&connection, 1, int(wait)) == 0) {
                if (lastDrawing)
                    break;
                std::fprintf(stderr, "launch_until_drawn: %s showed no drawn window\n", argv[1]);
                kill(pid, SIGKILL);
                return 1;
            }
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            created.push_back(event.xcreatewindow.window);
        } else if (event.type == MapNotify) {
            mappedOne = mappedOne || std::find(created.begin(), created.end(), event.xmap.window) != created.end();
            for (const Window window : created) {
                if (!beneathAtMapping.count(window))
                    if (const long pixels = pixelsShowingBeneath(display, window); pixels >= 0)
                        beneathAtMapping[window] = pixels;
            }
        } else if (event.type == damageEvent + XDamageNotify) {
            const Drawing drawing{Clock::now(), reinterpret_cast<XDamageNotifyEvent &>(event).area};
            if (!mappedOne)
                continue; // such as the screen beneath a window that a program before left
            if (shown == None)
                drawings.push_back(drawing);
            else
                drawnInto(drawing);
            continue; // drawing shows no window, and the check below costs round trips
        }
        if (shown == None && (shown = viewableWindowOf(display, root, clientList, wmPid, pid)) != None) {
            shownAt = Clock::now();
            shownArea = screenArea(display, shown);
            for (const Drawing &drawing : drawings)
                drawnInto(drawing);
        }
    }
    if (const long left = pixelsShowingBeneath(display, shown); left != 0)
        std::fprintf(stderr, "launch_until_drawn: %ld pixels still show what lies beneath the drawn window\n", left);
    const auto ms = [start](Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(t - start).count();
    };
    std::printf("%.1f %.1f %.1f %ld %d\n", ms(shownAt), ms(*firstDrawing), ms(*lastDrawing),
                beneathAtMapping.count(shown) ? beneathAtMapping[shown] : -1, pid);
    return 0;
}
