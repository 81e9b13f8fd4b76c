// Turns the signals with which other programs and the system ask a program to
// quit (SIGTERM, SIGINT, SIGHUP) into a call on the event loop's thread. The
// signal handler only wakes the loop.
#pragma once

#include <QObject>

#include <functional>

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
};

} // namespace forms
