#include "../support/BoxWatcher.h"
#include "../support/Edits.h"
#include "../support/WindowTestMain.h"

#include <forms/shell/SessionEnd.h>

#include <QCloseEvent>
#include <QEventLoop>
#include <QWindow>

#include <chrono>
#include <csignal>

using Answer = BoxWatcher::Answer;
using Action = std::function<void()>;
Q_DECLARE_METATYPE(Answer)

namespace {

// A stop request leaves every later event loop of the thread to return at
// once, until the application's own loop has run and ended; the tests go on
// after one, so they let that loop run and end.
void letTheStopRequestPass()
{
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// Runs an action inside an event loop and tells whether it stopped that loop
// (the program's stop request). A close request is decided before the action
// returns; a quit signal reaches the loop a moment later, so a bound gives it
// time (the wait ends as soon as the loop stops).
bool stopsTheLoop(const std::function<void()> &action, std::chrono::milliseconds bound = {})
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        action();
        QTimer::singleShot(bound, &loop, [&loop] { loop.exit(99); });
    });
    const bool stopped = loop.exec() == 0;
    if (stopped)
        letTheStopRequestPass();
    return stopped;
}

constexpr std::chrono::seconds kSignalBound{5};

const QStringList kBoxTexts = {"250", "50", "40", "228.005664717947"};

void clickExit() { QTest::mouseClick(Form1->Button3, Qt::LeftButton); }

// A close request on a window's native window, the road of the window
// manager's close (close box, Alt+F4, window menu, taskbar).
void closeNativeWindow(QWidget *window)
{
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

class FakeSessionQuery : public x11::EndOfSessionQuery {
public:
    explicit FakeSessionQuery(bool interaction) : interaction_(interaction) {}
    bool allowsInteraction() override { return interaction_; }
    void refuse() override { refused = true; }
    void release() override { released = true; }
    bool refused = false;
    bool released = false;

private:
    bool interaction_;
};

} // namespace

class ClosingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void theConfirmationBox();
    void everyRoadAsksOnce_data();
    void everyRoadAsksOnce();
    void answers_data();
    void answers();
    void modifiedEnterAndEscDoNothing_data();
    void modifiedEnterAndEscDoNothing();
    void asksAnewForEachRequest();
    void endOfSessionQuery_data();
    void endOfSessionQuery();
    void endOfSessionWithoutLeaveToAsk();
    void quitFromOutsideAsksNothing_data();
    void quitFromOutsideAsksNothing();
    void quitSignalWhileTheBoxShows();
};

void ClosingTest::initTestCase()
{
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void ClosingTest::init()
{
    setTexts(kBoxTexts);
    Form1->Button3->setFocus(Qt::TabFocusReason);
}

void ClosingTest::theConfirmationBox()
{
    BoxWatcher watcher(BoxWatcher::clickButton("Cancel"));
    QVERIFY(!stopsTheLoop(clickExit));
    const SeenBox &box = watcher.seen();
    QVERIFY(box.shown);
    QVERIFY(box.active);
    QCOMPARE(box.title, QString("Confirm"));
    QCOMPARE(box.text, QString::fromUtf8("确定要关闭吗？"));
    QCOMPARE(box.text.size(), 7);
    QCOMPARE(box.textFormat, Qt::PlainText);
    QCOMPARE(box.icon, QMessageBox::Question);
    QCOMPARE(box.buttons, QStringList({"OK", "Cancel"}));
    QCOMPARE(box.focused, QString("OK"));
}

void ClosingTest::everyRoadAsksOnce_data()
{
    QTest::addColumn<Action>("road");
    QTest::newRow("退出 clicked") << Action(clickExit);
    QTest::newRow("Space on 退出") << Action([] { QTest::keyClick(Form1->Button3, Qt::Key_Space); });
    QTest::newRow("Enter on 退出") << Action([] { QTest::keyClick(Form1->Button3, Qt::Key_Return); });
    QTest::newRow("window manager's close") << Action([] { closeNativeWindow(Form1); });
    QTest::newRow("Close()") << Action([] { Form1->Close(); });
}

// Cancel: the question was asked exactly once and nothing changed.
void ClosingTest::everyRoadAsksOnce()
{
    QFETCH(Action, road);
    BoxWatcher watcher(BoxWatcher::clickButton("Cancel"));
    QVERIFY(!stopsTheLoop(road));
    QCOMPARE(watcher.boxesAnswered(), 1);
    QCOMPARE(watcher.seen().title, QString("Confirm"));
    QCOMPARE(texts(), kBoxTexts);
    QTRY_COMPARE(QApplication::focusWidget(), Form1->Button3);
    QVERIFY(Form1->isVisible());
}

void ClosingTest::answers_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("OK clicked") << BoxWatcher::clickButton("OK") << true;
    QTest::newRow("Enter at once") << BoxWatcher::pressKey(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter") << BoxWatcher::pressKey(Qt::Key_Enter, Qt::KeypadModifier) << true;
    QTest::newRow("Space at once") << BoxWatcher::pressKey(Qt::Key_Space) << true;
    QTest::newRow("Cancel clicked") << BoxWatcher::clickButton("Cancel") << false;
    QTest::newRow("Esc") << BoxWatcher::pressKey(Qt::Key_Escape) << false;
    QTest::newRow("Tab, Enter") << Answer([](QMessageBox *box) {
        BoxWatcher::pressKey(Qt::Key_Tab)(box);
        BoxWatcher::pressKey(Qt::Key_Return)(box);
    }) << false;
    QTest::newRow("Right, Enter") << Answer([](QMessageBox *box) {
        BoxWatcher::pressKey(Qt::Key_Right)(box);
        BoxWatcher::pressKey(Qt::Key_Return)(box);
    }) << false;
    QTest::newRow("Tab, Shift+Tab, Enter") << Answer([](QMessageBox *box) {
        BoxWatcher::pressKey(Qt::Key_Tab)(box);
        BoxWatcher::pressKey(Qt::Key_Backtab, Qt::ShiftModifier)(box);
        BoxWatcher::pressKey(Qt::Key_Return)(box);
    }) << true;
    QTest::newRow("the box's close box") << Answer([](QMessageBox *box) { closeNativeWindow(box); }) << false;
}

void ClosingTest::answers()
{
    QFETCH(Answer, answer);
    QFETCH(bool, closes);
    BoxWatcher watcher(answer);
    QCOMPARE(stopsTheLoop(clickExit), closes);
    QCOMPARE(watcher.boxesAnswered(), 1);
    QCOMPARE(texts(), kBoxTexts);
    QVERIFY(Form1->isVisible()); // even a close that goes ahead leaves the window to the shutdown
}

void ClosingTest::modifiedEnterAndEscDoNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Shift+Esc") << int(Qt::Key_Escape) << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Esc") << int(Qt::Key_Escape) << int(Qt::ControlModifier);
    QTest::newRow("Alt+Esc") << int(Qt::Key_Escape) << int(Qt::AltModifier);
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier);
    QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << int(Qt::AltModifier);
}

