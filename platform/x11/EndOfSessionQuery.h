// The session manager's question whether the session may end, as the
// program's answer sees it.
#pragma once

namespace x11 {

// What the answer needs of the session manager's request.
class EndOfSessionQuery {
public:
    virtual ~EndOfSessionQuery() = default;
    // Whether the program may ask the user; false if it may not.
    virtual bool allowsInteraction() = 0;
    // Refuses the end of the session.
    virtual void refuse() = 0;
    // Ends the program's interaction with the user.
    virtual void release() = 0;
};

} // namespace x11
