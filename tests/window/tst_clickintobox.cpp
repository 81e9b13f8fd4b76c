// A click into an edit box that holds text places the caret where the mouse
// points and selects nothing, whatever had the focus before.
#include "../support/WindowTestMain.h"

namespace {

QWidget *control(const QString &name) { return Form1->ClientArea()->findChild<QWidget *>(name); }

// Long enough for the click to fall between two characters well inside it.
const QString kText = QStringLiteral("1234567");

} // namespace

// A click into a box that holds text places the caret where the mouse points
// and selects nothing, wherever the focus was before; typing then inserts at
// the caret. Whatever the click sets off after it is given time to happen
// before the typing.
class ClickIntoBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void clickPlacesTheCaretAndTypingInserts_data();
    void clickPlacesTheCaretAndTypingInserts();
};

void ClickIntoBoxTest::initTestCase() { QVERIFY(QTest::qWaitForWindowActive(Form1)); }

void ClickIntoBoxTest::clickPlacesTheCaretAndTypingInserts_data()
{
    QTest::addColumn<QString>("focusBefore"); // reached with Tab, which selects a box's whole text
    QTest::addColumn<QString>("box");
    QTest::newRow("from another box") << "Edit1" << "Edit2";
    QTest::newRow("from a button") << "Button1" << "Edit4";
    QTest::newRow("from the last control") << "Button3" << "Edit1";
    QTest::newRow("into the box with the focus, its text selected") << "Edit3" << "Edit3";
}

void ClickIntoBoxTest::clickPlacesTheCaretAndTypingInserts()
{
    QFETCH(QString, focusBefore);
    QFETCH(QString, box);
    auto *edit = qobject_cast<forms::TEdit *>(control(box));
    QVERIFY(edit);
    edit->SetText(kText.toStdU16String());
    control(focusBefore)->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), control(focusBefore));
    if (focusBefore == box)
        QCOMPARE(edit->selectedText(), kText);

    const int textMiddle = edit->fontMetrics().horizontalAdvance(kText.left(kText.size() / 2));
    const QPoint inTheText(edit->contentsRect().left() + textMiddle, edit->height() / 2);
    const int caret = edit->cursorPositionAt(inTheText);
    QVERIFY2(caret > 0 && caret < kText.size(), qPrintable(QString("the click is at %1").arg(caret)));

    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, inTheText);
    QTest::qWait(50);
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), QString());
    QCOMPARE(edit->cursorPosition(), caret);

    QTest::keyClicks(edit, "ab");
    QCOMPARE(edit->text(), QString(kText).insert(caret, "ab"));
    QCOMPARE(edit->cursorPosition(), caret + 2);
}

IMPELLER_WINDOW_TEST_MAIN(ClickIntoBoxTest)
#include "tst_clickintobox.moc"