// The key leaves the box open; Cancel then answers it.
void ClosingTest::modifiedEnterAndEscDoNothing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    bool stillOpen = false;
    BoxWatcher watcher([&](QMessageBox *box) {
        BoxWatcher::pressKey(Qt::Key(key), Qt::KeyboardModifiers(modifiers))(box);
        stillOpen = box->isVisible();
        BoxWatcher::clickButton("Cancel")(box);
    });
    QVERIFY(!stopsTheLoop(clickExit));
    QVERIFY(stillOpen);
}

void ClosingTest::asksAnewForEachRequest()
{
    {
        BoxWatcher refusals(BoxWatcher::clickButton("Cancel"));
        QVERIFY(!stopsTheLoop(clickExit));
        QVERIFY(!stopsTheLoop(clickExit));
        QCOMPARE(refusals.boxesAnswered(), 2);
    }
    setTexts({});
    BoxWatcher onEmptyBoxes(BoxWatcher::clickButton("OK"));
    QVERIFY(stopsTheLoop(clickExit));
    QCOMPARE(onEmptyBoxes.boxesAnswered(), 1);
}

void ClosingTest::endOfSessionQuery_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("refused");
    QTest::newRow("OK agrees") << "OK" << false;
    QTest::newRow("Cancel refuses") << "Cancel" << true;
}

// Either answer leaves the window open: the session's end closes it.
void ClosingTest::endOfSessionQuery()
{
    QFETCH(QString, button);
    QFETCH(bool, refused);
    FakeSessionQuery query(true);
    BoxWatcher watcher(BoxWatcher::clickButton(button));
    QVERIFY(!stopsTheLoop([&] { forms::answerEndOfSession(query, [] { return Form1->CloseQuery(); }); }));
    QCOMPARE(watcher.boxesAnswered(), 1);
    QCOMPARE(watcher.seen().title, QString("Confirm"));
    QCOMPARE(query.refused, refused);
    QVERIFY(query.released);
    QVERIFY(Form1->isVisible());
    QCOMPARE(texts(), kBoxTexts);
}

void ClosingTest::endOfSessionWithoutLeaveToAsk()
{
    FakeSessionQuery query(false);
    BoxWatcher watcher(BoxWatcher::clickButton("Cancel"));
    forms::answerEndOfSession(query, [] { return Form1->CloseQuery(); });
    QCOMPARE(watcher.boxesAnswered(), 0);
    QVERIFY(!query.refused);
}

// The session manager's order to quit (a Quit event to the application) and
// the quit signals all stop the loop at once, without the question.
void ClosingTest::quitFromOutsideAsksNothing_data()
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

void ClosingTest::quitFromOutsideAsksNothing()
{
    QFETCH(Action, quit);
    BoxWatcher watcher(BoxWatcher::clickButton("Cancel"));
    QVERIFY(stopsTheLoop(quit, kSignalBound));
    QCOMPARE(watcher.boxesAnswered(), 0);
}

// A quit while the question is showing closes the box as Cancel; the program
// ends all the same.
void ClosingTest::quitSignalWhileTheBoxShows()
{
    BoxWatcher watcher([](QMessageBox *) { std::raise(SIGTERM); });
    QVERIFY(stopsTheLoop(clickExit, kSignalBound));
    QCOMPARE(watcher.boxesAnswered(), 1);
    QTRY_VERIFY(!qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
}

IMPELLER_WINDOW_TEST_MAIN(ClosingTest)
#include "tst_closing.moc"
