#include "SessionEnd.h"

#include <forms/Form.h>

namespace forms {

void answerEndOfSession(x11::EndOfSessionQuery &query, TForm &mainForm)
{
    // Without leave to ask, the program cannot object.
    if (!query.allowsInteraction())
        return;
    if (!mainForm.CloseQuery())
        query.refuse();
    query.release();
}

} // namespace forms
