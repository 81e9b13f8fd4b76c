// Shows which colour the X server paints a window with where its program has
// not drawn: the window's own background. Prints "drawn PIXEL", the value
// most of the window's pixels have as it stands, then fills the window with
// a colour of its own, has the server paint the window's background over the
// whole of it (as on an exposure) and prints "background PIXEL", the value
// all its pixels then have, or "background mixed". Pixels are printed as the
// server holds them, in hex (0xRRGGBB on a 24-bit true-colour screen). The
// window's program is to be stopped meanwhile, so that it draws nothing.
// Usage: background_probe WINDOW-ID
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

namespace {

constexpr std::uint32_t kMarker = 0x00ff00; // a colour the program does not draw

struct Image {
    std::map<std::uint32_t, long> counts; // pixel value -> how many
};

// The counts of the window's pixel values; empty when it cannot be read.
std::optional<Image> read(xcb_connection_t *server, xcb_window_t window)
{
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(server, xcb_get_geometry(server, window), nullptr);
    if (!geometry)
        return std::nullopt;
    xcb_get_image_reply_t *reply = xcb_get_image_reply(
        server, xcb_get_image(server, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width, geometry->height, ~0u),
        nullptr);
    const long pixels = long(geometry->width) * geometry->height;
    std::free(geometry);
    if (!reply)
        return std::nullopt;
    std::optional<Image> image;
    if (xcb_get_image_data_length(reply) == pixels * 4) {
        image.emplace();
        const auto *data = reinterpret_cast<const std::uint32_t *>(xcb_get_image_data(reply));
        for (long i = 0; i < pixels; ++i)
            ++image->counts[data[i] & 0xffffff];
    }
    std::free(reply);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    xcb_connection_t *server = xcb_connect(nullptr, nullptr);
    if (argc != 2 || xcb_connection_has_error(server)) {
        std::fputs("usage: background_probe WINDOW-ID (with DISPLAY set)\n", stderr);
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const std::optional<Image> drawn = read(server, window);
    if (!drawn || drawn->counts.empty()) {
        std::fputs("background_probe: the window cannot be read (is it on the screen, 24-bit?)\n", stderr);
        return 1;
    }
    auto most = drawn->counts.begin();
    for (auto i = drawn->counts.begin(); i != drawn->counts.end(); ++i)
        if (i->second > most->second)
            most = i;
    std::printf("drawn 0x%06x\n", most->first);

    const xcb_gcontext_t gc = xcb_generate_id(server);
    xcb_create_gc(server, gc, window, XCB_GC_FOREGROUND, &kMarker);
    const xcb_rectangle_t whole{0, 0, 0xffff, 0xffff};
    xcb_poly_fill_rectangle(server, window, gc, 1, &whole);
    xcb_clear_area(server, 0, window, 0, 0, 0, 0);
    const std::optional<Image> cleared = read(server, window);
    if (cleared && cleared->counts.size() == 1)
        std::printf("background 0x%06x\n", cleared->counts.begin()->first);
    else
        std::printf("background mixed\n");
    xcb_free_gc(server, gc);
    xcb_disconnect(server);
    return 0;
}
