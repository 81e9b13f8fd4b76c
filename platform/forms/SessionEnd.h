// The end of the desktop session. The session manager first asks whether the
// session may end; the program answers after the main window's close query,
// and its window stays open either way. The session's real end later stops
// the event loop without a question.
#pragma once

namespace forms {

class TForm;

// What the answer needs of the session manager's request.
class EndOfSessionQuery {
public:
    virtual ~EndOfSessionQuery() = default;
    // Waits until the program may ask the user; false if it may not.
    virtual bool allowsInteraction() = 0;
    // Refuses the end of the session.
    virtual void refuse() = 0;
    // Ends the program's interaction with the user.
    virtual void release() = 0;
};

void answerEndOfSession(EndOfSessionQuery &query, TForm &mainForm);

} // namespace forms
