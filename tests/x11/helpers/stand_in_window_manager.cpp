// A stand-in window manager for the X-session tests: it owns the root, maps
// each window on its request without a frame, applies what a window asks of
// its place and size, and offers the desktops and frame answers it is told to.
// It takes no window on a desktop itself and leaves _NET_WM_DESKTOP to the
// clients. It prints nothing unless asked, and on SIGTERM it removes what it
// set on the root and ends.
//
// Usage: stand_in_window_manager [--desktops N] [--answer L,R,T,B] [--answer-count N] [--stop-asker MS] [--report]
//   --desktops N      N >= 2: _NET_NUMBER_OF_DESKTOPS N, _NET_CURRENT_DESKTOP 0,
//                     _NET_WM_DESKTOP listed in _NET_SUPPORTED; 1: the same with a
//                     single desktop; 0 (the default): no desktop properties.
//   --answer L,R,T,B  answers _NET_REQUEST_FRAME_EXTENTS by writing these raw
//                     unsigned 32-bit values (decimal or 0x hex) as the window's
//                     _NET_FRAME_EXTENTS, CARDINAL/32. Without it the request is
//                     listed in _NET_SUPPORTED but never answered.
//   --answer-count N  writes N values instead of 4 (the four in turn, again
//                     from the first), for a malformed answer.
//   --stop-asker MS   once it has answered, stops the asking program
//                     (_NET_WM_PID) for MS milliseconds: a program that is
//                     busy past its wait when the answer comes.
//   --report          prints "map WINDOW-ID DESKTOP" for each window it maps,
//                     DESKTOP being the window's _NET_WM_DESKTOP at that moment,
//                     or "none".
// _NET_SUPPORTING_WM_CHECK is set last: once it is on the root, the root's
// other properties are in place.
#include "XcbAtom.h"

#include <xcb/xcb.h>

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Options {
    std::uint32_t desktops = 0;
    std::vector<std::uint32_t> answer; // empty: never answers
    std::size_t answerCount = 4;
    std::uint32_t stopAskerMs = 0;
    bool report = false;
};

[[noreturn]] void usage()
{
    std::fputs("usage: stand_in_window_manager [--desktops N] [--answer L,R,T,B] [--answer-count N] [--stop-asker MS] "
               "[--report]\n",
               stderr);
    std::exit(2);
}

std::uint32_t number(const char *text)
{
    char *end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 0);
    if (end == text || (*end != '\0' && *end != ',') || value > 0xFFFFFFFFul)
        usage();
    return static_cast<std::uint32_t>(value);
}

Options parse(int argc, char *argv[])
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--report") {
            options.report = true;
            continue;
        }
        if (i + 1 >= argc)
            usage();
        const char *value = argv[++i];
        if (option == "--desktops") {
            options.desktops = number(value);
        } else if (option == "--stop-asker") {
            options.stopAskerMs = number(value);
        } else if (option == "--answer-count") {
            options.answerCount = number(value);
        } else if (option == "--answer") {
            for (const char *item = value;; ++item) {
                options.answer.push_back(number(item));
                item = std::strchr(item, ',');
                if (!item)
                    break;
            }
            if (options.answer.size() != 4)
                usage();
        } else {
            usage();
        }
    }
    return options;
}

class StandIn {
public:
    StandIn(xcb_connection_t *server, const Options &options)
        : server_(server), options_(options), root_(xcb_setup_roots_iterator(xcb_get_setup(server)).data->root)
    {
    }

