// An error that escapes outside the event loop is fatal: the fatal error box,
// then exit code 1.
#include <forms/Application.h>

#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

struct SeenBox {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QImage windowIcon;
    QImage programIcon; // as the same window would show it
};

QImage asShown(const QIcon &icon) { return icon.pixmap(64).toImage().convertToFormat(QImage::Format_ARGB32); }

// Waits for the first modal box, notes what it shows and clicks its first button.
void answerTheFirstBox(SeenBox &seen)
{
    QTimer::singleShot(10, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            answerTheFirstBox(seen);
            return;
        }
        seen = {true,          box->windowTitle(),        box->text(),
                box->icon(),   {},                        asShown(box->windowIcon()),
                asShown(QIcon(QStringLiteral(":/program/icon.png")))};
        for (const QAbstractButton *button : box->buttons())
            seen.buttons << button->text();
        box->buttons().value(0)->click();
    });
}

// Runs the program's life with a main body that raises error; returns its exit code.
int runFailing(const rtl::Exception &error, SeenBox &seen)
{
    char name[] = "tst_fatal";
    return forms::TApplication::Main(name, [&] {
        answerTheFirstBox(seen);
        throw error;
    });
}


} // namespace

class FatalTest : public QObject {
    Q_OBJECT

private slots:
    void theFatalErrorBox();
    void longTextKeepsWholeCharacters_data();
    void longTextKeepsWholeCharacters();
};

void FatalTest::theFatalErrorBox()
{
    SeenBox box;
    QCOMPARE(runFailing(rtl::EConvertError(u"'x' is not a valid floating point value"), box), 1);
    QVERIFY(box.shown);
    QCOMPARE(box.title, "Application Error");
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{"OK"});
    QVERIFY2(box.text.startsWith("Exception EConvertError in module "), qPrintable(box.text));
    QVERIFY2(box.text.contains(QRegularExpression(" at [0-9A-F]{8}\\.\r\n")), qPrintable(box.text));
    QVERIFY2(box.text.endsWith("\r\n'x' is not a valid floating point value.\r\n"), qPrintable(box.text));
    QVERIFY(!box.programIcon.isNull());
    QCOMPARE(box.windowIcon, box.programIcon);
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
    SeenBox box;
    QCOMPARE(runFailing(rtl::Exception(message.toStdU16String()), box), 1);
    QVERIFY(box.text.size() == 1023 || box.text.size() == 1022);
    QVERIFY(box.text.isValidUtf16());
    QVERIFY(box.text.contains(message.left(100)));
}

QTEST_APPLESS_MAIN(FatalTest)
#include "tst_fatal.moc"
