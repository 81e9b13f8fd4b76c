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
// toolkit is still starting; what it said while it connected comes first.
// Each row runs in a copy of this test, on the platforms given.
void FatalTest::theToolkitsFatalMessage_data()
{
    QTest::addColumn<QString>("platforms");
    QTest::addColumn<bool>("whileStarting");
    QTest::addColumn<QString>("saidFirst");
    QTest::newRow("while the toolkit starts") << "offscreen" << true << "";
    QTest::newRow("once it runs") << "offscreen" << false << "";
    QTest::newRow("once it runs, after a platform that failed")
        << "foo;offscreen" << false << "Could not find the Qt platform plugin \"foo\"";
}

void FatalTest::theToolkitsFatalMessage()
{
    QFETCH(QString, platforms);
    QFETCH(bool, whileStarting);
    QFETCH(QString, saidFirst);
    if (qEnvironmentVariableIsSet(kToolkitGivesUp)) {
        // The toolkit's messages on standard error, not in the test's log.
        qInstallMessageHandler(nullptr);
        if (whileStarting)
            qAddPreRoutine(toolkitGivesUp);
        char name[] = "tst_fatal";
        forms::TApplication::Main(name, toolkitGivesUp);
        std::_Exit(2);
    }
    QProcess copy;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kToolkitGivesUp, "1");
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platforms);
    copy.setProcessEnvironment(environment);
    copy.start(QStringLiteral("/proc/self/exe"),
               {QStringLiteral("%1:%2").arg(QTest::currentTestFunction(), QTest::currentDataTag())});
    QVERIFY(copy.waitForFinished());
    const QString errors = QString::fromLocal8Bit(copy.readAllStandardError());
    QCOMPARE(copy.exitCode(), 1);
    const QString fatal =
        QStringLiteral("Exception Exception in module tst_fatal at 00000000.\r\nthe toolkit gives up.\r\n");
    QVERIFY2(errors.endsWith(fatal), qPrintable(errors));
    QVERIFY2(errors.left(errors.size() - fatal.size()).contains(saidFirst), qPrintable(errors));
}

QTEST_APPLESS_MAIN(FatalTest)
#include "tst_fatal.moc"
