// Run at 120 pixels per inch (QT_FONT_DPI=120): the form's font keeps its
// size in points and the controls scale by the ratio of text heights, while
// the window keeps its outer place and size.
#include "../support/WindowTestMain.h"

#include "FormScaling.h"

#include <QScreen>

class ScalingTest : public QObject {
    Q_OBJECT

private slots:
    void scalesTheControlsNotTheWindow();
};

void ScalingTest::scalesTheControlsNotTheWindow()
{
    QCOMPARE(qRound(Form1->screen()->logicalDotsPerInchY()), 120);
    QCOMPARE(Form1->font().pixelSize(), 14);
    const int textHeight = QFontMetrics(Form1->font()).height();
    QVERIFY(textHeight != 13);
    const forms::LayoutScale scale(96, 120, 13, textHeight);

    const QRect edit1 = scale.rect(QRect(192, 56, 81, 21));
    QCOMPARE(Form1->Edit1->pos(), edit1.topLeft());
    QCOMPARE(Form1->Edit1->width(), edit1.width());
    QCOMPARE(Form1->Edit1->height(), textHeight + 8);
    QCOMPARE(Form1->Button3->geometry(), scale.rect(QRect(128, 336, 89, 25)));
    QCOMPARE(Form1->Label1->pos(), scale.rect(QRect(32, 56, 116, 20)).topLeft());
    QCOMPARE(Form1->Button1->font().pixelSize(), scale.fontPixelHeight(16));
    QCOMPARE(Form1->Label9->font().pixelSize(), scale.fontPixelHeight(19));

    Form1->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QTRY_COMPARE(Form1->frameGeometry(), QRect(293, 221, 377, 407));
}

IMPELLER_WINDOW_TEST_MAIN(ScalingTest)
#include "tst_scaling.moc"
