// The main window with an input method that composes in an edit box: a click
// on a button first makes the composed text part of the box, and Enter or Esc
// during a composition are the input method's, also when they come before its
// answer.
#include "../support/BoxWatcher.h"
#include "../support/Edits.h"
#include "../support/WindowTestMain.h"

#include <QInputMethodEvent>

namespace {

// What an input method does with a composition as the focus leaves its box.
enum class AsFocusLeaves { Commits, Drops };

// Plays the input method's part for a box: it ends the composition when the
// focus is about to leave, the moment the toolkit asks it to.
class InputMethodStandIn : public QObject {
public:
    InputMethodStandIn(QWidget *box, AsFocusLeaves answer) : box_(box), answer_(answer)
    {
        box->installEventFilter(this);
    }

    void compose(const QString &text)
    {
        composition_ = text;
        QInputMethodEvent event(text, {});
        QCoreApplication::sendEvent(box_, &event);
    }

    // Its late answer for a key that ended the composition.
    void answerTheKey(AsFocusLeaves how) { end(how); }

    // As Esc does: the composition ends and nothing is kept.
    void cancel() { end(AsFocusLeaves::Drops); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusAboutToChange)
            end(answer_);
        return false;
    }

private:
    void end(AsFocusLeaves answer)
    {
        if (composition_.isEmpty())
            return;
        QInputMethodEvent event;
        if (answer == AsFocusLeaves::Commits)
            event.setCommitString(composition_);
        composition_.clear();
        QCoreApplication::sendEvent(box_, &event);
    }

    QWidget *box_;
    AsFocusLeaves answer_;
    QString composition_;
};

// A key as the window system delivers it: to the window, whose focused
// control gets it first and passes on what it does not use.
void pressThroughTheWindow(Qt::Key key) { QTest::keyClick(Form1->windowHandle(), key); }

// A click as the window system delivers it: to the window first, which
// moves the focus to the control under the mouse and then gives it the click.
void clickThroughTheWindow(QWidget *control)
{
    QWidget *window = control->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      control->mapTo(window, control->rect().center()));
}

} // namespace

// A click on a button while a box composes: the box keeps the composed text,
// whether the input method commits it or drops it as the focus leaves, and
// the click then computes with it. A composition that the input method
// cancels is not kept. Enter or Esc that ends a composition reaches the box
// before the input method's answer: the form leaves it to the input method.
class CompositionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void clickOnOkComputesWithTheComposition_data();
    void clickOnOkComputesWithTheComposition();
    void cancelledCompositionIsNotKept();
    void keyEndingTheCompositionBeforeItsAnswer_data();
    void keyEndingTheCompositionBeforeItsAnswer();
};

void CompositionTest::initTestCase() { QVERIFY(QTest::qWaitForWindowActive(Form1)); }

void CompositionTest::init()
{
    setTexts({"250", "50", "40", "kept"});
    Form1->Edit1->setFocus(Qt::MouseFocusReason);
    Form1->Edit1->end(false);
    QTRY_COMPARE(QApplication::focusWidget(), Form1->Edit1);
}

void CompositionTest::clickOnOkComputesWithTheComposition_data()
{
    QTest::addColumn<AsFocusLeaves>("answer");
    QTest::newRow("committed as the focus leaves") << AsFocusLeaves::Commits;
    QTest::newRow("dropped as the focus leaves") << AsFocusLeaves::Drops;
}

void CompositionTest::clickOnOkComputesWithTheComposition()
{
    QFETCH(AsFocusLeaves, answer);
    InputMethodStandIn inputMethod(Form1->Edit1, answer);
    inputMethod.compose(QStringLiteral("你"));

    BoxWatcher watcher(BoxWatcher::clickButton("OK"));
    clickThroughTheWindow(Form1->Button1);
    QCOMPARE(watcher.seen().text, QStringLiteral("'250你' is not a valid floating point value."));
    QCOMPARE(texts(), QStringList({"250你", "50", "40", "kept"}));
}

void CompositionTest::cancelledCompositionIsNotKept()
{
    InputMethodStandIn inputMethod(Form1->Edit1, AsFocusLeaves::Drops);
    inputMethod.compose(QStringLiteral("你"));
    clickThroughTheWindow(Form1->Label1); // takes no focus
    inputMethod.cancel();
    QCOMPARE(QApplication::focusWidget(), Form1->Edit1);
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("250"));
}

void CompositionTest::keyEndingTheCompositionBeforeItsAnswer_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<AsFocusLeaves>("answer");
    QTest::addColumn<QString>("kept");
    QTest::newRow("Enter, then the commit") << Qt::Key_Return << AsFocusLeaves::Commits << "250你";
    QTest::newRow("keypad Enter, then the commit") << Qt::Key_Enter << AsFocusLeaves::Commits << "250你";
    QTest::newRow("Esc, then the drop") << Qt::Key_Escape << AsFocusLeaves::Drops << "250";
}

// Neither computes nor empties the boxes; once the composition has ended,
// the form acts on the keys again (Esc empties all four).
void CompositionTest::keyEndingTheCompositionBeforeItsAnswer()
{
    QFETCH(Qt::Key, key);
    QFETCH(AsFocusLeaves, answer);
    QFETCH(QString, kept);
    InputMethodStandIn inputMethod(Form1->Edit1, answer);
    inputMethod.compose(QStringLiteral("你"));

    BoxWatcher watcher(BoxWatcher::clickButton("OK"));
    pressThroughTheWindow(key);
    inputMethod.answerTheKey(answer);
    QVERIFY2(!watcher.seen().shown, qPrintable(watcher.seen().text));
    QCOMPARE(texts(), QStringList({kept, "50", "40", "kept"}));

    pressThroughTheWindow(Qt::Key_Escape);
    QCOMPARE(texts(), QStringList({"", "", "", ""}));
}

IMPELLER_WINDOW_TEST_MAIN(CompositionTest)
#include "tst_composition.moc"
