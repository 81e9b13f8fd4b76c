// The quit signals of other programs reach the event loop, and the program
// leaves the signals it did not take over, and gives back those it did.
#include <forms/shell/QuitSignals.h>

#include <QTest>

#include <csignal>

namespace {

sig_atomic_t ownHandlerCalls = 0;
extern "C" void ownHandler(int) { ownHandlerCalls = ownHandlerCalls + 1; }

using Handler = void (*)(int);

Handler currentHandler(int signal)
{
    struct sigaction action{};
    sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

void setHandler(int signal, Handler handler)
{
    struct sigaction action{};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void signals_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

} // namespace

class QuitSignalsTest : public QObject {
    Q_OBJECT

private slots:
    void anIgnoredSignalStaysIgnored_data() { signals_data(); }
    void anIgnoredSignalStaysIgnored();
    void thePreviousActionComesBack_data() { signals_data(); }
    void thePreviousActionComesBack();
};

// As under nohup, which starts the program with SIGHUP ignored.
void QuitSignalsTest::anIgnoredSignalStaysIgnored()
{
    QFETCH(int, signal);
    setHandler(signal, SIG_IGN);
    bool quitAsked = false;
    {
        forms::QuitSignals quitSignals([&] { quitAsked = true; });
        QVERIFY(currentHandler(signal) == SIG_IGN);
        std::raise(signal);
        QTest::qWait(50);
        QVERIFY(!quitAsked);
    }
    QVERIFY(currentHandler(signal) == SIG_IGN);
}

void QuitSignalsTest::thePreviousActionComesBack()
{
    QFETCH(int, signal);
    setHandler(signal, ownHandler);
    ownHandlerCalls = 0;
    bool quitAsked = false;
    {
        forms::QuitSignals quitSignals([&] { quitAsked = true; });
        std::raise(signal);
        QTRY_VERIFY(quitAsked);
        QCOMPARE(ownHandlerCalls, 0);
    }
    QVERIFY(currentHandler(signal) == ownHandler);
    setHandler(signal, SIG_DFL);
}

QTEST_GUILESS_MAIN(QuitSignalsTest)
#include "tst_quitsignals.moc"
