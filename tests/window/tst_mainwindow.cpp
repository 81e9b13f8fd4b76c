// The main window as a user meets it: its first state and focus, the keys
// on its controls (Tab order, arrows, Enter, Esc), the default button's frame,
// the calculation into the result box, the error box and the edit boxes left
// as they were, the scroll bars in a window smaller than its controls and
// the layout at the designed resolution.
#include "../support/BoxWatcher.h"
#include "../support/Edits.h"
#include "../support/WindowTestMain.h"

#include <rtl/FloatEnvironment.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

using forms::TButton;
using forms::TEdit;

namespace {

// Returns null when no widget in the application has the focus, so callers that only compare names
// should pass the result through nameOf.
QWidget *focused() { return QApplication::focusWidget(); }

// The "(none)" placeholder lets a QCOMPARE against a control's name fail with a readable message
// instead of dereferencing null when the focus has left every widget.
QString nameOf(QWidget *widget) { return widget ? widget->objectName() : QStringLiteral("(none)"); }

// findChild searches every descendant of the client area, not only direct children, and yields
// null for an unknown name; callers use the result at once, so every name in a data row must be a
// real control's object name.
QWidget *control(const QString &name) { return Form1->ClientArea()->findChild<QWidget *>(name); }

// Collects the framed buttons in the fixed order Button1, Button2, Button3, so the tests can
// compare with a one-element list and thereby check that exactly one button carries the frame.
QStringList defaultButtons()
{
    QStringList names;
    for (TButton *button : {Form1->Button1, Form1->Button2, Form1->Button3}) {
        if (button->HasDefaultFrame())
            names << button->objectName();
    }
    return names;
}

// The x87 status bits of the conditions that the checked steps report.
std::uint16_t pendingReportedConditions()
{
    std::uint16_t status;
    // FNSTSW is the no-wait store, so it reads the status word without first raising any pending
    // x87 exception; masking with kReported keeps only the condition bits, and zero means none is
    // left pending.
    asm volatile("fnstsw %0" : "=m"(status));
    return status & rtl::x87::kReported;
}

// What the window showed once it had become active for the first time.
struct FirstShowing {
    QString focus;
    QStringList texts;
    QStringList defaultButtons;
};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void startsEmptyWithTheFocusInTheFirstBox();
    void keys_data();
    void keys();
    void defaultFrameFollowsTheFocus_data();
    void defaultFrameFollowsTheFocus();
    void keyboardFocusSelectsTheWholeText();
    void computesIntoTheResultBox();
    void errorBox_data();
    void errorBox();
    void veryLongTextGivesAPromptErrorBox();
    void scrollBarsWhenSmallerThanTheControls();
    void layoutAtTheDesignResolution();

private:
    FirstShowing first_;
};

void MainWindowTest::initTestCase()
{
    // The focus is only given out once the window is active, so this waits for activation before
    // recording; if the wait times out, the whole test case fails here.
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // The brace order follows the fields: focus, then texts, then defaultButtons.
    first_ = {nameOf(focused()), texts(), defaultButtons()};
}

void MainWindowTest::init()
{
    // Runs before each test function, so every test starts from the same texts with the focus in
    // Edit1, whatever the test before it left behind.
    setTexts({});
    Form1->Edit1->setFocus(Qt::OtherFocusReason);
}

void MainWindowTest::startsEmptyWithTheFocusInTheFirstBox()
{
    QCOMPARE(first_.focus, QString("Edit1"));
    QCOMPARE(first_.texts, QStringList({"", "", "", ""}));
    QCOMPARE(first_.defaultButtons, QStringList({"Button1"}));
    QCOMPARE(Form1->windowTitle(), QString("Form1"));
    QCOMPARE(Form1->Button1->text(), QString("OK"));
    QCOMPARE(Form1->Button2->text(), QString("取消"));
    QCOMPARE(Form1->Button3->text(), QString("退出"));
    // The comparison is exact, so the leading and trailing spaces in these captions are part of
    // what is checked.
    QCOMPARE(Form1->Label9->text(), QString("   叶轮切割的计算        "));
    QCOMPARE(Form1->Label5->text(), QString(" 需要的叶轮扬程：       "));
    QCOMPARE(Form1->Label3->text(), QString(" mm  "));
}

