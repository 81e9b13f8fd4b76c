#include "FrameExtents.h"

#include "Connection.h"
#include "detail/Atoms.h"
#include "detail/Properties.h"
#include "detail/WindowEvents.h"
#include "detail/WindowManager.h"

#include <QEventLoop>
#include <QTimer>
#include <QWindow>

namespace x11 {
namespace {

// left, right, top, bottom
constexpr std::uint32_t kExtentsCount = 4;

// The extents as margins, left, right, top and bottom as the property holds them.
std::optional<QMargins> asMargins(const xcb_get_property_reply_t &reply)
{
    const auto v = values(reply);
    if (v.size() != kExtentsCount)
        return std::nullopt;
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

using GeometryReply = std::unique_ptr<xcb_get_geometry_reply_t, FreeDeleter>;

GeometryReply geometryOf(xcb_connection_t *server, xcb_window_t window)
{
    return GeometryReply(xcb_get_geometry_reply(server, xcb_get_geometry(server, window), nullptr));
}

// The root's child that holds the window: its frame window, or the window itself where it has none.
std::optional<xcb_window_t> topLevelAncestor(xcb_connection_t *server, xcb_window_t window)
{
    for (;;) {
        const std::unique_ptr<xcb_query_tree_reply_t, FreeDeleter> tree(
            xcb_query_tree_reply(server, xcb_query_tree(server, window), nullptr));
        if (!tree || tree->parent == XCB_WINDOW_NONE)
            return std::nullopt;
        if (tree->parent == tree->root)
            return window;
        window = tree->parent;
    }
}

// What the frame window adds around the window, its border included, where
// it has the root's depth: a frame of more bits has an alpha channel.
std::optional<QMargins> frameInWindowTree(xcb_connection_t *server, xcb_window_t window)
{
    const xcb_screen_t *screen = firstScreen(server);
    const std::optional<xcb_window_t> frame = topLevelAncestor(server, window);
    if (!screen || !frame)
        return std::nullopt;
    if (*frame == window)
        return QMargins();
    const GeometryReply outer = geometryOf(server, *frame);
    const GeometryReply inner = geometryOf(server, window);
    const std::unique_ptr<xcb_translate_coordinates_reply_t, FreeDeleter> at(
        xcb_translate_coordinates_reply(server, xcb_translate_coordinates(server, window, *frame, 0, 0), nullptr));
    if (!outer || !inner || !at || outer->depth != screen->root_depth)
        return std::nullopt;
    const int border = outer->border_width;
    const int left = border + at->dst_x, top = border + at->dst_y;
    return QMargins(left, top, outer->width + 2 * border - left - inner->width,
                    outer->height + 2 * border - top - inner->height);
}

} // namespace

class FrameExtents::Listener final : public WindowEventListener {
public:
    Listener(FrameExtents &extents, std::uint32_t window) : extents_(extents) { listen(window, *this); }
    ~Listener() { stopListening(*this); }

private:
    void propertyChanged(std::uint32_t property) override { extents_.propertyChanged(property); }
    void reparented() override { extents_.reparented(); }

    FrameExtents &extents_;
};

FrameExtents::FrameExtents(QWindow &window) : toolkitWindow_(window)
{
    xcb_connection_t *server = connection();
    if (!server)
        return;
    window_ = static_cast<xcb_window_t>(window.winId());
    extentsProperty_ = atom(server, Atom::NetFrameExtents);
    listener_ = std::make_unique<Listener>(*this, window_);
}

FrameExtents::~FrameExtents() = default;

bool FrameExtents::request()
{
    xcb_connection_t *server = connection();
    if (!server || !windowManagerOffer(server).framesAhead)
        return false;
    requestOfWindowManager(server, window_, atom(server, Atom::NetRequestFrameExtents));
    xcb_flush(server);
    return true;
}

std::optional<QMargins> FrameExtents::frame() const
{
    xcb_connection_t *server = connection();
    if (!server)
        return toolkitWindow_.frameMargins();
    return windowManagerOffer(server).tellsFrames ? told_ : frameInWindowTree(server, window_);
}

void FrameExtents::awaitUntil(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (!told_ && left.count() > 0) {
        // The answer is a change of the window's property, which the toolkit
        // takes from the server with its other events.
        QEventLoop wait;
        wake_ = [&wait] { wait.quit(); };
        QTimer::singleShot(left, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
        wake_ = nullptr;
    }
    // Not among the events read so far, the answer may still be on the
    // server: the program may have been busy for longer than the window
    // manager took to answer.
    if (!told_)
        told_ = readExtents();
}

std::optional<QMargins> FrameExtents::readExtents() const
{
    xcb_connection_t *server = connection();
    if (!server || window_ == 0)
        return std::nullopt;
    const PropertyReply reply = propertyValues(server, window_, extentsProperty_, XCB_ATOM_CARDINAL, kExtentsCount);
    return reply ? asMargins(*reply) : std::nullopt;
}

// Where the window manager tells frames, the window is not framed until it
// has told the frame, whatever window it has taken the window into.
void FrameExtents::reparented()
{
    xcb_connection_t *server = connection();
    if (onTold_ && server && !windowManagerOffer(server).tellsFrames)
        onTold_();
}

void FrameExtents::propertyChanged(std::uint32_t property)
{
    if (property != extentsProperty_)
        return;
    const std::optional<QMargins> extents = readExtents();
    if (!extents)
        return;
    told_ = extents;
    if (wake_)
        wake_();
    if (onTold_)
        onTold_();
}

} // namespace x11
