// The end of the session as the session manager asks it: the same question
// as closing the window where the session manager lets the program ask,
// Cancel refusing the end, and no question where it does not.
#include "../support/BoxWatcher.h"
#include "../support/Closing.h"
#include "../support/WindowTestMain.h"

#include <forms/shell/SessionEnd.h>

namespace {

class FakeSessionQuery : public x11::EndOfSessionQuery {
public:
    explicit FakeSessionQuery(bool interaction) : interaction_(interaction) {}
    bool allowsInteraction() override { return interaction_; }
    void refuse() override { refused = true; }
    void release() override { released = true; }
    bool refused = false;
    bool released = false;

private:
    bool interaction_;
};

} // namespace

class SessionEndTest : public ClosingFixture {
    Q_OBJECT

private slots:
    void endOfSessionQuery_data();
    void endOfSessionQuery();
    void endOfSessionWithoutLeaveToAsk();
};

void SessionEndTest::endOfSessionQuery_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("refused");
    QTest::newRow("OK agrees") << "OK" << false;
    QTest::newRow("Cancel refuses") << "Cancel" << true;
}

// Either answer leaves the window open: the session's end closes it.
void SessionEndTest::endOfSessionQuery()
{
    QFETCH(QString, button);
    QFETCH(bool, refused);
    FakeSessionQuery query(true);
    BoxWatcher watcher(BoxWatcher::clickButton(button));
    QVERIFY(!stopsTheLoop([&] { forms::answerEndOfSession(query, [] { return Form1->CloseQuery(); }); }));
    QCOMPARE(watcher.boxesAnswered(), 1);
    QCOMPARE(watcher.seen().title, QString("Confirm"));
    QCOMPARE(query.refused, refused);
    QVERIFY(query.released);
    QVERIFY(Form1->isVisible());
    QCOMPARE(texts(), kBoxTexts);
}

void SessionEndTest::endOfSessionWithoutLeaveToAsk()
{
    FakeSessionQuery query(false);
    BoxWatcher watcher(BoxWatcher::clickButton("Cancel"));
    forms::answerEndOfSession(query, [] { return Form1->CloseQuery(); });
    QCOMPARE(watcher.boxesAnswered(), 0);
    QVERIFY(!query.refused);
}

IMPELLER_WINDOW_TEST_MAIN(SessionEndTest)
#include "tst_sessionend.moc"