// One key at a control with the boxes holding 250, 50, 40 and "old": where the
// focus goes and what the boxes hold afterwards.
void MainWindowTest::keys_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<QStringList>("textsAfter");

    const QStringList untouched = {"250", "50", "40", "old"};
    const QStringList computed = {"250", "50", "40", "228.005664717947"};
    const QStringList cleared = {"", "", "", ""};
    const int none = Qt::NoModifier;
    const QStringList tabOrder = {"Edit1", "Edit2", "Edit3", "Edit4", "Button1", "Button2", "Button3"};
    // The modulo wraps the last entry round to the first: at i = 6, (6 + 1) % 7 = 0, so Tab at
    // Button3 goes to Edit1 and Shift+Tab at Edit1 goes to Button3.
    for (qsizetype i = 0; i < tabOrder.size(); ++i) {
        const QString &at = tabOrder[i];
        const QString &next = tabOrder[(i + 1) % tabOrder.size()];
        QTest::addRow("Tab at %s", qPrintable(at)) << at << int(Qt::Key_Tab) << none << next << untouched;
        // Qt delivers Shift+Tab as Key_Backtab together with the Shift modifier, so this row sends
        // that pair.
        QTest::addRow("Shift+Tab at %s", qPrintable(next))
            << next << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << at << untouched;
    }
    // A plain Key_Tab carrying only the Shift modifier must still move backwards, from Button3 to
    // Button2.
    QTest::newRow("Shift with Tab at 退出")
        << "Button3" << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << "Button2" << untouched;
    QTest::newRow("Ctrl+Tab at 取消") << "Button2" << int(Qt::Key_Tab) << int(Qt::ControlModifier) << "Button2"
                                      << untouched;
    QTest::newRow("Ctrl+Tab in a box") << "Edit2" << int(Qt::Key_Tab) << int(Qt::ControlModifier) << "Edit2"
                                       << untouched;
    // In each of the four boxes, Enter computes into Edit4 and Esc clears all four boxes, and in
    // both cases the focus stays in the box.
    for (const char *box : {"Edit1", "Edit2", "Edit3", "Edit4"}) {
        QTest::addRow("Enter in %s", box) << box << int(Qt::Key_Return) << none << box << computed;
        QTest::addRow("Esc in %s", box) << box << int(Qt::Key_Escape) << none << box << cleared;
    }
    QTest::newRow("keypad Enter in a box")
        << "Edit2" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "Edit2" << computed;
    QTest::newRow("Enter on OK") << "Button1" << int(Qt::Key_Return) << none << "Button1" << computed;
    QTest::newRow("Enter on 取消") << "Button2" << int(Qt::Key_Return) << none << "Button2" << cleared;
    QTest::newRow("Esc on OK") << "Button1" << int(Qt::Key_Escape) << none << "Button1" << cleared;
    QTest::newRow("Esc on 退出") << "Button3" << int(Qt::Key_Escape) << none << "Button3" << cleared;
    QTest::newRow("Space on OK") << "Button1" << int(Qt::Key_Space) << none << "Button1" << computed;
    QTest::newRow("Space on 取消") << "Button2" << int(Qt::Key_Space) << none << "Button2" << cleared;
    // The caret sits at the end because keys() calls end(false), so the Space is typed after "old"
    // rather than replacing it.
    QTest::newRow("Space in a box") << "Edit4" << int(Qt::Key_Space) << none << "Edit4"
                                    << QStringList({"250", "50", "40", "old "});

    // Enter or Esc with Shift or Ctrl held must do nothing, whether the focus is in a box or on a
    // button.
    for (const char *at : {"Edit1", "Button1", "Button3"}) {
        QTest::addRow("Shift+Enter at %s", at)
            << at << int(Qt::Key_Return) << int(Qt::ShiftModifier) << at << untouched;
        QTest::addRow("Ctrl+Enter at %s", at)
            << at << int(Qt::Key_Return) << int(Qt::ControlModifier) << at << untouched;
        QTest::addRow("Shift+Esc at %s", at) << at << int(Qt::Key_Escape) << int(Qt::ShiftModifier) << at << untouched;
    }

    // On the buttons, Right and Down move forward through the tab order and Left and Up move back;
    // Right on Button3 wraps round to Edit1, Alt+Right moves nothing, and arrows in a box stay in
    // that box.
    QTest::newRow("Right on OK") << "Button1" << int(Qt::Key_Right) << none << "Button2" << untouched;
    QTest::newRow("Down on OK") << "Button1" << int(Qt::Key_Down) << none << "Button2" << untouched;
    QTest::newRow("Left on OK") << "Button1" << int(Qt::Key_Left) << none << "Edit4" << untouched;
    QTest::newRow("Up on OK") << "Button1" << int(Qt::Key_Up) << none << "Edit4" << untouched;
    QTest::newRow("Right on 退出") << "Button3" << int(Qt::Key_Right) << none << "Edit1" << untouched;
    QTest::newRow("Shift+Right on 取消") << "Button2" << int(Qt::Key_Right) << int(Qt::ShiftModifier) << "Button3"
                                         << untouched;
    QTest::newRow("Alt+Right on OK") << "Button1" << int(Qt::Key_Right) << int(Qt::AltModifier) << "Button1"
                                     << untouched;
    for (int arrow : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        QTest::addRow("arrow %x in a box", arrow) << "Edit2" << arrow << none << "Edit2" << untouched;
}

