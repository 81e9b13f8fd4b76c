// The layout's scaling at other screen resolutions.
#include <forms/FormScaling.h>

#include <QTest>

using namespace forms;

class FormScalingTest : public QObject {
    Q_OBJECT

private slots:
    void fontHeightAtOtherResolutions_data();
    void fontHeightAtOtherResolutions();
    void layoutScale();
};

void FormScalingTest::fontHeightAtOtherResolutions_data()
{
    QTest::addColumn<int>("ppi");
    QTest::addColumn<int>("height");
    QTest::newRow("96") << 96 << 11;
    QTest::newRow("94") << 94 << 11; // 8 points measure 10 pixels: scaled, 10.77 gives 11
    QTest::newRow("95") << 95 << 11;
    QTest::newRow("103") << 103 << 11;
    QTest::newRow("104") << 104 << 12;
    QTest::newRow("120") << 120 << 14;
    QTest::newRow("144") << 144 << 17; // 16.5 rounds away from zero
    QTest::newRow("192") << 192 << 22;
}

void FormScalingTest::fontHeightAtOtherResolutions()
{
    QFETCH(int, ppi);
    QFETCH(int, height);
    QCOMPARE(scaledFontPixelHeight(11, 96, ppi), height);
}

void FormScalingTest::layoutScale()
{
    QVERIFY(LayoutScale(96, 96, 13, 17).isIdentity());  // the design resolution: as stored
    QVERIFY(LayoutScale(96, 100, 13, 13).isIdentity()); // same text height: as stored
    const LayoutScale scale(96, 120, 13, 17);
    QCOMPARE(scale.rect(QRect(192, 56, 81, 21)), QRect(251, 73, 106, 28));
    QCOMPARE(scale.fontPixelHeight(16), 21);                        // 16 × 17 ÷ 13 = 20.92, not through points again
    QCOMPARE(LayoutScale(96, 144, 26, 39).fontPixelHeight(19), 29); // 28.5 rounds away from zero
    QCOMPARE(LayoutScale(96, 120, 26, 13).rect(QRect(1, 3, 5, 1)), QRect(1, 2, 2, 0)); // halves away from zero
}

QTEST_GUILESS_MAIN(FormScalingTest)
#include "tst_formscaling.moc"
