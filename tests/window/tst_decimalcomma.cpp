// The window under a locale whose decimal symbol is ",": both conversions use it.
#include "../support/BoxWatcher.h"
#include "../support/Edits.h"
#include "../support/WindowTestMain.h"

class DecimalCommaTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readsAndWritesTheComma_data();
    void readsAndWritesTheComma();
    void rejectsThePoint();
};

void DecimalCommaTest::initTestCase() { QVERIFY(QTest::qWaitForWindowActive(Form1)); }

void DecimalCommaTest::readsAndWritesTheComma_data()
{
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("result");
    // The same three values give 228.005664717947 under a point locale, so only the decimal symbol
    // in the result differs.
    QTest::newRow("250 50 40") << QStringList({"250", "50", "40"}) << "228,005664717947";
    // "2,5E2" reads as 250, "50,0" as 50 and "40," as 40, so the result is the first row's; the
    // comma works before an exponent, before a zero and at the end.
    QTest::newRow("a comma in each box") << QStringList({"2,5E2", "50,0", "40,"}) << "228,005664717947";
    // A negated diameter gives the negated result.
    QTest::newRow("negative diameter") << QStringList({"-250", "50", "40"}) << "-228,005664717947";
}

void DecimalCommaTest::readsAndWritesTheComma()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, result);
    setTexts(boxes);
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QCOMPARE(Form1->Edit4->text(), result);
}

void DecimalCommaTest::rejectsThePoint()
{
    // "kept" in the result box shows that a rejected input leaves that box as it was.
    setTexts({"250", "50", "40.5", "kept"});
    // The error box must be answered for the click to return.
    BoxWatcher watcher(BoxWatcher::clickButton("OK"));
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QCOMPARE(watcher.seen().text, QString("'40.5' is not a valid floating point value."));
    QCOMPARE(Form1->Edit4->text(), QString("kept"));
}

IMPELLER_WINDOW_TEST_MAIN(DecimalCommaTest)
#include "tst_decimalcomma.moc"
