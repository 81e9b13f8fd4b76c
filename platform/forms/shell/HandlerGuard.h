// Where a control's or a form's handler runs: inside the guard that the
// application object sets, which shows an error the handler raises in the
// error box and goes on; plainly where none is set (a test that builds a
// form without the application), so that the error goes to the caller.
#pragma once

#include <functional>

namespace forms {

// Runs the handler; returns whether it ran to its end.
using HandlerGuard = std::function<bool(const std::function<void()> &handler)>;

// Set by the application object for as long as it exists; an empty guard removes it.
void setHandlerGuard(HandlerGuard guard);

bool runHandler(const std::function<void()> &handler);

} // namespace forms
