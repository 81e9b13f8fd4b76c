// A small session manager for the tests, on libSM's server side: starts the
// program given on its command line as its one client, takes orders from
// standard input and writes, one line each, what the client answers.
//
//   session_manager [--late] PROGRAM [ARGUMENTS]
//
// With --late it listens but answers nobody until the order "answer" (a hung
// session manager: the client's connection waits in the listening queue), and
// says "connecting" once a client waits.
//
// Orders:   save checkpoint|shutdown any|errors|none    die    answer
//           signal TERM|INT|HUP|KILL (sent to the program)
// Answers:  registered, interact-request normal|errors,
//           interact-done cancel-shutdown=0|1, save-yourself-done success=0|1,
//           restart-style-hint N, close-connection, exited CODE, connecting
//
// An interaction request is granted at once; a client that cancels the
// shutdown gets ShutdownCancelled; a finished checkpoint gets SaveComplete.
// At the end of the input the client, if still running, gets SIGTERM.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The one client's session connection: set in newClient and cleared when the connection closes or
// fails; orders other than "answer" and "signal" need it.
SmsConn client = nullptr;
// The ICE connection under client; the main loop polls it while it is set.
IceConn clientIce = nullptr;
// Whether the last "save" order was a checkpoint; saveYourselfDone sends SaveComplete only then.
bool checkpointing = false;
// False with --late until the order "answer"; while false, waiting connections are not accepted.
bool answering = true;
bool knocked = false; // a client waits for the answer, and "connecting" has been said
pid_t program = 0;

// Each answer is one line, flushed at once, so that a reader on a pipe sees it without waiting for
// more output.
void say(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::putchar('\n');
    std::fflush(stdout);
}

// Accepts any host; used for SmsInitialize and for every listener.
Bool acceptLocalClients(char *) { return True; }

// Always gives out a fresh ID and drops any previous ID the client offers; returning 1 accepts the
// registration.
Status registerClient(SmsConn connection, SmPointer, char *previousId)
{
    std::free(previousId);
    char *id = SmsGenerateClientID(connection);
    SmsRegisterClientReply(connection, id);
    std::free(id);
    say("registered");
    return 1;
}

// Grants interaction at once for either dialog type, since there are no other clients to queue
// behind.
void interactRequest(SmsConn connection, SmPointer, int dialogType)
{
    say("interact-request %s", dialogType == SmDialogNormal ? "normal" : "errors");
    SmsInteract(connection);
}

void interactDone(SmsConn connection, SmPointer, Bool cancelShutdown)
{
    say("interact-done cancel-shutdown=%d", cancelShutdown ? 1 : 0);
    if (cancelShutdown)
        SmsShutdownCancelled(connection);
}

// Saves the client asks for itself are ignored; only a "save" order starts one.
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

// Phase 2 is granted at once, with no other clients to wait for.
void saveYourselfPhase2Request(SmsConn connection, SmPointer) { SmsSaveYourselfPhase2(connection); }

void saveYourselfDone(SmsConn connection, SmPointer, Bool success)
{
    say("save-yourself-done success=%d", success ? 1 : 0);
    if (checkpointing)
        SmsSaveComplete(connection);
}

// The reasons are freed unprinted; shutdown negotiation is turned off so the close does not wait
// on the client, and both globals are cleared so later orders answer "no client".
void closeConnection(SmsConn connection, SmPointer, int count, char **reasons)
{
    SmFreeReasons(count, reasons);
    say("close-connection");
    SmsCleanUp(connection);
    IceSetShutdownNegotiation(clientIce, False);
    IceCloseConnection(clientIce);
    client = nullptr;
    clientIce = nullptr;
}

// Only a single-valued restart style hint is reported, as its first byte; every property and then
// the array are freed.
void setProperties(SmsConn, SmPointer, int count, SmProp **properties)
{
    for (int i = 0; i < count; ++i) {
        const SmProp *property = properties[i];
        if (std::strcmp(property->name, SmRestartStyleHint) == 0 && property->num_vals == 1)
            say("restart-style-hint %d", *static_cast<unsigned char *>(property->vals[0].value));
        SmFreeProperty(properties[i]);
    }
    std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char **names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

// Answers every request with an empty property list.
void getProperties(SmsConn connection, SmPointer) { SmsReturnProperties(connection, 0, nullptr); }

// Takes the connection as the one client, so a later client replaces the earlier, and installs the
// callbacks named in the mask.
Status newClient(SmsConn connection, SmPointer, unsigned long *mask, SmsCallbacks *callbacks, char **)
{
    client = connection;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    return 1;
}

// Only the local (Unix socket) addresses of the listening list.
std::string localNetworkIds(int count, IceListenObj *listeners)
{
    char *all = IceComposeNetworkIdList(count, listeners);
    std::string local;
    std::stringstream ids(all);
    for (std::string id; std::getline(ids, id, ',');) {
        if (id.rfind("local/", 0) == 0)
            local += (local.empty() ? "" : ",") + id;
    }
    std::free(all);
    return local;
}

void obey(const std::string &line)
{
    static const std::map<std::string, int> signals{
        {"TERM", SIGTERM}, {"INT", SIGINT}, {"HUP", SIGHUP}, {"KILL", SIGKILL}};
    // Up to three words; missing ones stay empty, so "die" leaves kind and style empty.
    std::istringstream words(line);
    std::string order, kind, style;
    words >> order >> kind >> style;
    if (order == "answer") {
        answering = true;
    } else if (order == "signal" && signals.count(kind)) {
        // An unknown signal name falls through to the client checks and ends in "no client for" or
        // "unknown order".
        kill(program, signals.at(kind));
    } else if (!client) {
        say("no client for: %s", line.c_str());
    } else if (order == "save") {
        // A checkpoint is sent with shutdown false, and any other kind with shutdown true.
        checkpointing = kind == "checkpoint";
        // Any style other than "any" or "errors", an empty one included, becomes
        // SmInteractStyleNone.
        const int interactStyle = style == "any"      ? SmInteractStyleAny
                                  : style == "errors" ? SmInteractStyleErrors
                                                      : SmInteractStyleNone;
        SmsSaveYourself(client, SmSaveBoth, !checkpointing, interactStyle, False);
    } else if (order == "die") {
        SmsDie(client);
    } else {
        say("unknown order: %s", line.c_str());
    }
}

} // namespace

