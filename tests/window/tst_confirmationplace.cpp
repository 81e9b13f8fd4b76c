// The confirmation box centred, frame and all, on the monitor that shows the
// main window, on one screen and on two monitors side by side.
#include "../support/BoxWatcher.h"
#include "../support/WindowTestMain.h"

#include <QDebug>
#include <QScreen>

// Where the confirmation box opens: centred on the monitor that shows the main
// window, whichever of the desktop's monitors that is, and not over the main
// window. Run on one screen and on two monitors side by side.
class ConfirmationPlaceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void centredOnTheMainWindowsMonitor_data();
    void centredOnTheMainWindowsMonitor();
};

void ConfirmationPlaceTest::initTestCase() { QVERIFY(QTest::qWaitForWindowActive(Form1)); }

void ConfirmationPlaceTest::centredOnTheMainWindowsMonitor_data()
{
    QTest::addColumn<int>("monitor");
    const QList<QScreen *> monitors = QGuiApplication::screens();
    for (int i = 0; i < monitors.size(); ++i)
        QTest::addRow("main window on monitor %d of %lld", i + 1, monitors.size()) << i;
}

void ConfirmationPlaceTest::centredOnTheMainWindowsMonitor()
{
    QFETCH(int, monitor);
    QScreen *screen = QGuiApplication::screens().at(monitor);
    const QRect desk = screen->availableGeometry();
    // Near the monitor's top left corner, so that a box centred over the main
    // window is far from the monitor's centre.
    const QPoint corner = desk.topLeft() + QPoint(10, 20);
    Form1->move(corner);
    QTRY_COMPARE(Form1->frameGeometry().topLeft(), corner);
    QTRY_COMPARE(Form1->screen()->name(), screen->name());
    // The main window is active again a moment after an earlier box closed.
    QVERIFY(QTest::qWaitForWindowActive(Form1));

    QRect boxFrame;
    QString boxMonitor;
    BoxWatcher watcher([&](QMessageBox *box) {
        boxFrame = box->frameGeometry();
        boxMonitor = box->screen()->name();
        BoxWatcher::clickButton("Cancel")(box);
    });
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    QCOMPARE(watcher.boxesAnswered(), 1);

    QCOMPARE(boxMonitor, screen->name());
    // The frame's centre, to the pixel that an odd size leaves over.
    const QPoint offCentre = boxFrame.center() - desk.center();
    QString where;
    QDebug(&where) << "the box's frame" << boxFrame << "on the monitor" << desk;
    QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1, qPrintable(where));
}

IMPELLER_WINDOW_TEST_MAIN(ConfirmationPlaceTest)
#include "tst_confirmationplace.moc"
