// The session manager's order to quit (a Quit event to the application) and
// the quit signals (SIGTERM, SIGINT, SIGHUP): they end the program without
// the question, also while the question shows.
#include "../support/BoxWatcher.h"
#include "../support/Closing.h"
#include "../support/WindowTestMain.h"

#include <chrono>
#include <csignal>

using Action = std::function<void()>;

namespace {

constexpr std::chrono::seconds kSignalBound{5};

} // namespace

class QuitFromOutsideTest : public ClosingFixture {
    Q_OBJECT

private slots:
    void quitFromOutsideAsksNothing_data();
    void quitFromOutsideAsksNothing();
    void quitSignalWhileTheBoxShows();
};

// They all stop the loop at once, without the question.
void QuitFromOutsideTest::quitFromOutsideAsksNothing_data()
{
    QTest::addColumn<Action>("quit");
    QTest::newRow("Quit event") << Action([] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    });
    QTest::newRow("SIGTERM") << Action([] { std::raise(SIGTERM); });
    QTest::newRow("SIGINT") << Action([] { std::raise(SIGINT); });
    QTest::newRow("SIGHUP") << Action([] { std::raise(SIGHUP); });
}

void QuitFromOutsideTest::quitFromOutsideAsksNothing()
{
    QFETCH(Action, quit);
    BoxWatcher watcher(BoxWatcher::clickButton("Cancel"));
    QVERIFY(stopsTheLoop(quit, kSignalBound));
    QCOMPARE(watcher.boxesAnswered(), 0);
}

// A quit while the question is showing closes the box as Cancel; the program
// ends all the same.
void QuitFromOutsideTest::quitSignalWhileTheBoxShows()
{
    BoxWatcher watcher([](QMessageBox *) { std::raise(SIGTERM); });
    QVERIFY(stopsTheLoop(clickExit, kSignalBound));
    QCOMPARE(watcher.boxesAnswered(), 1);
    QTRY_VERIFY(!qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
}

IMPELLER_WINDOW_TEST_MAIN(QuitFromOutsideTest)
#include "tst_quitfromoutside.moc"
