// What kind of X event a native event is.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>

namespace x11 {

// The event's code without the flag that marks an event another client sent
// (SendEvent), as a window manager sends its close request.
inline std::uint8_t eventKind(const void *event)
{
    constexpr std::uint8_t kSentByClient = 0x80;
    return static_cast<const xcb_generic_event_t *>(event)->response_type & ~kSentByClient;
}

} // namespace x11
