// A stand-in window manager for the X-session tests: it owns the root, maps
// each window on its request, unframed unless told to frame it, applies what a
// window asks of its place and size, and offers the desktops and frame
// answers it is told to. It takes no window on a desktop itself and leaves
// _NET_WM_DESKTOP to the clients. It prints nothing unless asked, and on
// SIGTERM it removes what it set on the root and ends.
//
// Usage: stand_in_window_manager [--desktops N] [--current N] [--no-frame-request] [--answer L,R,T,B]
//                                [--answer-count N] [--answer-late MS] [--reparent L,R,T,B] [--tell-late MS] [--report]
//   --desktops N        N >= 2: _NET_NUMBER_OF_DESKTOPS N, _NET_CURRENT_DESKTOP 0,
//                       _NET_WM_DESKTOP listed in _NET_SUPPORTED; 1: the same with a
//                       single desktop; 0 (the default): no desktop properties.
//   --current N         _NET_CURRENT_DESKTOP N instead of 0, even where N is not
//                       below the number of desktops.
//   --no-frame-request  leaves _NET_REQUEST_FRAME_EXTENTS out of _NET_SUPPORTED.
//   --answer L,R,T,B    answers _NET_REQUEST_FRAME_EXTENTS by writing these raw
//                       unsigned 32-bit values (decimal or 0x hex) as the window's
//                       _NET_FRAME_EXTENTS, CARDINAL/32. Without it the request is
//                       listed in _NET_SUPPORTED but never answered.
//   --answer-count N    writes N values instead of 4 (the four in turn, again
//                       from the first), for a malformed answer.
//   --answer-late MS    takes the server to itself (a grab) as the request
//                       arrives, and answers MS milliseconds later, just before
//                       it lets the server go: the asking program's wait ends
//                       with nothing to read, and it is held in what it asks of
//                       the server next, busy past its wait when the answer comes.
//   --reparent L,R,T,B  maps each window into a frame window of its own, that
//                       many pixels wider on each side; the place a window asks
//                       for is its client area's, the frame goes around it.
//   --tell-late MS      (with --reparent) tells that frame in the window's
//                       _NET_FRAME_EXTENTS MS milliseconds after mapping it.
//   --report            prints a line for each of these, TIME being seconds
//                       of the monotonic clock:
//                         ask WINDOW-ID TIME          _NET_REQUEST_FRAME_EXTENTS arrived
//                         extents WINDOW-ID TIME      the window's _NET_FRAME_EXTENTS written
//                         map WINDOW-ID TIME DESKTOP  the window mapped, DESKTOP being its
//                                                     _NET_WM_DESKTOP then, or "none"
//                         desktop WINDOW-ID TIME N    the window asks to go to desktop N
//                                                     (a _NET_WM_DESKTOP message)
// _NET_SUPPORTING_WM_CHECK is set last: once it is on the root, the root's
// other properties are in place.
#include "XcbAtom.h"

#include <xcb/xcb.h>

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::uint32_t desktops = 0;
    std::uint32_t current = 0;
    bool frameRequest = true;
    std::vector<std::uint32_t> answer; // empty: never answers
    std::size_t answerCount = 4;
    std::uint32_t answerLateMs = 0;
    std::vector<std::uint32_t> frame; // left, right, top, bottom; empty: no frames
    std::optional<std::uint32_t> tellLateMs;
    bool report = false;
};