void MainWindowTest::keys()
{
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focusAfter);
    QFETCH(QStringList, textsAfter);

    setTexts({"250", "50", "40", "old"});
    // A mouse reason is used rather than Tab because Tab focus selects the whole text, as
    // keyboardFocusSelectsTheWholeText checks, and a typed character would then replace "old".
    control(start)->setFocus(Qt::MouseFocusReason);
    if (auto *box = qobject_cast<TEdit *>(control(start)))
        box->end(false);
    // The key goes to whatever widget actually holds the focus, not to the start control, so a
    // focus that failed to land where expected is caught.
    QTest::keyClick(focused(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(nameOf(focused()), focusAfter);
    QCOMPARE(texts(), textsAfter);
}

// The focus starts on 退出, so that every row moves it.
void MainWindowTest::defaultFrameFollowsTheFocus_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("framed");
    QTest::newRow("on 取消") << "Button2" << "Button2";
    QTest::newRow("in the result box") << "Edit4" << "Button1";
    QTest::newRow("on OK") << "Button1" << "Button1";
    QTest::newRow("in the first box") << "Edit1" << "Button1";
}

void MainWindowTest::defaultFrameFollowsTheFocus()
{
    QFETCH(QString, focus);
    QFETCH(QString, framed);
    // Starting on Button3, which no row names, makes each row's setFocus a real change of focus;
    // the first comparison checks that starting frame.
    Form1->Button3->setFocus(Qt::TabFocusReason);
    QCOMPARE(defaultButtons(), QStringList({"Button3"}));
    control(focus)->setFocus(Qt::TabFocusReason);
    QCOMPARE(defaultButtons(), QStringList({framed}));
}

