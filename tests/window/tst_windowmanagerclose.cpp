// Closing through the window manager (close box, Alt+F4, window menu,
// taskbar), which sends a close request to the native window: the main
// window's asks the same question as "退出", once, and the box's own close
// box answers that question as Cancel.
#include "../support/BoxWatcher.h"
#include "../support/Closing.h"
#include "../support/WindowTestMain.h"

#include <QCloseEvent>
#include <QWindow>

using Answer = BoxWatcher::Answer;
using Action = std::function<void()>;
Q_DECLARE_METATYPE(Answer)

namespace {

void closeNativeWindow(QWidget *window)
{
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

} // namespace

class WindowManagerCloseTest : public ClosingFixture {
    Q_OBJECT

private slots:
    void closeRequests_data();
    void closeRequests();
};

void WindowManagerCloseTest::closeRequests_data()
{
    QTest::addColumn<Action>("request");
    QTest::addColumn<Answer>("answer");
    QTest::newRow("the main window's close, then Cancel")
        << Action([] { closeNativeWindow(Form1); }) << BoxWatcher::clickButton("Cancel");
    QTest::newRow("退出, then the box's close box")
        << Action(clickExit) << Answer([](QMessageBox *box) { closeNativeWindow(box); });
}

// Refused: the question was asked exactly once and nothing changed.
void WindowManagerCloseTest::closeRequests()
{
    QFETCH(Action, request);
    QFETCH(Answer, answer);
    BoxWatcher watcher(answer);
    QVERIFY(!stopsTheLoop(request));
    QCOMPARE(watcher.boxesAnswered(), 1);
    QCOMPARE(watcher.seen().title, QString("Confirm"));
    checkTheCloseWasRefused();
}

IMPELLER_WINDOW_TEST_MAIN(WindowManagerCloseTest)
#include "tst_windowmanagerclose.moc"
