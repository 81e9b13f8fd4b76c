// Starts a program and follows the outer frame of its first window as the X
// server reports it, without asking anyone: one line "map X Y WIDTH HEIGHT"
// when the frame is mapped, then "configure X Y WIDTH HEIGHT" for each change
// of the frame's place or size in the half second after. Once the window
// itself can be seen, one line "beneath COUNT": how many of its pixels show
// the root window, painted first in a colour that no program here draws. A
// window without a background of its own shows what lies beneath until the
// program first draws into it. At the end, "active" or "inactive": whether the
// window manager names the window as the active one, within ten seconds (it
// does so in its own time, later on a busy machine). The program is stopped
// then.
#include "../../support/PixelsBeneath.h"
#include "../../support/WindowTree.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Box {
    int x, y, width, height;
};

long pidOf(Display *display, Window window) { return firstValue(display, window, "_NET_WM_PID").value_or(0); }

bool waitForEvent(Display *display, int milliseconds)
{
    if (XPending(display))
        return true;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    return poll(&fd, 1, milliseconds) > 0;
}

// Whether the root's _NET_ACTIVE_WINDOW comes to name client, waiting for its
// changes up to the bound.
bool becomesActive(Display *display, Window root, Window client)
{
    XSelectInput(display, root, SubstructureNotifyMask | PropertyChangeMask);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        if (Window(firstValue(display, root, "_NET_ACTIVE_WINDOW", XA_WINDOW).value_or(0)) == client)
            return true;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || !waitForEvent(display, static_cast<int>(left)))
            return false;
        XEvent event;
        XNextEvent(display, &event);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: frame_spy program [arguments]\n");
        return 2;
    }
    Display *display = openDisplayFollowingRoot();
    if (!display)
        return 2;
    const Window root = DefaultRootWindow(display);
    paintRootBeneath(display);
    XSync(display, False);

    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        execv(argv[1], argv + 1);
        _exit(127);
    }

    // The root's children as the events in their order describe them, so that
    // the frame's size at its mapping is the one it had at that moment.
    std::map<Window, Box> boxes;
    Window client = None, frame = None;
    bool mapped = false, seen = false;
    int remaining = 10000;
    while (remaining > 0 && waitForEvent(display, remaining)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            const auto &e = event.xcreatewindow;
            boxes[e.window] = {e.x, e.y, e.width + 2 * e.border_width, e.height + 2 * e.border_width};
        } else if (event.type == ConfigureNotify && event.xconfigure.event == root) {
            const auto &e = event.xconfigure;
            const Box box{e.x, e.y, e.width + 2 * e.border_width, e.height + 2 * e.border_width};
            const Box before = boxes[e.window];
            boxes[e.window] = box;
            const bool changed =
                box.x != before.x || box.y != before.y || box.width != before.width || box.height != before.height;
            if (mapped && e.window == frame && changed)
                std::printf("configure %d %d %d %d\n", box.x, box.y, box.width, box.height);
        } else if (event.type == ReparentNotify && frame == None && pidOf(display, event.xreparent.window) == pid) {
            client = event.xreparent.window;
            XSelectInput(display, client, StructureNotifyMask);
            frame = topLevel(display, event.xreparent.parent, root);
        } else if (event.type == MapNotify && event.xmap.event == root && event.xmap.window == frame && !mapped) {
            const Box box = boxes[frame];
            std::printf("map %d %d %d %d\n", box.x, box.y, box.width, box.height);
            mapped = true;
            remaining = 500; // the changes right after the first frame
        }
        if (mapped && !seen && event.type == MapNotify) {
            if (const long pixels = pixelsShowingBeneath(display, client); pixels >= 0) {
                std::printf("beneath %ld\n", pixels);
                seen = true;
            }
        }
        std::fflush(stdout);
    }
    if (mapped)
        std::printf(client != None && becomesActive(display, root, client) ? "active\n" : "inactive\n");
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    return mapped ? 0 : 1;
}