void MainWindowTest::keyboardFocusSelectsTheWholeText()
{
    setTexts({"", "1234", "", ""});
    // Tabbing from Edit1 into Edit2 selects all of "1234", so the "9" typed next replaces it.
    QTest::keyClick(Form1->Edit1, Qt::Key_Tab);
    QCOMPARE(Form1->Edit2->selectedText(), QString("1234"));
    QTest::keyClicks(Form1->Edit2, "9");
    QCOMPARE(Form1->Edit2->text(), QString("9"));

    Form1->Edit2->SetText(u"1234");
    Form1->Button1->setFocus(Qt::TabFocusReason);
    // Left on Button1 reaches Edit4, as the keys rows show; the two Shift+Tabs then go back
    // through Edit3 into Edit2.
    QTest::keyClick(Form1->Button1, Qt::Key_Left); // to Edit4, then
    QTest::keyClick(Form1->Edit4, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(Form1->Edit3, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(Form1->Edit2->selectedText(), QString("1234"));

    Form1->Button1->setFocus(Qt::TabFocusReason);
    // The point (5, 10) lies inside the 81 by 21 box; focus gained by a mouse click leaves nothing
    // selected.
    QTest::mouseClick(Form1->Edit2, Qt::LeftButton, {}, QPoint(5, 10));
    QCOMPARE(nameOf(focused()), QString("Edit2"));
    QCOMPARE(Form1->Edit2->selectedText(), QString());
}

void MainWindowTest::computesIntoTheResultBox()
{
    // The values are typed and the box is left with Tab, so the calculation runs on text entered
    // through the keyboard rather than set directly.
    QTest::keyClicks(Form1->Edit1, "250");
    QTest::keyClick(Form1->Edit1, Qt::Key_Tab);
    QTest::keyClicks(Form1->Edit2, "50");
    QTest::keyClick(Form1->Edit2, Qt::Key_Tab);
    QTest::keyClicks(Form1->Edit3, "40");
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QCOMPARE(Form1->Edit4->text(), QString("228.005664717947"));
    QCOMPARE(nameOf(focused()), QString("Button1"));

    // 取消 clears and keeps the focus; so does Enter on it afterwards.
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    QCOMPARE(texts(), QStringList({"", "", "", ""}));
    QCOMPARE(nameOf(focused()), QString("Button2"));
    // Button2 still holds the focus from the click above, so Enter is pressed on it, and the
    // single "1" must be cleared again.
    setTexts({"1"});
    QTest::keyClick(Form1->Button2, Qt::Key_Return);
    QCOMPARE(texts(), QStringList({"", "", "", ""}));
}

// The box shows the message with its period, the application title, the
// error icon and one OK button; afterwards the focus is back where it was and
// the result box unchanged.
void MainWindowTest::errorBox_data()
{
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("startAt");
    QTest::addColumn<QString>("message");

    QTest::newRow("all empty, Enter in a box")
        << QStringList({"", "", "", "kept"}) << "Edit3" << "'' is not a valid floating point value.";
    // Every box is invalid, yet the message names 'z' from Edit3, so Edit3 is the first box
    // parsed.
    QTest::newRow("the required head is read first")
        << QStringList({"x", "y", "z", "kept"}) << "Edit1" << "'z' is not a valid floating point value.";
    // Edit1 is empty too, but the message names 'abc' from Edit2, so Edit2 is parsed before Edit1.
    QTest::newRow("bad original head, OK clicked")
        << QStringList({"", "abc", "40", "kept"}) << "Button1" << "'abc' is not a valid floating point value.";
    QTest::newRow("zero original head") << QStringList({"", "0", "40", "kept"}) << "Edit1"
                                        << "Floating point division by zero.";
    QTest::newRow("heads of opposite signs")
        << QStringList({"", "-50", "40", "kept"}) << "Edit2" << "Invalid floating point operation.";
    QTest::newRow("zero heads") << QStringList({"", "0", "0", "kept"}) << "Edit4"
                                << "Invalid floating point operation.";
    QTest::newRow("root overflows") << QStringList({"100", "1", "1E617", "kept"}) << "Edit1"
                                    << "Floating point overflow.";
    // The message must come out as plain text, which the textFormat check confirms, so the tags
    // appear literally.
    QTest::newRow("markup stays text") << QStringList({"<b>1</b>", "1", "1", "kept"}) << "Edit1"
                                       << "'<b>1</b>' is not a valid floating point value.";
}

void MainWindowTest::errorBox()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, startAt);
    QFETCH(QString, message);

    setTexts(boxes);
    control(startAt)->setFocus(Qt::MouseFocusReason);
    // The watcher is built before the click or the key, so it is already in place when the modal
    // box opens, and it answers the box by pressing Return.
    BoxWatcher watcher(BoxWatcher::pressKey(Qt::Key_Return));
    // Rows that start on a button click it with the mouse; the others press Return in the focused
    // box.
    if (startAt.startsWith("Button"))
        QTest::mouseClick(control(startAt), Qt::LeftButton);
    else
        QTest::keyClick(focused(), Qt::Key_Return);

    QVERIFY(watcher.seen().shown);
    QCOMPARE(watcher.seen().title, forms::Application->Title());
    QCOMPARE(watcher.seen().text, message);
    QCOMPARE(watcher.seen().textFormat, Qt::PlainText);
    QCOMPARE(watcher.seen().icon, QMessageBox::Critical);
    QCOMPARE(watcher.seen().buttons, QStringList({"OK"}));
    // QTRY_COMPARE is used because the focus comes back only after the box has closed and its
    // events have been processed.
    QTRY_COMPARE(nameOf(focused()), startAt);
    // Edit4 must still hold "kept", so a failed calculation writes nothing into the result box.
    QCOMPARE(texts(), boxes);
    QVERIFY(!Form1->Button1->isDown());
    // A processor's error leaves nothing pending for the next command.
    QCOMPARE(pendingReportedConditions(), 0);
    QCOMPARE(rtl::controlWord(), rtl::kHardwareControlWord);

    // The next correct calculation gives its normal result.
    setTexts({"250", "50", "40"});
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QCOMPARE(Form1->Edit4->text(), QString("228.005664717947"));
}

