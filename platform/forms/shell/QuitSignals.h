// Turns the signals with which other programs and the system ask a program to
// quit (SIGTERM, SIGINT, SIGHUP) into a call on the event loop's thread. The
// signal handler only wakes the loop. A signal that the program inherited as
// ignored (started under nohup, say) stays ignored; the end gives each signal
// back the action it had before.
#pragma once

#include <QObject>

#include <functional>
#include <signal.h>
#include <utility>
#include <vector>

class QSocketNotifier;

namespace forms {

class QuitSignals : public QObject {
    Q_OBJECT

public:
    explicit QuitSignals(std::function<void()> onQuit);
    ~QuitSignals() override;

private:
    std::function<void()> onQuit_;
    QSocketNotifier *notifier_ = nullptr;
    std::vector<std::pair<int, struct sigaction>> replaced_; // each signal taken over, with its previous action
};

} // namespace forms
