/*
 * Works as a self-pipe: the signal handler writes one byte into one end of a nonblocking socket
 * pair, and a socket notifier on the other end runs the quit callback on the object's thread. The
 * constructor creates the pair and the notifier before installing any handler. The destructor
 * restores the saved actions before deleting the notifier and closing both ends.
 */
#include "QuitSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace forms {
namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};
int wakeUp[2] = {-1, -1}; // written by the handler, read by the loop

extern "C" void onQuitSignal(int)
{
    // write may change errno, and the interrupted code may be about to read it.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wakeUp[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

QuitSignals::QuitSignals(std::function<void()> onQuit) : onQuit_(std::move(onQuit))
{
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wakeUp) != 0)
        return;
    notifier_ = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // Drains every pending byte so that signals that arrived together give one callback; the
        // nonblocking socket ends the loop instead of blocking it.
        while (read(wakeUp[0], bytes, sizeof bytes) > 0) {
        }
        onQuit_();
    });
    struct sigaction action{};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kQuitSignals) {
        struct sigaction previous{};
        if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
            continue;
        if (sigaction(signal, &action, nullptr) == 0)
            replaced_.emplace_back(signal, previous);
    }
}

QuitSignals::~QuitSignals()
{
    for (const auto &[signal, previous] : replaced_)
        sigaction(signal, &previous, nullptr);
    delete notifier_;
    for (int &fd : wakeUp) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
}

} // namespace forms
