// The message dialog answers with the modal result of the button that closed
// it: OK only for its OK button.
#include <forms/MessageDialog.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>

using forms::TMsgDlgButtons;
// Registering the button set as a metatype lets it travel in a data column through
// QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(TMsgDlgButtons)

class BoxesTest : public QObject {
    Q_OBJECT

private slots:
    void answersOkOnlyForItsOkButton_data();
    void answersOkOnlyForItsOkButton();
};

void BoxesTest::answersOkOnlyForItsOkButton_data()
{
    QTest::addColumn<TMsgDlgButtons>("buttons");
    QTest::addColumn<QString>("clicked"); // "" closes the box without a button
    QTest::addColumn<int>("result");
    QTest::newRow("OK clicked") << TMsgDlgButtons(forms::mbOK | forms::mbCancel) << "OK" << forms::mrOk;
    QTest::newRow("Cancel clicked") << TMsgDlgButtons(forms::mbOK | forms::mbCancel) << "Cancel" << forms::mrCancel;
    // Closing without a button goes through reject(), which these rows expect to give mrCancel,
    // with an OK button or without one.
    QTest::newRow("closed without a button") << TMsgDlgButtons(forms::mbOK | forms::mbCancel) << "" << forms::mrCancel;
    QTest::newRow("no OK button, closed without a button") << TMsgDlgButtons(forms::mbCancel) << "" << forms::mrCancel;
    QTest::newRow("only an OK button, clicked") << TMsgDlgButtons(forms::mbOK) << "OK" << forms::mrOk;
}

void BoxesTest::answersOkOnlyForItsOkButton()
{
    QFETCH(TMsgDlgButtons, buttons);
    QFETCH(QString, clicked);
    QFETCH(int, result);
    forms::TMessageForm box(QStringLiteral("确定要关闭吗？"), forms::mtConfirmation, buttons);
    // Queued for 50 ms on the box, this runs inside ShowModal's own loop once the box is up. It
    // clicks each button whose text equals clicked, and where clicked is empty it rejects the box
    // instead.
    QTimer::singleShot(50, &box, [&] {
        for (QAbstractButton *button : box.buttons()) {
            if (button->text() == clicked)
                button->click();
        }
        if (clicked.isEmpty())
            box.reject();
    });
    // ShowModal returns only after the timer's action has closed the box.
    QCOMPARE(box.ShowModal(), result);
}

QTEST_MAIN(BoxesTest)
#include "tst_boxes.moc"
