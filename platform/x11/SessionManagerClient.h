// The program as a client of the desktop's session manager (the X session
// management protocol, XSMP). The session manager saves the session now and
// then while it goes on (a checkpoint) and once more at its end; only the
// end asks the main window's close query, a checkpoint is answered at once
// as done. The toolkit's own client cannot tell the two apart, so the
// program speaks the protocol itself and keeps the toolkit out of it.
#pragma once

#include "EndOfSessionQuery.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;
struct _SmcConn;

namespace x11 {

class SessionManagerClient : public QObject {
    Q_OBJECT

public:
    // Connects to the session manager that networkIds names (the value of
    // SESSION_MANAGER) while the program goes on: the client takes part in
    // the session from the session manager's answer on, however late it
    // comes. Without one, or when it cannot be reached, the program runs on
    // outside the session. answer asks whether the session may end; die is
    // the session manager's order to quit.
    SessionManagerClient(const QByteArray &networkIds, std::function<void(EndOfSessionQuery &)> answer,
                         std::function<void()> die);
    ~SessionManagerClient() override;

private:
    class Query;
    struct Callbacks;
    struct Opening;

    void takeConnection(_SmcConn *connection);
    void setProperties();
    void processMessages();
    void askWhetherTheSessionMayEnd();
    void endInteraction(bool refused);
    void finishSave();
    void closeConnection();

    std::function<void(EndOfSessionQuery &)> answer_;
    std::function<void()> die_;
    std::shared_ptr<Opening> opening_;
    _SmcConn *connection_ = nullptr;
    QSocketNotifier *notifier_ = nullptr;
    bool saving_ = false;               // the session manager waits for the save to be done
    bool interactionRequested_ = false; // waiting for leave to ask
    bool interacting_ = false;          // asking; the session manager waits for the answer
};

} // namespace x11
