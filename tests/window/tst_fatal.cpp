// An error that escapes outside the event loop is fatal: the fatal error box,
// then exit code 1.
#include "../support/BoxWatcher.h"

#include <forms/Application.h>
#include <rtl/Exceptions.h>

#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <cstdlib>

namespace {

// What the fatal error box showed, with its window's icon and the program's
// icon as the same window would show it.
struct FatalBox {
    SeenBox seen;
    QImage windowIcon;
    QImage programIcon;
};

QImage asShown(const QIcon &icon) { return icon.pixmap(64).toImage().convertToFormat(QImage::Format_ARGB32); }

// Notes what the first box shows and clicks its first button.
void answerTheFirstBox(FatalBox &fatal)
{
    new BoxWatcher(
        [&fatal](QMessageBox *box) {
            if (!fatal.seen.shown) {
                fatal = {seenBox(box), asShown(box->windowIcon()),
                         asShown(QIcon(QStringLiteral(":/program/icon.png")))};
            }
            box->buttons().value(0)->click();
        },
        QCoreApplication::instance());
}

// Runs the program's life with a main body that raises error; returns its exit code.
int runFailing(const rtl::Exception &error, FatalBox &seen)
{
    char name[] = "tst_fatal";
    return forms::TApplication::Main(name, [&] {
        answerTheFirstBox(seen);
        throw error;
    });
}

// Set in a copy of this test started to end in the toolkit's fatal message.
constexpr char kToolkitGivesUp[] = "TST_FATAL_TOOLKIT_GIVES_UP";

void toolkitGivesUp() { qFatal("the toolkit gives up"); }

} // namespace

class FatalTest : public QObject {
    Q_OBJECT

private slots:
    void theFatalErrorBox();
    void longTextKeepsWholeCharacters_data();
    void longTextKeepsWholeCharacters();
    void theToolkitsFatalMessage_data();
    void theToolkitsFatalMessage();
};

void FatalTest::theFatalErrorBox()
{
    FatalBox fatal;
    QCOMPARE(runFailing(rtl::EConvertError(u"'x' is not a valid floating point value"), fatal), 1);
    const SeenBox &box = fatal.seen;
    QVERIFY(box.shown);
    QCOMPARE(box.title, "Application Error");
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{"OK"});
    QVERIFY2(box.text.startsWith("Exception EConvertError in module "), qPrintable(box.text));
    QVERIFY2(box.text.contains(QRegularExpression(" at [0-9A-F]{8}\\.\r\n")), qPrintable(box.text));
    QVERIFY2(box.text.endsWith("\r\n'x' is not a valid floating point value.\r\n"), qPrintable(box.text));
    QVERIFY(!fatal.programIcon.isNull());
    QCOMPARE(fatal.windowIcon, fatal.programIcon);
}

// The text is cut at 1023 characters, but never between the two halves of a
// character outside the Basic Multilingual Plane; whichever parity the text
// before the message has, one of the rows puts a pair across the cut.
void FatalTest::longTextKeepsWholeCharacters_data()
{
    const QString pair = QString::fromUtf8("\U0001F600");
    QTest::addColumn<QString>("message");
    QTest::newRow("pairs from an even place") << pair.repeated(600);
    QTest::newRow("pairs from an odd place") << "x" + pair.repeated(600);
}

void FatalTest::longTextKeepsWholeCharacters()
{
    QFETCH(QString, message);
    FatalBox fatal;
    QCOMPARE(runFailing(rtl::Exception(message.toStdU16String()), fatal), 1);
    const SeenBox &box = fatal.seen;
    QVERIFY(box.text.size() == 1023 || box.text.size() == 1022);
    QVERIFY(box.text.isValidUtf16());
    QVERIFY(box.text.contains(message.left(100)));
}

// Once the toolkit has its platform, its own fatal message is a real fault:
// the fatal error text on standard error and exit code 1, also while the
// toolkit is still starting. Each row runs in a copy of this test.
void FatalTest::theToolkitsFatalMessage_data()
{
    QTest::addColumn<bool>("whileStarting");
    QTest::newRow("while the toolkit starts") << true;
    QTest::newRow("once it runs") << false;
}

void FatalTest::theToolkitsFatalMessage()
{
    QFETCH(bool, whileStarting);
    if (qEnvironmentVariableIsSet(kToolkitGivesUp)) {
        if (whileStarting)
            qAddPreRoutine(toolkitGivesUp);
        char name[] = "tst_fatal";
        forms::TApplication::Main(name, toolkitGivesUp);
        std::_Exit(2);
    }
    QProcess copy;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kToolkitGivesUp, "1");
    copy.setProcessEnvironment(environment);
    copy.start(QStringLiteral("/proc/self/exe"),
               {QStringLiteral("%1:%2").arg(QTest::currentTestFunction(), QTest::currentDataTag())});
    QVERIFY(copy.waitForFinished());
    const QString errors = QString::fromLocal8Bit(copy.readAllStandardError());
    QCOMPARE(copy.exitCode(), 1);
    QVERIFY2(errors.endsWith("Exception Exception in module tst_fatal at 00000000.\r\nthe toolkit gives up.\r\n"),
             qPrintable(errors));
}

QTEST_APPLESS_MAIN(FatalTest)
#include "tst_fatal.moc"
