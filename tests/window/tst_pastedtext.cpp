// A text with a line break or a NUL put into an edit box, by each road: the
// box takes it up to the break or the NUL, shows what it holds, computes with
// it, names it in the error box, and one undo takes the whole insertion back.
// Other control characters go in, and the error box shows them as the box does.
#include "../support/BoxWatcher.h"
#include "../support/Edits.h"
#include "../support/WindowTestMain.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>

namespace {

// How the text comes into the box.
enum class Road { CtrlV, ShiftInsert, Menu, Drop, InputMethod };

QString unmarked(QString marked) { return marked.remove(u'|').remove(u'[').remove(u']'); }

// The box's text with its caret at "|", or its selection in "[...]".
void setTextAndCaret(forms::TEdit *box, const QString &marked)
{
    box->SetText(unmarked(marked).toStdU16String());
    const auto at = [&marked](char16_t mark) { return static_cast<int>(marked.indexOf(mark)); };
    if (at(u'|') >= 0)
        box->setCursorPosition(at(u'|'));
    else
        box->setSelection(at(u'['), at(u']') - at(u'[') - 1);
}

void put(forms::TEdit *box, Road road, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    switch (road) {
    case Road::CtrlV:
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Road::ShiftInsert:
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Road::Menu: {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, box->rect().center(), box->mapToGlobal(QPoint()));
        QCoreApplication::sendEvent(box, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_P); // &Paste
        QVERIFY(!menu->isVisible());
        break;
    }
    case Road::Drop: {
        QMimeData data;
        data.setText(text);
        const QPoint caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QDragEnterEvent enter(caret, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enter);
        QDropEvent drop(caret, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &drop);
        break;
    }
    case Road::InputMethod: {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(box, &event);
        break;
    }
    }
}

} // namespace

class PastedTextTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void upToTheFirstBreak_data();
    void upToTheFirstBreak();
    void controlCharactersShowAlike_data();
    void controlCharactersShowAlike();
};

void PastedTextTest::init()
{
    setTexts({"", "50", "40", "kept"});
    Form1->Edit1->setFocus(Qt::MouseFocusReason);
}

// Each text goes into the original diameter's box, with 50 and 40 as the
// heads. Undo gives the text before, redo the text taken in; then the text
// typed after it is added, and Enter computes with 250 or names any other text.
void PastedTextTest::upToTheFirstBreak_data()
{
    QTest::addColumn<int>("road");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("typedAfter");

    struct Case {
        const char *name;
        QString before;
        QString pasted;
        QString after;
        QString typedAfter;
    };
    const QString nul(QChar(0));
    const QList<Case> cases = {
        {"LF into an empty box", "|", "250\n", "250", ""},
        {"CR LF into an empty box", "|", "250\r\n", "250", ""},
        {"NUL, then a digit typed", "|", "25" + nul, "25", "0"},
        {"LF into the middle", "a|b", "250\nmm", "a250b", ""},
        {"CR LF into the middle", "a|b", "250\r\n60\r\n", "a250b", ""},
        {"NUL into the middle", "a|b", "25" + nul + "0", "a25b", ""},
        {"a line separator", "a|b", QString("25") + QChar::LineSeparator + "0", "a25b", ""},
        {"a paragraph separator", "|", QString("250") + QChar::ParagraphSeparator + "x", "250", ""},
        {"CR alone", "a|b", "250\rx", "a250b", ""},
        {"over the whole text", "[xyz]", "250\r\n", "250", ""},
        {"over a selection", "a[xyz]b", "250\n", "a250b", ""},
        {"a break first, over a selection", "a[xyz]b", "\n250", "ab", ""},
        {"beginning as the selection does", "a[b]c", "bx\n", "abxc", ""},
        {"no break", "a|b", "2 5", "a2 5b", ""},
    };
    const QList<std::pair<Road, const char *>> roads = {{Road::CtrlV, "Ctrl+V"},
                                                        {Road::ShiftInsert, "Shift+Insert"},
                                                        {Road::Menu, "the menu's Paste"},
                                                        {Road::Drop, "dropped"},
                                                        {Road::InputMethod, "an input method"}};
    for (const auto &[road, roadName] : roads) {
        for (const Case &c : cases) {
            // A drop goes where it is dropped, not over the selection.
            if (road == Road::Drop && c.before.contains(u'['))
                continue;
            QTest::addRow("%s, %s", c.name, roadName) << int(road) << c.before << c.pasted << c.after << c.typedAfter;
        }
    }
}

void PastedTextTest::upToTheFirstBreak()
{
    QFETCH(int, road);
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(QString, typedAfter);

    forms::TEdit *box = Form1->Edit1;
    setTextAndCaret(box, before);
    put(box, Road(road), pasted);
    QCOMPARE(box->text(), after);
    QCOMPARE(box->displayText(), after);
    QTest::keySequence(box, QKeySequence::Undo);
    QCOMPARE(box->text(), unmarked(before));
    QTest::keySequence(box, QKeySequence::Redo);
    QCOMPARE(box->text(), after);

    QTest::keyClicks(box, typedAfter);
    const QString read = box->text();
    BoxWatcher watcher(BoxWatcher::pressKey(Qt::Key_Return));
    QTest::keyClick(box, Qt::Key_Return);
    if (read == u"250") {
        QVERIFY(!watcher.seen().shown);
        QCOMPARE(Form1->Edit4->text(), QString("228.005664717947"));
    } else {
        QVERIFY(watcher.seen().shown);
        QCOMPARE(watcher.seen().text, "'" + read + "' is not a valid floating point value.");
    }
}

void PastedTextTest::controlCharactersShowAlike_data()
{
    QTest::addColumn<QChar>("control");
    QTest::addColumn<QString>("shown");
    QTest::newRow("U+0001") << QChar(0x01) << "25 0";
    QTest::newRow("vertical tab") << QChar(0x0B) << "25 0";
    QTest::newRow("form feed") << QChar(0x0C) << "25 0";
    QTest::newRow("U+001F") << QChar(0x1F) << "25 0";
    QTest::newRow("tab") << QChar(u'\t') << "25\t0";
}

void PastedTextTest::controlCharactersShowAlike()
{
    QFETCH(QChar, control);
    QFETCH(QString, shown);
    const QString pasted = "25" + QString(control) + "0";
    put(Form1->Edit1, Road::CtrlV, pasted);
    QCOMPARE(Form1->Edit1->text(), pasted);
    QCOMPARE(Form1->Edit1->displayText(), shown);
    BoxWatcher watcher(BoxWatcher::pressKey(Qt::Key_Return));
    QTest::keyClick(Form1->Edit1, Qt::Key_Return);
    QVERIFY(watcher.seen().shown);
    QCOMPARE(watcher.seen().text, "'" + shown + "' is not a valid floating point value.");
}

IMPELLER_WINDOW_TEST_MAIN(PastedTextTest)
#include "tst_pastedtext.moc"