[[noreturn]] void usage()
{
    std::fputs("usage: stand_in_window_manager [--desktops N] [--current N] [--no-frame-request] [--answer L,R,T,B] "
               "[--answer-count N] [--answer-late MS] [--reparent L,R,T,B] [--tell-late MS] [--report]\n",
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

// "L,R,T,B"
std::vector<std::uint32_t> fourNumbers(const char *text)
{
    std::vector<std::uint32_t> numbers;
    for (const char *item = text;; ++item) {
        numbers.push_back(number(item));
        item = std::strchr(item, ',');
        if (!item)
            break;
    }
    if (numbers.size() != 4)
        usage();
    return numbers;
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
        if (option == "--no-frame-request") {
            options.frameRequest = false;
            continue;
        }
        if (i + 1 >= argc)
            usage();
        const char *value = argv[++i];
        if (option == "--desktops")
            options.desktops = number(value);
        else if (option == "--current")
            options.current = number(value);
        else if (option == "--answer-late")
            options.answerLateMs = number(value);
        else if (option == "--answer-count")
            options.answerCount = number(value);
        else if (option == "--answer")
            options.answer = fourNumbers(value);
        else if (option == "--reparent")
            options.frame = fourNumbers(value);
        else if (option == "--tell-late")
            options.tellLateMs = number(value);
        else
            usage();
    }
    if (options.tellLateMs && options.frame.empty())
        usage();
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
        if (!redirect(root_))
            return false;
        removeRootProperties();
        std::vector<xcb_atom_t> supported{atom("_NET_SUPPORTING_WM_CHECK"), atom("_NET_FRAME_EXTENTS")};
        if (options_.frameRequest)
            supported.push_back(atom("_NET_REQUEST_FRAME_EXTENTS"));
        if (options_.desktops > 0) {
            supported.insert(supported.end(),
                             {atom("_NET_NUMBER_OF_DESKTOPS"), atom("_NET_CURRENT_DESKTOP"), atom("_NET_WM_DESKTOP")});
            setCardinals(root_, "_NET_NUMBER_OF_DESKTOPS", {options_.desktops});
            setCardinals(root_, "_NET_CURRENT_DESKTOP", {options_.current});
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

    // Handles the events that have come and the frames due to be told; false
    // once the connection has failed.
    bool handleEvents()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(server_)) {
            handle(*event);
            std::free(event);
        }
        tellDueFrames();
        xcb_flush(server_);
        return !xcb_connection_has_error(server_);
    }

    // Milliseconds until the next frame is due to be told; -1 for none.
    int untilNextTelling() const
    {
        if (lateTellings_.empty())
            return -1;
        const auto next = std::min_element(lateTellings_.begin(), lateTellings_.end())->first;
        return int(std::max<long>(0, std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count()));
    }

    // Waits until the server has handled every request sent.
    void sync() { std::free(xcb_get_input_focus_reply(server_, xcb_get_input_focus(server_), nullptr)); }

private:
    xcb_atom_t atom(const char *name) { return internedAtom(server_, name); }

    // Takes the requests to map and configure the window's children; false where another client has them.
    bool redirect(xcb_window_t window)
    {
        const std::uint32_t events[] = {XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        xcb_generic_error_t *error = xcb_request_check(
            server_, xcb_change_window_attributes_checked(server_, window, XCB_CW_EVENT_MASK, events));
        std::free(error);
        return !error;
    }

    void setCardinals(xcb_window_t window, const char *name, const std::vector<std::uint32_t> &values)
    {
        xcb_change_property(server_, XCB_PROP_MODE_REPLACE, window, atom(name), XCB_ATOM_CARDINAL, 32,
                            static_cast<std::uint32_t>(values.size()), values.data());
    }

    void setWindow(xcb_window_t window, const char *name, xcb_window_t value)
    {
        xcb_change_property(server_, XCB_PROP_MODE_REPLACE, window, atom(name), XCB_ATOM_WINDOW, 32, 1, &value);
    }

    void report(const char *what, xcb_window_t window, const std::string &detail = {})
    {
        if (!options_.report)
            return;
        const double seconds = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
        std::printf("%s 0x%x %.3f%s%s\n", what, window, seconds, detail.empty() ? "" : " ", detail.c_str());
        std::fflush(stdout);
    }

    void handle(const xcb_generic_event_t &event)
    {
        switch (event.response_type & 0x7f) {
        case XCB_MAP_REQUEST:
            map(reinterpret_cast<const xcb_map_request_event_t &>(event).window);
            break;
        case XCB_CONFIGURE_REQUEST:
            configure(reinterpret_cast<const xcb_configure_request_event_t &>(event));
            break;
        case XCB_UNMAP_NOTIFY:
            if (const auto framed = frames_.find(reinterpret_cast<const xcb_unmap_notify_event_t &>(event).window);
                framed != frames_.end())
                xcb_unmap_window(server_, framed->second);
            break;
        case XCB_DESTROY_NOTIFY:
            if (const auto framed = frames_.find(reinterpret_cast<const xcb_destroy_notify_event_t &>(event).window);
                framed != frames_.end()) {
                xcb_destroy_window(server_, framed->second);
                frames_.erase(framed);
            }
            break;
        case XCB_CLIENT_MESSAGE: {
            const auto &message = reinterpret_cast<const xcb_client_message_event_t &>(event);
            if (message.type == atom("_NET_REQUEST_FRAME_EXTENTS")) {
                report("ask", message.window);
                if (!options_.answer.empty())
                    answerFrameRequest(message.window);
            } else if (message.type == atom("_NET_WM_DESKTOP")) {
                report("desktop", message.window, std::to_string(message.data.data32[0]));
            }
            break;
        }
        default:
            break;
        }
    }

    void map(xcb_window_t window)
    {
        report("map", window, desktopOf(window));
        if (!options_.frame.empty() && !frames_.count(window))
            frame(window);
        if (const auto framed = frames_.find(window); framed != frames_.end())
            xcb_map_window(server_, framed->second);
        xcb_map_window(server_, window);
    }

    // Puts the window into a frame window around its client area, which keeps its place.
    void frame(xcb_window_t window)
    {
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(server_, xcb_get_geometry(server_, window), nullptr);
        if (!geometry)
            return;
        const xcb_window_t frame = xcb_generate_id(server_);
        xcb_create_window(server_, XCB_COPY_FROM_PARENT, frame, root_, static_cast<std::int16_t>(geometry->x - left()),
                          static_cast<std::int16_t>(geometry->y - top()),
                          static_cast<std::uint16_t>(geometry->width + left() + right()),
                          static_cast<std::uint16_t>(geometry->height + top() + bottom()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        std::free(geometry);
        redirect(frame);
        // Should the stand-in end first, the window goes back to the root rather than with the frame.
        xcb_change_save_set(server_, XCB_SET_MODE_INSERT, window);
        xcb_reparent_window(server_, window, frame, static_cast<std::int16_t>(left()),
                            static_cast<std::int16_t>(top()));
        frames_[window] = frame;
        if (options_.tellLateMs)
            lateTellings_.emplace_back(Clock::now() + std::chrono::milliseconds(*options_.tellLateMs), window);
    }

    std::uint32_t left() const { return options_.frame[0]; }
    std::uint32_t right() const { return options_.frame[1]; }
    std::uint32_t top() const { return options_.frame[2]; }
    std::uint32_t bottom() const { return options_.frame[3]; }

    // The request's values in the order of its mask's bits, as the server
    // takes them back. A framed window's place and size are its frame's
    // less the frame's extents.
    void configure(const xcb_configure_request_event_t &request)
    {
        const auto framed = frames_.find(request.window);
        if (framed != frames_.end()) {
            const std::uint16_t place = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y;
            const std::uint16_t size = XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT;
            configureWindow(framed->second, request.value_mask & (place | size),
                            {static_cast<std::uint32_t>(request.x - std::int32_t(left())),
                             static_cast<std::uint32_t>(request.y - std::int32_t(top())),
                             request.width + left() + right(), request.height + top() + bottom()});
            configureWindow(request.window, request.value_mask & size, {0, 0, request.width, request.height});
            return;
        }
        configureWindow(request.window, request.value_mask,
                        {static_cast<std::uint32_t>(request.x), static_cast<std::uint32_t>(request.y), request.width,
                         request.height, request.border_width, request.sibling, request.stack_mode});
    }

    // Configures the window with those of the values, in the order of the mask's bits, that the mask names.
    void configureWindow(xcb_window_t window, std::uint16_t mask, const std::vector<std::uint32_t> &all)
    {
        std::vector<std::uint32_t> values;
        for (std::size_t bit = 0; bit < all.size(); ++bit)
            if (mask & (1u << bit))
                values.push_back(all[bit]);
        xcb_configure_window(server_, window, mask, values.data());
    }

    void answerFrameRequest(xcb_window_t window)
    {
        if (options_.answerLateMs > 0) {
            xcb_grab_server(server_);
            sync();
            usleep(options_.answerLateMs * 1000);
        }
        std::vector<std::uint32_t> values(options_.answerCount);
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = options_.answer[i % options_.answer.size()];
        setCardinals(window, "_NET_FRAME_EXTENTS", values);
        report("extents", window);
        if (options_.answerLateMs > 0)
            xcb_ungrab_server(server_);
    }

    void tellDueFrames()
    {
        const auto now = Clock::now();
        for (auto telling = lateTellings_.begin(); telling != lateTellings_.end();) {
            if (telling->first > now) {
                ++telling;
                continue;
            }
            setCardinals(telling->second, "_NET_FRAME_EXTENTS", options_.frame);
            report("extents", telling->second);
            telling = lateTellings_.erase(telling);
        }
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
    std::map<xcb_window_t, xcb_window_t> frames_; // each framed window's frame
    std::vector<std::pair<Clock::time_point, xcb_window_t>> lateTellings_;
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
        if ((poll(sources, 2, standIn.untilNextTelling()) < 0 && errno != EINTR) || sources[1].revents)
            break;
    }
    standIn.removeRootProperties();
    standIn.sync();
    xcb_disconnect(server);
    close(signals);
    return 0;
}
