// Starts a program and prints, once its first window has settled, one line
// "MILLISECONDS DETOUR": the time from the start until the window manager
// showed the window's frame at its final place and size on the current
// desktop, and 1 if the program first put the window on another desktop
// (the hidden desktop), else 0. The program is stopped then.
//   final_map program [arguments]
#include "WindowTree.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

long cardinal(Display *display, Window window, const char *name)
{
    return firstValue(display, window, name).value_or(-1);
}

struct Frame {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Frame &) const = default;
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: final_map program [arguments]\n");
        return 2;
    }
    Display *display = openDisplayFollowingRoot();
    if (!display)
        return 2;
    const Window root = DefaultRootWindow(display);
    XSync(display, False);
    const long currentDesktop = cardinal(display, root, "_NET_CURRENT_DESKTOP");
    const Atom desktopProperty = XInternAtom(display, "_NET_WM_DESKTOP", False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        execv(argv[1], argv + 1);
        _exit(127);
    }

    // The frame as it last was, and since when it has been shown so.
    Window frame = None, client = None;
    Frame now;
    bool shown = false, detour = false;
    Clock::time_point shownSince{};
    auto sinceChange = [&] { return Clock::now() - shownSince; };
    const auto settle = std::chrono::milliseconds(1000);
    while (Clock::now() - start < std::chrono::seconds(10) && !(shown && sinceChange() > settle)) {
        if (!XPending(display)) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 50);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        const Clock::time_point at = Clock::now();
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            // The program's window is made on the root: its desktop is followed from then on.
            XSelectInput(display, event.xcreatewindow.window, PropertyChangeMask);
        } else if (event.type == PropertyNotify && event.xproperty.atom == desktopProperty && !detour) {
            const long desktop = cardinal(display, event.xproperty.window, "_NET_WM_DESKTOP");
            detour = desktop >= 0 && currentDesktop >= 0 && desktop != currentDesktop &&
                     cardinal(display, event.xproperty.window, "_NET_WM_PID") == pid;
        } else if (event.type == ReparentNotify && client == None &&
                   cardinal(display, event.xreparent.window, "_NET_WM_PID") == pid) {
            client = event.xreparent.window;
            frame = topLevel(display, event.xreparent.parent, root);
        } else if (event.type == ConfigureNotify && event.xconfigure.event == root &&
                   event.xconfigure.window == frame) {
            const auto &e = event.xconfigure;
            const Frame moved{e.x, e.y, e.width, e.height};
            if (!(moved == now))
                shownSince = at;
            now = moved;
        } else if (event.type == MapNotify && event.xmap.event == root && event.xmap.window == frame) {
            XWindowAttributes attributes;
            XGetWindowAttributes(display, frame, &attributes);
            now = {attributes.x, attributes.y, attributes.width, attributes.height};
            shown = true;
            shownSince = at;
        } else if (event.type == UnmapNotify && event.xunmap.event == root && event.xunmap.window == frame) {
            shown = false;
        }
    }
    if (shown)
        std::printf("%.1f %d\n", std::chrono::duration<double, std::milli>(shownSince - start).count(), detour ? 1 : 0);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    return shown ? 0 : 1;
}
