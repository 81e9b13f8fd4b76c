#include "SessionManagerClient.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace x11 {

// The session manager's question as the close query sees it. The answer is
// asked only once the session manager has let the program interact.
class SessionManagerClient::Query : public EndOfSessionQuery {
public:
    explicit Query(SessionManagerClient &client) : client_(client) {}
    bool allowsInteraction() override { return true; }
    void refuse() override { refused_ = true; }
    void release() override { client_.endInteraction(refused_); }

private:
    SessionManagerClient &client_;
    bool refused_ = false;
};

namespace {

// The library's own handlers end the process on a broken connection; here a
// lost session manager only ends the program's part in the session.
void ignoreIceError(IceConn, Bool, int, unsigned long, int, int, IcePointer) {}
void ignoreIceIOError(IceConn) {}
void ignoreSessionError(SmcConn, Bool, int, unsigned long, int, int, SmPointer) {}

void setSessionProperty(SmcConn connection, const char *name, const char *type, const QList<QByteArray> &values)
{
    QList<SmPropValue> propertyValues;
    for (const QByteArray &value : values)
        propertyValues.append({static_cast<int>(value.size()), const_cast<char *>(value.constData())});
    SmProp property{const_cast<char *>(name), const_cast<char *>(type), static_cast<int>(propertyValues.size()),
                    propertyValues.data()};
    SmProp *properties[] = {&property};
    SmcSetProperties(connection, 1, properties);
}

QByteArray userName()
{
    const passwd *user = getpwuid(getuid());
    return user ? QByteArray(user->pw_name) : QByteArray::number(getuid());
}

} // namespace

SessionManagerClient::SessionManagerClient(const QByteArray &networkIds,
                                           std::function<void(EndOfSessionQuery &)> answer, std::function<void()> die)
    : answer_(std::move(answer)), die_(std::move(die))
{
    if (networkIds.isEmpty())
        return;
    IceSetErrorHandler(ignoreIceError);
    IceSetIOErrorHandler(ignoreIceIOError);
    SmcSetErrorHandler(ignoreSessionError);

    SmcCallbacks callbacks{};
    callbacks.save_yourself = {onSaveYourself, this};
    callbacks.die = {onDie, this};
    callbacks.save_complete = {onSaveComplete, this};
    callbacks.shutdown_cancelled = {onShutdownCancelled, this};
    QByteArray ids = networkIds;
    char *clientId = nullptr;
    char error[256] = {};
    connection_ = SmcOpenConnection(ids.data(), this, SmProtoMajor, SmProtoMinor,
                                    SmcSaveYourselfProcMask | SmcDieProcMask | SmcSaveCompleteProcMask |
                                        SmcShutdownCancelledProcMask,
                                    &callbacks, nullptr, &clientId, sizeof error, error);
    std::free(clientId);
    if (!connection_)
        return;
    setProperties();
    notifier_ = new QSocketNotifier(IceConnectionNumber(SmcGetIceConnection(connection_)), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SessionManagerClient::processMessages);
}

SessionManagerClient::~SessionManagerClient() { disconnect(); }

// The program keeps no state: a new session does not start it again.
void SessionManagerClient::setProperties()
{
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    setSessionProperty(connection_, SmProgram, SmARRAY8, {program});
    setSessionProperty(connection_, SmUserID, SmARRAY8, {userName()});
    setSessionProperty(connection_, SmRestartCommand, SmLISTofARRAY8, {program});
    setSessionProperty(connection_, SmCloneCommand, SmLISTofARRAY8, {program});
    setSessionProperty(connection_, SmRestartStyleHint, SmCARD8, {QByteArray(1, char(SmRestartNever))});
}

void SessionManagerClient::processMessages()
{
    if (IceProcessMessages(SmcGetIceConnection(connection_), nullptr, nullptr) == IceProcessMessagesIOError)
        disconnect();
}

// The callbacks run inside the library's message processing: whatever may
// open a box or end the loop is left to the event loop.
void SessionManagerClient::onSaveYourself(SmcConn connection, SmPointer data, int, Bool shutdown, int interactStyle,
                                          Bool)
{
    auto *client = static_cast<SessionManagerClient *>(data);
    client->saving_ = true;
    // Only the end of the session asks, and only with leave to show a question.
    client->interactionRequested_ = shutdown && interactStyle == SmInteractStyleAny &&
                                    SmcInteractRequest(connection, SmDialogNormal, onInteract, client);
    if (!client->interactionRequested_)
        client->finishSave();
}

void SessionManagerClient::onInteract(SmcConn, SmPointer data)
{
    auto *client = static_cast<SessionManagerClient *>(data);
    client->interactionRequested_ = false;
    client->interacting_ = true;
    QMetaObject::invokeMethod(client, &SessionManagerClient::askWhetherTheSessionMayEnd, Qt::QueuedConnection);
}

void SessionManagerClient::onDie(SmcConn, SmPointer data)
{
    auto *client = static_cast<SessionManagerClient *>(data);
    QMetaObject::invokeMethod(
        client,
        [client] {
            client->disconnect();
            client->die_();
        },
        Qt::QueuedConnection);
}

// libSM opens no connection without all four callbacks; a program that saves
// nothing has nothing to do once the session has been saved.
void SessionManagerClient::onSaveComplete(SmcConn, SmPointer) {}

// The session goes on: a question that is showing stays, but its answer is
// no longer told.
void SessionManagerClient::onShutdownCancelled(SmcConn, SmPointer data)
{
    auto *client = static_cast<SessionManagerClient *>(data);
    client->interacting_ = false;
    if (client->interactionRequested_) {
        client->interactionRequested_ = false;
        client->finishSave();
    }
}

void SessionManagerClient::askWhetherTheSessionMayEnd()
{
    if (interacting_) {
        Query query(*this);
        answer_(query);
    }
    finishSave();
}

void SessionManagerClient::endInteraction(bool refused)
{
    if (!interacting_ || !connection_)
        return;
    interacting_ = false;
    SmcInteractDone(connection_, refused);
}

// Nothing is saved, so every save succeeds.
void SessionManagerClient::finishSave()
{
    if (!saving_ || !connection_)
        return;
    endInteraction(false);
    saving_ = false;
    SmcSaveYourselfDone(connection_, True);
}

void SessionManagerClient::disconnect()
{
    if (!connection_)
        return;
    delete notifier_;
    notifier_ = nullptr;
    SmcCloseConnection(connection_, 0, nullptr);
    connection_ = nullptr;
    saving_ = interactionRequested_ = interacting_ = false;
}

} // namespace x11
