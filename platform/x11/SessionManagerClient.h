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

class QSocketNotifier;
struct _SmcConn;

namespace x11 {

class SessionManagerClient : public QObject {
    Q_OBJECT

public:
    // Connects to the session manager that networkIds names (the value of
    // SESSION_MANAGER). Without one, or when it cannot be reached, the
    // program runs on outside the session. answer asks whether the session
    // may end; die is the session manager's order to quit.
    SessionManagerClient(const QByteArray &networkIds, std::function<void(EndOfSessionQuery &)> answer,
                         std::function<void()> die);
    ~SessionManagerClient() override;

private:
    class Query;

    static void onSaveYourself(_SmcConn *, void *client, int saveType, int shutdown, int interactStyle, int fast);
    static void onInteract(_SmcConn *, void *client);
    static void onDie(_SmcConn *, void *client);
    static void onSaveComplete(_SmcConn *, void *client);
    static void onShutdownCancelled(_SmcConn *, void *client);

    void setProperties();
    void processMessages();
    void askWhetherTheSessionMayEnd();
    void endInteraction(bool refused);
    void finishSave();
    void disconnect();

    std::function<void(EndOfSessionQuery &)> answer_;
    std::function<void()> die_;
    _SmcConn *connection_ = nullptr;
    QSocketNotifier *notifier_ = nullptr;
    bool saving_ = false;               // the session manager waits for the save to be done
    bool interactionRequested_ = false; // waiting for leave to ask
    bool interacting_ = false;          // asking; the session manager waits for the answer
};

} // namespace x11
