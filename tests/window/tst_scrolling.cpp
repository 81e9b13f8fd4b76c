// A window smaller than its controls: keys that the focused control does not
// use scroll nothing, and a control that gets the focus is scrolled fully
// into view.
#include "../support/WindowTestMain.h"

#include <QScrollArea>
#include <QScrollBar>

namespace {

// The first QScrollArea among Form1's descendants; every helper below reads the bars and viewport
// through it, so the form must hold one.
QScrollArea *scroller() { return Form1->findChild<QScrollArea *>(); }

// The bars' values as a point, x from the horizontal bar and y from the vertical one: the offset
// of the content's part shown at the viewport's top-left.
QPoint scrollPosition()
{
    return {scroller()->horizontalScrollBar()->value(), scroller()->verticalScrollBar()->value()};
}

// The part of the client area that the window shows.
QRect visiblePart() { return QRect(scrollPosition(), scroller()->viewport()->size()); }

} // namespace

// Each test function runs on Form1 shrunk to 200 by 150 by init and set back to its first size by
// cleanup.
class ScrollingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keysTheControlDoesNotUseScrollNothing_data();
    void keysTheControlDoesNotUseScrollNothing();
    void focusScrollsTheWholeControlIntoView_data();
    void focusScrollsTheWholeControlIntoView();

private:
    // Form1's size once it was first active; cleanup restores it after every test function.
    QSize original_;
};

void ScrollingTest::initTestCase()
{
    // Waits for the window to be active, so that focus and key clicks reach its controls.
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    original_ = Form1->size();
}

// Smaller than the controls both ways, so that both bars can move.
void ScrollingTest::init()
{
    Form1->resize(200, 150);
    // Polled, because the bars show only once the resize has gone through the event loop and the
    // layout.
    QTRY_VERIFY(scroller()->horizontalScrollBar()->isVisible() && scroller()->verticalScrollBar()->isVisible());
}

void ScrollingTest::cleanup() { Form1->resize(original_); }

void ScrollingTest::keysTheControlDoesNotUseScrollNothing_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Six rows for each of the two controls, twelve in all, named as in "Edit3 PageDown".
    for (const char *control : {"Edit3", "Button1"}) {
        const auto row = [&](const char *name, int key, int modifiers) {
            QTest::addRow("%s %s", control, name) << QString::fromLatin1(control) << key << modifiers;
        };
        row("PageDown", Qt::Key_PageDown, Qt::NoModifier);
        row("PageUp", Qt::Key_PageUp, Qt::NoModifier);
        row("Alt+Down", Qt::Key_Down, Qt::AltModifier);
        row("Alt+Up", Qt::Key_Up, Qt::AltModifier);
        row("Alt+Right", Qt::Key_Right, Qt::AltModifier);
        row("Alt+Left", Qt::Key_Left, Qt::AltModifier);
    }
}

void ScrollingTest::keysTheControlDoesNotUseScrollNothing()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QWidget *target = Form1->ClientArea()->findChild<QWidget *>(control);
    target->setFocus(Qt::TabFocusReason);
    // Both bars between their ends, so that a scroll either way would show,
    // and the control in sight.
    scroller()->horizontalScrollBar()->setValue(120);
    scroller()->verticalScrollBar()->setValue(110);
    const QPoint before = scrollPosition();
    QCOMPARE(before, QPoint(120, 110));
    // Compares the control's geometry, which is relative to its parent, with the visible part in
    // content coordinates.
    QVERIFY(visiblePart().contains(target->geometry()));

    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The focus must stay put, so a key that moves it fails here and not in the scroll check.
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(scrollPosition(), before);
    QVERIFY(visiblePart().contains(target->geometry()));
}

void ScrollingTest::focusScrollsTheWholeControlIntoView_data()
{
    QTest::addColumn<int>("key");
    // Shift+Tab arrives as Key_Backtab, so no modifier column is needed.
    QTest::newRow("Tab") << int(Qt::Key_Tab);
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab);
}

void ScrollingTest::focusScrollsTheWholeControlIntoView()
{
    QFETCH(int, key);
    // Starts at Edit1, so that the walk follows the tab order from a known control.
    Form1->Edit1->setFocus(Qt::TabFocusReason);
    for (int step = 0; step < 7; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QWidget *focused = QApplication::focusWidget();
        // The message gives the control's place from the visible part's corner; for example, x 300
        // with the bar at 120 prints 180, past the viewport's width.
        QVERIFY2(visiblePart().contains(focused->geometry()),
                 qPrintable(QStringLiteral("%1 at (%2, %3) outside the visible part")
                                .arg(focused->objectName())
                                .arg(focused->x() - scrollPosition().x())
                                .arg(focused->y() - scrollPosition().y())));
    }
}

IMPELLER_WINDOW_TEST_MAIN(ScrollingTest)
#include "tst_scrolling.moc"
