#include "../support/Boxes.h"
#include "../support/ModalBox.h"
#include "../support/WindowTestMain.h"

#include "SessionEnd.h"

#include <QEventLoop>
#include <QWindow>
#include <QCloseEvent>

#include <csignal>

using Answer = ModalBoxWatcher::Answer;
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

// Runs an action inside an event loop: true if that loop was told to stop
// (the program's stop request), false if it was still running 300 ms after
// the action returned (a quit signal arrives a moment later).
bool stopsTheLoop(const std::function<void()> &action)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        action();
        QTimer::singleShot(300, &loop, [&loop] { loop.exit(99); });
    });
    const bool stopped = loop.exec() == 0;
    if (stopped)
        letTheStopRequestPass();
    return stopped;
}

// A close request on a window's native window, the road of the window
// manager's close (close box, Alt+F4, window menu, taskbar).
void closeNativeWindow(QWidget *window)
{
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}


class FakeSessionQuery : public forms::EndOfSessionQuery {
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
    void modifiedEnterAndEscDoNothing();
    void asksAnewForEachRequest();
    void endOfSessionQuery();
    void endOfSessionWithoutLeaveToAsk();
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
    setTexts({"250", "50", "40", "228.005664717947"});
    Form1->Button3->setFocus(Qt::TabFocusReason);
}

void ClosingTest::theConfirmationBox()
{
    ModalBoxWatcher watcher(ModalBoxWatcher::clickButton("Cancel"));
    QVERIFY(!stopsTheLoop([] { QTest::mouseClick(Form1->Button3, Qt::LeftButton); }));
    const SeenBox &box = watcher.seen();
    QVERIFY(box.shown);
    QVERIFY(box.active);
    QCOMPARE(box.title, QString("Confirm"));
    QCOMPARE(box.text, QString::fromUtf8("确定要关闭吗？"));
    QCOMPARE(box.text.size(), 7);
    QCOMPARE(box.icon, QMessageBox::Question);
    QCOMPARE(box.buttons, QStringList({"OK", "Cancel"}));
    QCOMPARE(box.focused, QString("OK"));
}

void ClosingTest::everyRoadAsksOnce_data()
{
    QTest::addColumn<std::function<void()>>("road");
    using Road = std::function<void()>;
    QTest::newRow("退出 clicked") << Road([] { QTest::mouseClick(Form1->Button3, Qt::LeftButton); });
    QTest::newRow("Space on 退出") << Road([] { QTest::keyClick(Form1->Button3, Qt::Key_Space); });
    QTest::newRow("Enter on 退出") << Road([] { QTest::keyClick(Form1->Button3, Qt::Key_Return); });
    QTest::newRow("window manager's close") << Road([] { closeNativeWindow(Form1); });
    QTest::newRow("Close()") << Road([] { Form1->Close(); });
}

// Cancel: the question was asked exactly once and nothing changed.
void ClosingTest::everyRoadAsksOnce()
{
    QFETCH(std::function<void()>, road);
    int boxes = 0;
    ModalBoxWatcher first([&](QMessageBox *box) {
        ++boxes;
        ModalBoxWatcher::clickButton("Cancel")(box);
    });
    QVERIFY(!stopsTheLoop(road));
    QVERIFY(first.seen().shown);
    ModalBoxWatcher second(ModalBoxWatcher::clickButton("Cancel"), 300);
    QTest::qWait(400);
    QVERIFY(!second.seen().shown);
    QCOMPARE(texts(), QStringList({"250", "50", "40", "228.005664717947"}));
    QTRY_COMPARE(QApplication::focusWidget(), Form1->Button3);
    QVERIFY(Form1->isVisible());
}

void ClosingTest::answers_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("OK clicked") << ModalBoxWatcher::clickButton("OK") << true;
    QTest::newRow("Enter at once") << ModalBoxWatcher::pressKey(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter") << ModalBoxWatcher::pressKey(Qt::Key_Enter, Qt::KeypadModifier) << true;
    QTest::newRow("Space at once") << ModalBoxWatcher::pressKey(Qt::Key_Space) << true;
    QTest::newRow("Cancel clicked") << ModalBoxWatcher::clickButton("Cancel") << false;
    QTest::newRow("Esc") << ModalBoxWatcher::pressKey(Qt::Key_Escape) << false;
    QTest::newRow("Tab, Enter") << Answer([](QMessageBox *box) {
        ModalBoxWatcher::pressKey(Qt::Key_Tab)(box);
        ModalBoxWatcher::pressKey(Qt::Key_Return)(box);
    }) << false;
    QTest::newRow("Right, Enter") << Answer([](QMessageBox *box) {
        ModalBoxWatcher::pressKey(Qt::Key_Right)(box);
        ModalBoxWatcher::pressKey(Qt::Key_Return)(box);
    }) << false;
    QTest::newRow("Tab, Shift+Tab, Enter") << Answer([](QMessageBox *box) {
        ModalBoxWatcher::pressKey(Qt::Key_Tab)(box);
        ModalBoxWatcher::pressKey(Qt::Key_Backtab, Qt::ShiftModifier)(box);
        ModalBoxWatcher::pressKey(Qt::Key_Return)(box);
    }) << true;
    QTest::newRow("the box's close box") << Answer([](QMessageBox *box) { closeNativeWindow(box); }) << false;
}

