#include "SessionEnd.h"

namespace forms {

void answerEndOfSession(x11::EndOfSessionQuery &query, const std::function<bool()> &closeQuery)
{
    // Without leave to ask, the program cannot object.
    if (!query.allowsInteraction())
        return;
    if (!closeQuery())
        query.refuse();
    query.release();
}

} // namespace forms
