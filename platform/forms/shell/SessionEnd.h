// The end of the desktop session. The session manager first asks whether the
// session may end; the program answers after the main window's close query,
// and its window stays open either way. The session's real end later stops
// the event loop without a question.
#pragma once

#include <x11/EndOfSessionQuery.h>

#include <functional>

namespace forms {

// closeQuery asks the main window's close query: true if the close may go ahead.
void answerEndOfSession(x11::EndOfSessionQuery &query, const std::function<bool()> &closeQuery);

} // namespace forms