void ClosingTest::answers()
{
    QFETCH(Answer, answer);
    QFETCH(bool, closes);
    ModalBoxWatcher watcher(answer);
    QCOMPARE(stopsTheLoop([] { QTest::mouseClick(Form1->Button3, Qt::LeftButton); }), closes);
    QVERIFY(watcher.seen().shown);
    QCOMPARE(texts(), QStringList({"250", "50", "40", "228.005664717947"}));
    QVERIFY(Form1->isVisible()); // even a close that goes ahead leaves the window to the shutdown
}

void ClosingTest::modifiedEnterAndEscDoNothing()
{
    bool stillOpen = false;
    ModalBoxWatcher watcher([&](QMessageBox *box) {
        for (auto [key, modifiers] : {std::pair{Qt::Key_Escape, Qt::ShiftModifier},
                                      std::pair{Qt::Key_Return, Qt::ControlModifier},
                                      std::pair{Qt::Key_Return, Qt::ShiftModifier},
                                      std::pair{Qt::Key_Escape, Qt::ControlModifier}})
            ModalBoxWatcher::pressKey(key, modifiers)(box);
        stillOpen = box->isVisible();
        ModalBoxWatcher::clickButton("Cancel")(box);
    });
    QVERIFY(!stopsTheLoop([] { QTest::mouseClick(Form1->Button3, Qt::LeftButton); }));
    QVERIFY(stillOpen);
}

void ClosingTest::asksAnewForEachRequest()
{
    for (int request = 0; request < 2; ++request) {
        ModalBoxWatcher watcher(ModalBoxWatcher::clickButton("Cancel"));
        QVERIFY(!stopsTheLoop([] { QTest::mouseClick(Form1->Button3, Qt::LeftButton); }));
        QVERIFY(watcher.seen().shown);
    }
    setTexts({});
    ModalBoxWatcher onEmptyBoxes(ModalBoxWatcher::clickButton("OK"));
    QVERIFY(stopsTheLoop([] { QTest::mouseClick(Form1->Button3, Qt::LeftButton); }));
    QVERIFY(onEmptyBoxes.seen().shown);
}

void ClosingTest::endOfSessionQuery()
{
    for (const auto &[button, refused] : {std::pair{"OK", false}, std::pair{"Cancel", true}}) {
        FakeSessionQuery query(true);
        ModalBoxWatcher watcher(ModalBoxWatcher::clickButton(button));
        QVERIFY(!stopsTheLoop([&] { forms::answerEndOfSession(query, *Form1); }));
        QVERIFY(watcher.seen().shown);
        QCOMPARE(watcher.seen().title, QString("Confirm"));
        QCOMPARE(query.refused, refused);
        QVERIFY(query.released);
        QVERIFY(Form1->isVisible());
        QCOMPARE(texts(), QStringList({"250", "50", "40", "228.005664717947"}));
    }
}

void ClosingTest::endOfSessionWithoutLeaveToAsk()
{
    FakeSessionQuery query(false);
    ModalBoxWatcher watcher(ModalBoxWatcher::clickButton("Cancel"), 300);
    forms::answerEndOfSession(query, *Form1);
    QTest::qWait(400);
    QVERIFY(!watcher.seen().shown);
    QVERIFY(!query.refused);
}

// The session manager's order to quit (a Quit event to the application) and
// the quit signals all stop the loop at once, without the question.
void ClosingTest::quitFromOutsideAsksNothing()
{
    const QList<std::function<void()>> quits = {
        [] {
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(qApp, &quit);
        },
        [] { std::raise(SIGTERM); },
        [] { std::raise(SIGINT); },
        [] { std::raise(SIGHUP); },
    };
    for (const auto &quit : quits) {
        ModalBoxWatcher watcher(ModalBoxWatcher::clickButton("Cancel"), 500);
        QVERIFY(stopsTheLoop(quit));
        QTest::qWait(600);
        QVERIFY(!watcher.seen().shown);
    }
}

// A quit while the question is showing closes the box as Cancel; the program
// ends all the same.
void ClosingTest::quitSignalWhileTheBoxShows()
{
    ModalBoxWatcher watcher([](QMessageBox *) { std::raise(SIGTERM); });
    QVERIFY(stopsTheLoop([] { QTest::mouseClick(Form1->Button3, Qt::LeftButton); }));
    QVERIFY(watcher.seen().shown);
    QTRY_VERIFY(!qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
}

IMPELLER_WINDOW_TEST_MAIN(ClosingTest)
#include "tst_closing.moc"
