#include "SessionManagerClient.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <csignal>
#include <cstdlib>
#include <mutex>
#include <pthread.h>
#include <pwd.h>
#include <thread>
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

// What the client shares with the thread that opens its connection.
struct SessionManagerClient::Opening {
    SessionManagerClient *client; // null once the client has gone
    std::mutex mutex;
};

// The session manager's messages, as libSM hands them over. They run inside
// the library's message processing: whatever may open a box or end the loop
// is left to the event loop.
struct SessionManagerClient::Callbacks {
    static void saveYourself(SmcConn connection, SmPointer data, int, Bool shutdown, int interactStyle, Bool)
    {
        auto *client = static_cast<SessionManagerClient *>(data);
        client->saving_ = true;
        // Only the end of the session asks, and only with leave to show a question.
        client->interactionRequested_ = shutdown && interactStyle == SmInteractStyleAny &&
                                        SmcInteractRequest(connection, SmDialogNormal, interact, client);
        if (!client->interactionRequested_)
            client->finishSave();
    }

    static void interact(SmcConn, SmPointer data)
    {
        auto *client = static_cast<SessionManagerClient *>(data);
        client->interactionRequested_ = false;
        client->interacting_ = true;
        QMetaObject::invokeMethod(client, &SessionManagerClient::askWhetherTheSessionMayEnd, Qt::QueuedConnection);
    }

    static void die(SmcConn, SmPointer data)
    {
        auto *client = static_cast<SessionManagerClient *>(data);
        QMetaObject::invokeMethod(
            client,
            [client] {
                client->closeConnection();
                client->die_();
            },
            Qt::QueuedConnection);
    }

    // The library calls it after every save that the session manager
    // completes; a program that saves nothing has nothing to do then.
    static void saveComplete(SmcConn, SmPointer) {}

    // The session goes on: a question that is showing stays, but its answer
    // is no longer told.
    static void shutdownCancelled(SmcConn, SmPointer data)
    {
        auto *client = static_cast<SessionManagerClient *>(data);
        client->interacting_ = false;
        if (client->interactionRequested_) {
            client->interactionRequested_ = false;
            client->finishSave();
        }
    }
};

namespace {

constexpr unsigned long kCallbackMask =
    SmcSaveYourselfProcMask | SmcDieProcMask | SmcSaveCompleteProcMask | SmcShutdownCancelledProcMask;

// The library's own handlers end the process on a broken connection; here a
// lost session manager only ends the program's part in the session.
void ignoreIceError(IceConn, Bool, int, unsigned long, int, int, IcePointer) {}
void ignoreIceIOError(IceConn) {}
void ignoreSessionError(SmcConn, Bool, int, unsigned long, int, int, SmPointer) {}

struct CloseConnection {
    void operator()(SmcConn connection) const { SmcCloseConnection(connection, 0, nullptr); }
};
// A connection not yet taken by its client, closed if it never is.
using OpenedConnection = std::unique_ptr<_SmcConn, CloseConnection>;

// Waits for the session manager's answer for as long as it takes: libSM has
// no time-out. The connection's messages go nowhere until the client takes
// it; a session manager sends none before its answer, for which this waits.
OpenedConnection openConnection(QByteArray networkIds)
{
    constexpr auto ignore = [](auto...) {};
    SmcCallbacks callbacks{};
    callbacks.save_yourself.callback = ignore;
    callbacks.die.callback = ignore;
    callbacks.save_complete.callback = ignore;
    callbacks.shutdown_cancelled.callback = ignore;
    char *clientId = nullptr;
    char error[256] = {};
    OpenedConnection connection(SmcOpenConnection(networkIds.data(), nullptr, SmProtoMajor, SmProtoMinor, kCallbackMask,
                                                  &callbacks, nullptr, &clientId, sizeof error, error));
    std::free(clientId);
    return connection;
}

// Runs work on a thread of its own that takes none of the process's
// signals: they go to the program's other threads, and a write to a session
// manager that has gone fails as an error instead of ending the process
// (SIGPIPE). Without a thread, or on an error in it, work is left undone.
template <typename Work>
void runDetachedWithoutSignals(Work work) noexcept
{
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
        std::thread([work = std::move(work)]() mutable noexcept {
            try {
                work();
            } catch (...) {
            }
        }).detach();
    } catch (...) {
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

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

    // The open runs on a thread of its own and hands the connection to the
    // client's thread once the session manager has answered; nothing else
    // uses the library meanwhile. A connection that comes after the client
    // has gone, or whose handing over the client's end cancels, is closed
    // unused.
    opening_ = std::make_shared<Opening>(this);
    runDetachedWithoutSignals([opening = opening_, networkIds] {
        OpenedConnection connection = openConnection(networkIds);
        if (!connection)
            return;
        const std::lock_guard lock(opening->mutex);
        if (SessionManagerClient *client = opening->client)
            QMetaObject::invokeMethod(
                client,
                [client, connection = std::move(connection)]() mutable {
                    client->takeConnection(connection.release());
                },
                Qt::QueuedConnection);
    });
}

SessionManagerClient::~SessionManagerClient()
{
    if (opening_) {
        const std::lock_guard lock(opening_->mutex);
        opening_->client = nullptr;
    }
    closeConnection();
}

void SessionManagerClient::takeConnection(SmcConn connection)
{
    connection_ = connection;
    SmcCallbacks callbacks{};
    callbacks.save_yourself = {Callbacks::saveYourself, this};
    callbacks.die = {Callbacks::die, this};
    callbacks.save_complete = {Callbacks::saveComplete, this};
    callbacks.shutdown_cancelled = {Callbacks::shutdownCancelled, this};
    SmcModifyCallbacks(connection_, kCallbackMask, &callbacks);
    setProperties();
    notifier_ = new QSocketNotifier(IceConnectionNumber(SmcGetIceConnection(connection_)), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SessionManagerClient::processMessages);
}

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
        closeConnection();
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

void SessionManagerClient::closeConnection()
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