int main(int argc, char *argv[])
{
    int first = 1;
    // --late is recognised only as the first argument.
    if (argc > 1 && std::strcmp(argv[1], "--late") == 0) {
        answering = false;
        ++first;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: %s [--late] PROGRAM [ARGUMENTS]\n", argv[0]);
        return 2;
    }
    char error[256] = {};
    if (!SmsInitialize("impeller-tests", "1.0", newClient, nullptr, acceptLocalClients, sizeof error, error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 2;
    }
    int listenerCount = 0;
    IceListenObj *listeners = nullptr;
    if (!IceListenForConnections(&listenerCount, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 2;
    }
    for (int i = 0; i < listenerCount; ++i)
        IceSetHostBasedAuthProc(listeners[i], acceptLocalClients);
    // Set before the fork, so the child inherits it; only the local addresses are offered to the
    // client.
    setenv("SESSION_MANAGER", localNetworkIds(listenerCount, listeners).c_str(), 1);

    program = fork();
    if (program == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }
    bool running = true;
    bool input = true;
    std::string orders; // read, not yet obeyed
    bool terminated = false;
    // Runs until standard input has ended and the program has exited.
    while (input || running) {
        std::vector<pollfd> watched;
        if (input)
            watched.push_back({STDIN_FILENO, POLLIN, 0});
        // Once a client has knocked while not answering, the listeners leave the poll; the waiting
        // connection would otherwise wake it every turn and "connecting" would repeat.
        for (int i = 0; (answering || !knocked) && i < listenerCount; ++i)
            watched.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        if (clientIce)
            watched.push_back({IceConnectionNumber(clientIce), POLLIN, 0});
        // The 100 ms bound lets waitpid notice the program's exit even when nothing else happens.
        poll(watched.data(), watched.size(), 100);

        int status = 0;
        if (running && waitpid(program, &status, WNOHANG) == program) {
            running = false;
            // The exit code, or 128 plus the signal; for example, SIGTERM (15) gives 143.
            say("exited %d", WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        }
        for (const pollfd &fd : watched) {
            if (!(fd.revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            if (fd.fd == STDIN_FILENO) {
                char bytes[256];
                const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
                if (count <= 0)
                    input = false;
                else
                    orders.append(bytes, count);
                // Obeys each complete line and keeps a partial one for the next read; a last line
                // without a newline is never obeyed.
                for (std::size_t end; (end = orders.find('\n')) != std::string::npos; orders.erase(0, end + 1))
                    obey(orders.substr(0, end));
            } else if (clientIce && fd.fd == IceConnectionNumber(clientIce)) {
                // An I/O error means the client is gone; the connection is closed, and later
                // orders answer "no client".
                if (IceProcessMessages(clientIce, nullptr, nullptr) == IceProcessMessagesIOError) {
                    IceCloseConnection(clientIce);
                    clientIce = nullptr;
                    client = nullptr;
                }
            } else {
                for (int i = 0; i < listenerCount; ++i) {
                    if (fd.fd != IceGetListenConnectionNumber(listeners[i]))
                        continue;
                    // The connection stays in the listening queue, which is the hung session
                    // manager that --late stands for.
                    if (!answering) {
                        say("connecting");
                        knocked = true;
                        continue;
                    }
                    IceAcceptStatus accepted;
                    IceConn connection = IceAcceptConnection(listeners[i], &accepted);
                    if (!connection)
                        continue;
                    IceConnectStatus state;
                    // Completes the ICE setup on the spot, until it is accepted or rejected.
                    while ((state = IceConnectionStatus(connection)) == IceConnectPending)
                        IceProcessMessages(connection, nullptr, nullptr);
                    if (state == IceConnectAccepted)
                        clientIce = connection;
                    else
                        IceCloseConnection(connection);
                }
            }
        }
        // Sent once, after input ends; terminated holds only a kill that succeeded, so a failed
        // one is tried again next turn.
        if (!input && running && !terminated)
            terminated = kill(program, SIGTERM) == 0;
    }
    IceFreeListenObjs(listenerCount, listeners);
    return 0;
}
