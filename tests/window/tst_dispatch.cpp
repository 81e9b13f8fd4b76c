// Every command starts in the program's floating-point environment, whatever
// changed the control word on the thread since the last one.
#include "../support/Edits.h"
#include "../support/WindowTestMain.h"

#include <rtl/FloatEnvironment.h>

class DispatchTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void aCommandStartsWithTheProgramsControlWord_data();
    void aCommandStartsWithTheProgramsControlWord();
};

void DispatchTest::initTestCase() { QVERIFY(QTest::qWaitForWindowActive(Form1)); }

void DispatchTest::aCommandStartsWithTheProgramsControlWord_data()
{
    QTest::addColumn<quint16>("foreignWord");
    QTest::newRow("24-bit significands") << quint16(0x007F);
    QTest::newRow("rounding toward zero") << quint16(0x0F7F);
}

// As a library loaded later on the thread might leave it: changed between
// two commands, outside any handler.
void DispatchTest::aCommandStartsWithTheProgramsControlWord()
{
    QFETCH(quint16, foreignWord);
    setTexts({"250", "50", "40", ""});
    rtl::setControlWord(foreignWord);
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QCOMPARE(Form1->Edit4->text(), QString("228.005664717947"));
    QCOMPARE(rtl::controlWord(), rtl::kHardwareControlWord);
}

IMPELLER_WINDOW_TEST_MAIN(DispatchTest)
#include "tst_dispatch.moc"