void MainWindowTest::veryLongTextGivesAPromptErrorBox()
{
    // 1 << 20 is 1,048,576 sevens; the trailing "x" makes the whole text invalid.
    const QString megabyte(1 << 20, '7');
    setTexts({"", "", megabyte + "x"});
    // Confirms the box really holds all 1,048,577 characters, so the message below is built from
    // the full text.
    QCOMPARE(Form1->Edit3->text().size(), megabyte.size() + 1);
    BoxWatcher watcher(BoxWatcher::clickButton("OK"));
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QVERIFY(watcher.seen().shown);
    // The time is only logged and never asserted, so a slow box does not fail the test.
    qInfo("error box for a 1 MiB text answered after %lld ms", clock.elapsed());
    QVERIFY(watcher.seen().text.startsWith("'7777"));
    QVERIFY(watcher.seen().text.endsWith("7x' is not a valid floating point value."));
    // The message starts with '7777 and ends with 7x' yet stays under 2000 characters, so the
    // middle of the text must be left out of it.
    QVERIFY(watcher.seen().text.size() < 2000);
}

void MainWindowTest::scrollBarsWhenSmallerThanTheControls()
{
    auto *scroller = Form1->findChild<QScrollArea *>();
    const QSize original = Form1->size();
    const QSize extent = Form1->ClientArea()->size();
    // 361 is Button3's top edge of 336 plus its height of 25, as layoutAtTheDesignResolution
    // checks.
    QCOMPARE(extent.height(), 361); // the bottom of 退出
    Form1->resize(extent);
    QTRY_COMPARE(Form1->size(), extent);
    QVERIFY(!scroller->horizontalScrollBar()->isVisible());
    QVERIFY(!scroller->verticalScrollBar()->isVisible());

    // Making the window one pixel shorter than the controls, but 100 pixels wider, shows only the
    // vertical scroll bar.
    Form1->resize(extent.width() + 100, extent.height() - 1);
    QTRY_VERIFY(scroller->verticalScrollBar()->isVisible());
    QVERIFY(!scroller->horizontalScrollBar()->isVisible());

    // Tab into a control out of sight scrolls it into view.
    Form1->resize(250, 150);
    QTRY_VERIFY(scroller->horizontalScrollBar()->isVisible());
    Form1->Edit4->setFocus(Qt::OtherFocusReason);
    // In the tab order, Tab from Edit4 reaches Button1, whose top edge at 208 lies below a window
    // only 150 high, so the vertical bar must scroll away from 0.
    QTest::keyClick(Form1->Edit4, Qt::Key_Tab);
    QCOMPARE(nameOf(focused()), QString("Button1"));
    QVERIFY(scroller->verticalScrollBar()->value() > 0);
    // Restores the size so that the tests after this one see the window at its original geometry.
    Form1->resize(original);
}

void MainWindowTest::layoutAtTheDesignResolution()
{
    // frameGeometry includes the window frame; these values match the 96 dpi row that tst_scaling
    // checks.
    QCOMPARE(Form1->frameGeometry(), QRect(293, 221, 377, 407));
    QCOMPARE(Form1->Edit1->geometry(), QRect(192, 56, 81, 21));
    QCOMPARE(Form1->Edit4->geometry(), QRect(208, 280, 81, 21));
    QCOMPARE(Form1->Button1->geometry(), QRect(208, 208, 81, 25));
    QCOMPARE(Form1->Button3->geometry(), QRect(128, 336, 89, 25));
    QCOMPARE(Form1->Label1->pos(), QPoint(32, 56));
    QCOMPARE(Form1->Label1->font().pixelSize(), 16);
    QCOMPARE(Form1->Label9->font().pixelSize(), 19);
    QCOMPARE(Form1->Edit1->font().pixelSize(), 11);
    // The label is sized exactly to its own size hint.
    QCOMPARE(Form1->Label1->size(), Form1->Label1->sizeHint());
}

IMPELLER_WINDOW_TEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
