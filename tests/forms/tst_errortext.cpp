// The texts of the error box and of the fatal error report.
#include <forms/shell/ErrorText.h>

#include <QTest>

using namespace forms;

class ErrorTextTest : public QObject {
    Q_OBJECT

private slots:
    void errorBoxPeriod_data();
    void errorBoxPeriod();
    void fatalErrorText();
    void longErrorTextIsShortenedForDisplay();
};

// A period is added after a letter, a digit, a Chinese character or a slash. It is not added after
// a period, the punctuation listed below, a space or a tab, and an empty message stays empty.
void ErrorTextTest::errorBoxPeriod_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Floating point division by zero" << "Floating point division by zero.";
    QTest::newRow("digit") << "error 7" << "error 7.";
    QTest::newRow("Chinese") << QString::fromUtf8("确定") << QString::fromUtf8("确定.");
    QTest::newRow("slash, just above '.'") << "a/" << "a/.";
    QTest::newRow("period") << "done." << "done.";
    for (const char *end : {",", "-", "!", ")", "'", " ", "\t"})
        QTest::addRow("ends in %s", end) << QString("x") + end << QString("x") + end;
    QTest::newRow("empty") << "" << "";
}

void ErrorTextTest::errorBoxPeriod()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(errorBoxText(message), shown);
}

void ErrorTextTest::fatalErrorText()
{
    // The address is printed as eight upper-case hex digits, so 0x1a2b becomes 00001A2B. The
    // message gains a period, and each line ends in CR LF.
    QCOMPARE(forms::fatalErrorText("EConvertError", "impeller", 0x1a2b, "'x' is not a valid floating point value"),
             QString("Exception EConvertError in module impeller at 00001A2B.\r\n"
                     "'x' is not a valid floating point value.\r\n"));
    QCOMPARE(forms::fatalErrorText("Exception", "impeller", 0, "Done."),
             QString("Exception Exception in module impeller at 00000000.\r\nDone.\r\n"));
    // An empty message still leaves its own empty line.
    QCOMPARE(forms::fatalErrorText("Exception", "impeller", 0, ""),
             QString("Exception Exception in module impeller at 00000000.\r\n\r\n"));
    // A message of 5000 characters is cut so that the whole text is 1023 characters long.
    QCOMPARE(forms::fatalErrorText("E", "m", 0, QString(5000, 'x')).size(), 1023);
}

void ErrorTextTest::longErrorTextIsShortenedForDisplay()
{
    QCOMPARE(displayedErrorText("Floating point overflow."), QString("Floating point overflow."));
    const QString text = "'" + QString(100000, '7') + "x' is not a valid floating point value.";
    const QString shown = displayedErrorText(text);
    QVERIFY(shown.size() < 1000);
    // U+2026 is the ellipsis that marks where the middle of the text was cut.
    QVERIFY(shown.contains(QChar(0x2026)));
    QString visible = shown;
    // Zero-width spaces may be placed in the shortened text, so they are removed before its start
    // and end are compared.
    visible.remove(QChar(0x200B));
    QVERIFY(visible.startsWith("'777"));
    QVERIFY(visible.endsWith("7x' is not a valid floating point value."));
}

QTEST_GUILESS_MAIN(ErrorTextTest)
#include "tst_errortext.moc"
