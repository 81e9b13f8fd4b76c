/*
 * Keeps the one installed guard in a function-local static and routes each handler through it.
 */
#include "HandlerGuard.h"

namespace forms {
namespace {

HandlerGuard &installedGuard()
{
    static HandlerGuard guard;
    return guard;
}

} // namespace

void setHandlerGuard(HandlerGuard guard) { installedGuard() = std::move(guard); }

bool runHandler(const std::function<void()> &handler)
{
    // An empty std::function tests false.
    if (const HandlerGuard &guard = installedGuard())
        return guard(handler);
    handler();
    return true;
}

} // namespace forms