    // Takes the root over; false where another window manager has it.
    bool own()
    {
        const std::uint32_t events[] = {XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        xcb_generic_error_t *error =
            xcb_request_check(server_, xcb_change_window_attributes_checked(server_, root_, XCB_CW_EVENT_MASK, events));
        std::free(error);
        if (error)
            return false;
        removeRootProperties();
        std::vector<xcb_atom_t> supported{atom("_NET_SUPPORTING_WM_CHECK"), atom("_NET_REQUEST_FRAME_EXTENTS"),
                                          atom("_NET_FRAME_EXTENTS")};
        if (options_.desktops > 0) {
            supported.insert(supported.end(),
                             {atom("_NET_NUMBER_OF_DESKTOPS"), atom("_NET_CURRENT_DESKTOP"), atom("_NET_WM_DESKTOP")});
            setCardinals(root_, "_NET_NUMBER_OF_DESKTOPS", {options_.desktops});
            setCardinals(root_, "_NET_CURRENT_DESKTOP", {0});
        }
        xcb_change_property(server_, XCB_PROP_MODE_REPLACE, root_, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(supported.size()), supported.data());

        const xcb_window_t check = xcb_generate_id(server_);
        xcb_create_window(server_, 0, check, root_, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                          0, nullptr);
        const char name[] = "stand-in";
        xcb_change_property(server_, XCB_PROP_MODE_REPLACE, check, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
                            sizeof name - 1, name);
        setWindow(check, "_NET_SUPPORTING_WM_CHECK", check);
        setWindow(root_, "_NET_SUPPORTING_WM_CHECK", check);
        xcb_flush(server_);
        return true;
    }

    void removeRootProperties()
    {
        for (const char *name :
             {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_NUMBER_OF_DESKTOPS", "_NET_CURRENT_DESKTOP"})
            xcb_delete_property(server_, root_, atom(name));
    }

    // Handles the events that have come; false once the connection has failed.
    bool handleEvents()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(server_)) {
            handle(*event);
            std::free(event);
        }
        xcb_flush(server_);
        return !xcb_connection_has_error(server_);
    }

    // Waits until the server has handled every request sent.
    void sync() { std::free(xcb_get_input_focus_reply(server_, xcb_get_input_focus(server_), nullptr)); }

private:
    xcb_atom_t atom(const char *name) { return internedAtom(server_, name); }

    void setCardinals(xcb_window_t window, const char *name, const std::vector<std::uint32_t> &values)
    {
        xcb_change_property(server_, XCB_PROP_MODE_REPLACE, window, atom(name), XCB_ATOM_CARDINAL, 32,
                            static_cast<std::uint32_t>(values.size()), values.data());
    }

    void setWindow(xcb_window_t window, const char *name, xcb_window_t value)
    {
        xcb_change_property(server_, XCB_PROP_MODE_REPLACE, window, atom(name), XCB_ATOM_WINDOW, 32, 1, &value);
    }

    void handle(const xcb_generic_event_t &event)
    {
        switch (event.response_type & 0x7f) {
        case XCB_MAP_REQUEST: {
            const auto &request = reinterpret_cast<const xcb_map_request_event_t &>(event);
            if (options_.report)
                std::printf("map 0x%x %s\n", request.window, desktopOf(request.window).c_str());
            std::fflush(stdout);
            xcb_map_window(server_, request.window);
            break;
        }
        case XCB_CONFIGURE_REQUEST:
            configure(reinterpret_cast<const xcb_configure_request_event_t &>(event));
            break;
        case XCB_CLIENT_MESSAGE: {
            const auto &message = reinterpret_cast<const xcb_client_message_event_t &>(event);
            if (message.type == atom("_NET_REQUEST_FRAME_EXTENTS") && !options_.answer.empty())
                answerFrameRequest(message.window);
            break;
        }
        default:
            break;
        }
    }

    // The request's values in the order of its mask's bits, as the server
    // takes them back.
    void configure(const xcb_configure_request_event_t &request)
    {
        std::vector<std::uint32_t> values;
        const auto add = [&](std::uint16_t bit, std::uint32_t value) {
            if (request.value_mask & bit)
                values.push_back(value);
        };
        add(XCB_CONFIG_WINDOW_X, static_cast<std::uint32_t>(request.x));
        add(XCB_CONFIG_WINDOW_Y, static_cast<std::uint32_t>(request.y));
        add(XCB_CONFIG_WINDOW_WIDTH, request.width);
        add(XCB_CONFIG_WINDOW_HEIGHT, request.height);
        add(XCB_CONFIG_WINDOW_BORDER_WIDTH, request.border_width);
        add(XCB_CONFIG_WINDOW_SIBLING, request.sibling);
        add(XCB_CONFIG_WINDOW_STACK_MODE, request.stack_mode);
        xcb_configure_window(server_, request.window, request.value_mask, values.data());
    }

    void answerFrameRequest(xcb_window_t window)
    {
        std::vector<std::uint32_t> values(options_.answerCount);
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = options_.answer[i % options_.answer.size()];
        setCardinals(window, "_NET_FRAME_EXTENTS", values);
        if (options_.stopAskerMs > 0)
            stopAsker(window);
    }

    // Stops the window's program once the answer is on the server.
    void stopAsker(xcb_window_t window)
    {
        const std::optional<std::uint32_t> pid = cardinal(window, "_NET_WM_PID");
        if (!pid || *pid == 0)
            return;
        const auto program = static_cast<pid_t>(*pid);
        kill(program, SIGSTOP);
        usleep(options_.stopAskerMs * 1000);
        kill(program, SIGCONT);
    }

    // The window's property of one CARDINAL/32 value, if it has one.
    std::optional<std::uint32_t> cardinal(xcb_window_t window, const char *name)
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            server_, xcb_get_property(server_, 0, window, atom(name), XCB_ATOM_CARDINAL, 0, 1), nullptr);
        std::optional<std::uint32_t> value;
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
            value = *static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
        std::free(reply);
        return value;
    }

    std::string desktopOf(xcb_window_t window)
    {
        const std::optional<std::uint32_t> desktop = cardinal(window, "_NET_WM_DESKTOP");
        return desktop ? std::to_string(*desktop) : "none";
    }

    xcb_connection_t *server_;
    const Options &options_;
    const xcb_window_t root_;
};

} // namespace

int main(int argc, char *argv[])
{
    const Options options = parse(argc, argv);
    // SIGTERM is read as an event beside the server's.
    sigset_t terminate;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    sigprocmask(SIG_BLOCK, &terminate, nullptr);
    const int signals = signalfd(-1, &terminate, SFD_CLOEXEC);

    xcb_connection_t *server = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(server) || signals < 0) {
        std::fputs("stand_in_window_manager: no X server (DISPLAY)\n", stderr);
        return 1;
    }
    StandIn standIn(server, options);
    if (!standIn.own()) {
        std::fputs("stand_in_window_manager: another window manager owns the root\n", stderr);
        return 1;
    }
    pollfd sources[] = {{xcb_get_file_descriptor(server), POLLIN, 0}, {signals, POLLIN, 0}};
    while (standIn.handleEvents()) {
        if ((poll(sources, 2, -1) < 0 && errno != EINTR) || sources[1].revents)
            break;
    }
    standIn.removeRootProperties();
    standIn.sync();
    xcb_disconnect(server);
    close(signals);
    return 0;
}
