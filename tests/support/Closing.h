// What the tests of the main window's closing share: their fixture (the main
// window shown and active, its edit boxes filled, the focus on "退出"),
// whether an action stops the event loop (the program's stop request), the
// click on "退出", and what a refused close leaves as it was.
#pragma once

#include "Edits.h"

#include <ui/Unit1.h>

#include <QApplication>
#include <QEventLoop>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>

// A stop request leaves every later event loop of the thread to return at
// once, until the application's own loop has run and ended; the tests go on
// after one, so they let that loop run and end.
inline void letTheStopRequestPass()
{
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// Runs an action inside an event loop and tells whether it stopped that loop
// (the program's stop request). A close request is decided before the action
// returns; a quit signal reaches the loop a moment later, so a bound gives it
// time (the wait ends as soon as the loop stops).
inline bool stopsTheLoop(const std::function<void()> &action, std::chrono::milliseconds bound = {})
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

inline const QStringList kBoxTexts = {"250", "50", "40", "228.005664717947"};

inline void clickExit() { QTest::mouseClick(Form1->Button3, Qt::LeftButton); }

// A refused close leaves the window showing, with the texts and the focus it had.
inline void checkTheCloseWasRefused()
{
    QCOMPARE(texts(), kBoxTexts);
    QTRY_COMPARE(QApplication::focusWidget(), Form1->Button3);
    QVERIFY(Form1->isVisible());
}

class ClosingFixture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QTest::qWaitForWindowActive(Form1)); }

    void init()
    {
        setTexts(kBoxTexts);
        Form1->Button3->setFocus(Qt::TabFocusReason);
    }
};
