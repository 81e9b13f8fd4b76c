// Closing from the program's own controls ("退出" clicked, Space or Enter on
// it, the form's Close): the confirmation box, what it looks like, that it is
// asked once per request, and what each answer does.
#include "../support/BoxWatcher.h"
#include "../support/Closing.h"
#include "../support/WindowTestMain.h"

#include <QCloseEvent>
#include <QWindow>

#include <utility>

using Answer = BoxWatcher::Answer;
using Action = std::function<void()>;
// Registering the answer type lets a data row carry a whole answer function to QFETCH.
Q_DECLARE_METATYPE(Answer)

class CloseButtonsTest : public ClosingFixture {
    Q_OBJECT

private slots:
    void theConfirmationBox();
    void everyRoadAsksOnce_data();
    void everyRoadAsksOnce();
    void answers_data();
    void answers();
    void modifiedEnterAndEscDoNothing_data();
    void modifiedEnterAndEscDoNothing();
    void asksAnewForEachRequest();
    void aRequestWhileTheBoxShowsAsksForItself_data();
    void aRequestWhileTheBoxShowsAsksForItself();
};

void CloseButtonsTest::theConfirmationBox()
{
    // Cancel refuses the close, so the application keeps running for the later tests; the
    // watcher's record then shows how the box looked when it opened.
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

// Each row is a different way of asking the form to close, and each must lead to the same single
// question.
void CloseButtonsTest::everyRoadAsksOnce_data()
{
    QTest::addColumn<Action>("road");
    QTest::newRow("退出 clicked") << Action(clickExit);
    QTest::newRow("Space on 退出") << Action([] { QTest::keyClick(Form1->Button3, Qt::Key_Space); });
    QTest::newRow("Enter on 退出") << Action([] { QTest::keyClick(Form1->Button3, Qt::Key_Return); });
    QTest::newRow("Close()") << Action([] { Form1->Close(); });
}

// Cancel: the question was asked exactly once and nothing changed.
void CloseButtonsTest::everyRoadAsksOnce()
{
    QFETCH(Action, road);
    BoxWatcher watcher(BoxWatcher::clickButton("Cancel"));
    QVERIFY(!stopsTheLoop(road));
    // Exactly one answered box shows that no road asks twice for one request.
    QCOMPARE(watcher.boxesAnswered(), 1);
    QCOMPARE(watcher.seen().title, QString("Confirm"));
    checkTheCloseWasRefused();
}

void CloseButtonsTest::answers_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("OK clicked") << BoxWatcher::clickButton("OK") << true;
    // OK has the focus when the box opens, so Enter, keypad Enter and Space press it; Tab or Right
    // moves the focus to Cancel, and Shift+Tab brings it back to OK.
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
}

void CloseButtonsTest::answers()
{
    QFETCH(Answer, answer);
    QFETCH(bool, closes);
    BoxWatcher watcher(answer);
    // The loop stops (the program's stop request) exactly in the rows marked closes, and in every
    // row the boxes keep their texts.
    QCOMPARE(stopsTheLoop(clickExit), closes);
    QCOMPARE(watcher.boxesAnswered(), 1);
    QCOMPARE(texts(), kBoxTexts);
    QVERIFY(Form1->isVisible()); // even a close that goes ahead leaves the window to the shutdown
}

void CloseButtonsTest::modifiedEnterAndEscDoNothing_data()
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
void CloseButtonsTest::modifiedEnterAndEscDoNothing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    bool stillOpen = false;
    BoxWatcher watcher([&](QMessageBox *box) {
        BoxWatcher::pressKey(Qt::Key(key), Qt::KeyboardModifiers(modifiers))(box);
        // Visibility is read right after the key and before Cancel closes the box, so it tells
        // whether the key alone left the box open.
        stillOpen = box->isVisible();
        BoxWatcher::clickButton("Cancel")(box);
    });
    // Cancel ends every row here, so the loop must not stop.
    QVERIFY(!stopsTheLoop(clickExit));
    QVERIFY(stillOpen);
}

void CloseButtonsTest::asksAnewForEachRequest()
{
    {
        // Within this block two refused requests must each open a fresh box; this watcher goes out
        // of scope before the next one is made.
        BoxWatcher refusals(BoxWatcher::clickButton("Cancel"));
        QVERIFY(!stopsTheLoop(clickExit));
        QVERIFY(!stopsTheLoop(clickExit));
        QCOMPARE(refusals.boxesAnswered(), 2);
    }
    // An empty list gives an empty text for every index through value(), so all four boxes are
    // cleared; the question is still asked, and OK then closes.
    setTexts({});
    BoxWatcher onEmptyBoxes(BoxWatcher::clickButton("OK"));
    QVERIFY(stopsTheLoop(clickExit));
    QCOMPARE(onEmptyBoxes.boxesAnswered(), 1);
}

void CloseButtonsTest::aRequestWhileTheBoxShowsAsksForItself_data()
{
    QTest::addColumn<Action>("first");
    QTest::addColumn<QString>("secondAnswer");
    QTest::addColumn<QString>("firstAnswer");
    QTest::addColumn<bool>("closes");
    // Sends a close event straight to the window, the way a close from the window manager arrives,
    // rather than calling the form's Close.
    const Action windowManagersClose = [] {
        QCloseEvent close;
        QCoreApplication::sendEvent(Form1->windowHandle(), &close);
    };
    // Each first request gets three rows: both refused, the second refused and the first accepted,
    // or the second accepted.
    for (const auto &[name, first] :
         {std::pair{"退出", Action(clickExit)}, {"the window's close", windowManagersClose}}) {
        QTest::addRow("%s, again: Cancel, Cancel", name) << first << "Cancel" << "Cancel" << false;
        QTest::addRow("%s, again: Cancel, OK", name) << first << "Cancel" << "OK" << true;
        // With OK on the second box the request closes, and the empty first answer matches no
        // button.
        QTest::addRow("%s, again: OK", name) << first << "OK" << QString() << true;
    }
}

// A second close request while the question shows (the close box clicked
// twice; the window manager passes each on as the form's Close): it asks in
// a box of its own over the first, and each answer decides its own request.
void CloseButtonsTest::aRequestWhileTheBoxShowsAsksForItself()
{
    QFETCH(Action, first);
    QFETCH(QString, secondAnswer);
    QFETCH(QString, firstAnswer);
    QFETCH(bool, closes);
    // QPointer lets a box that has been destroyed read as null instead of dangling.
    QList<QPointer<QMessageBox>> boxes;
    BoxWatcher watcher([&](QMessageBox *box) {
        // The first box seen belongs to the first request; a Close queued through the event loop
        // makes the second request while that box is modal.
        if (boxes.isEmpty()) {
            boxes << box;
            QTimer::singleShot(0, Form1, [] { Form1->Close(); });
            // Where no box of its own opens, the first is not left waiting.
            QTimer::singleShot(5000, box, [box] { box->reject(); });
        } else if (box != boxes.first()) {
            boxes << box;
            BoxWatcher::clickButton(secondAnswer)(box);
        } else {
            BoxWatcher::clickButton(firstAnswer)(box);
        }
    });
    QCOMPARE(stopsTheLoop(first), closes);
    // Both requests must have opened their own box, whichever way the close ended.
    QCOMPARE(boxes.size(), 2);
    if (!closes)
        checkTheCloseWasRefused();
}

IMPELLER_WINDOW_TEST_MAIN(CloseButtonsTest)
#include "tst_closebuttons.moc"
