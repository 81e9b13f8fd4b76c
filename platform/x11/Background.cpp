/*
 * Sets the colour the X server paints into a window by itself. It finds the root visual of the
 * server's first screen. Only where that visual is true colour does it build a pixel from the
 * colour's red, green and blue, each placed under the visual's mask for it, and set that pixel as
 * the window's background attribute.
 */
#include "Background.h"

#include "Connection.h"
#include "detail/PixelValue.h"

#include <QColor>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>

namespace x11 {
namespace {

// Searches the visuals of every allowed depth for the one whose id is the root visual's; null if
// none has it.
const xcb_visualtype_t *rootVisual(const xcb_screen_t &screen)
{
    for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem; xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == screen.root_visual)
                return visuals.data;
        }
    }
    return nullptr;
}

} // namespace

void setBackground(QWindow &window, const QColor &colour)
{
    xcb_connection_t *server = connection();
    if (!server)
        return;
    const xcb_screen_t *screen = firstScreen(server);
    const xcb_visualtype_t *visual = screen ? rootVisual(*screen) : nullptr;
    if (!visual || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR)
        return;
    const std::uint32_t pixel = channel(colour.red(), visual->red_mask) | channel(colour.green(), visual->green_mask) |
                                channel(colour.blue(), visual->blue_mask);
    xcb_change_window_attributes(server, static_cast<xcb_window_t>(window.winId()), XCB_CW_BACK_PIXEL, &pixel);
}

} // namespace x11
