/*
 * Checks the forms shell's text helpers against fixed tables: the window title taken from a
 * program path, the period added to error-box messages, the fatal-error report and its length cap,
 * the shortening of very long error text, the decimal separator chosen from a regional symbol, and
 * font and layout scaling between resolutions. Each `_data` function adds named rows, and QTest
 * runs the slot with the same name once per row, fetching the columns by name. Every check is a
 * single call compared with its expected value.
 */
#include <forms/shell/ApplicationTitle.h>
#include <rtl/DecimalSeparator.h>
#include <forms/shell/ErrorText.h>
#include <forms/FormScaling.h>

#include <QTest>

using namespace forms;

class FormsTextTest : public QObject {
    Q_OBJECT

private slots:
    void applicationTitle_data();
    void applicationTitle();
    void errorBoxPeriod_data();
    void errorBoxPeriod();
    void fatalErrorText();
    void longErrorTextIsShortenedForDisplay();
    void decimalSeparatorFromTheRegionalSymbol();
    void fontHeightAtOtherResolutions_data();
    void fontHeightAtOtherResolutions();
    void layoutScale();
};

void FormsTextTest::applicationTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // A file name in all capitals comes back with only its first letter upper case, and everything
    // from the first dot of the file name on is dropped: TRIM.EXE gives Trim.
    QTest::newRow("TRIM.EXE") << "/opt/tools/TRIM.EXE" << "Trim";
    // The cut is at the first dot, not the last: pump.calc.exe gives pump, not pump.calc.
    QTest::newRow("first dot") << "/x/pump.calc.exe" << "pump";
    QTest::newRow("digits") << "/x/Impeller2.exe" << "Impeller2";
    // Without a dot the whole name is kept, and it is still recased.
    QTest::newRow("no dot") << "/x/README" << "Readme";
    // A bare name in lower case is returned as given.
    QTest::newRow("lower case stays") << "impeller" << "impeller";
    // Only the last path component is cut at a dot, so the dot in v1.2 has no effect, and CALC
    // gives Calc.
    QTest::newRow("dot in a directory") << "/opt/v1.2/CALC" << "Calc";
    // Recasing also applies to non-ASCII letters: ÄRGER gives Ärger.
    QTest::newRow("non-ASCII") << QString::fromUtf8("/x/ÄRGER.bin") << QString::fromUtf8("Ärger");
}

void FormsTextTest::applicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(applicationTitleFromPath(path), title);
}

void FormsTextTest::errorBoxPeriod_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Floating point division by zero" << "Floating point division by zero.";
    QTest::newRow("digit") << "error 7" << "error 7.";
    // CJK text gets the period too.
    QTest::newRow("Chinese") << QString::fromUtf8("确定") << QString::fromUtf8("确定.");
    // '/' (0x2F) is one code above '.' (0x2E) but still gets a period, so a code range around '.'
    // would fail this row.
    QTest::newRow("slash, just above '.'") << "a/" << "a/.";
    QTest::newRow("period") << "done." << "done.";
    // Punctuation, a bracket, a quote and trailing whitespace leave the message unchanged. addRow
    // builds each row name from the format, for example "ends in ,".
    for (const char *end : {",", "-", "!", ")", "'", " ", "\t"})
        QTest::addRow("ends in %s", end) << QString("x") + end << QString("x") + end;
    // An empty message stays empty and does not become a lone period.
    QTest::newRow("empty") << "" << "";
}

void FormsTextTest::errorBoxPeriod()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(errorBoxText(message), shown);
}

void FormsTextTest::fatalErrorText()
{
    // The report is a header line with the class, the module and the address as eight upper-case
    // hex digits (0x1a2b gives 00001A2B), then the message with a period. Each line ends in CR LF.
    QCOMPARE(forms::fatalErrorText("EConvertError", "impeller", 0x1a2b, "'x' is not a valid floating point value"),
             QString("Exception EConvertError in module impeller at 00001A2B.\r\n"
                     "'x' is not a valid floating point value.\r\n"));
    QCOMPARE(forms::fatalErrorText("Exception", "impeller", 0, "Done."),
             QString("Exception Exception in module impeller at 00000000.\r\nDone.\r\n"));
    // An empty message still gives its own empty CR LF line.
    QCOMPARE(forms::fatalErrorText("Exception", "impeller", 0, ""),
             QString("Exception Exception in module impeller at 00000000.\r\n\r\n"));
    // A 5000-character message is cut so that the whole report is 1023 characters long.
    QCOMPARE(forms::fatalErrorText("E", "m", 0, QString(5000, 'x')).size(), 1023);
}

void FormsTextTest::longErrorTextIsShortenedForDisplay()
{
    QCOMPARE(displayedErrorText("Floating point overflow."), QString("Floating point overflow."));
    const QString text = "'" + QString(100000, '7') + "x' is not a valid floating point value.";
    const QString shown = displayedErrorText(text);
    QVERIFY(shown.size() < 1000);
    // The cut is marked with an ellipsis (U+2026).
    QVERIFY(shown.contains(QChar(0x2026)));
    QString visible = shown;
    // Zero-width spaces (U+200B) may be inserted into the shown text, so they are removed before
    // both ends are checked.
    visible.remove(QChar(0x200B));
    QVERIFY(visible.startsWith("'777"));
    QVERIFY(visible.endsWith("7x' is not a valid floating point value."));
}

void FormsTextTest::decimalSeparatorFromTheRegionalSymbol()
{
    QCOMPARE(rtl::separatorFromSymbol(u"."), u'.');
    QCOMPARE(rtl::separatorFromSymbol(u","), u',');
    // Empty and two-character symbols fall back to '.'.
    QCOMPARE(rtl::separatorFromSymbol(u""), u'.');
    QCOMPARE(rtl::separatorFromSymbol(u",,"), u'.');
    // The Arabic decimal separator U+066B is kept as it is, so the helper is not limited to ASCII.
    QCOMPARE(rtl::separatorFromSymbol(u"\u066B"), u'\u066B');
}

void FormsTextTest::fontHeightAtOtherResolutions_data()
{
    QTest::addColumn<int>("ppi");
    QTest::addColumn<int>("height");
    QTest::newRow("96") << 96 << 11;
    QTest::newRow("94") << 94 << 11; // 8 points measure 10 pixels: scaled, 10.77 gives 11
    QTest::newRow("95") << 95 << 11;
    // The result steps from 11 to 12 between 103 and 104 ppi.
    QTest::newRow("103") << 103 << 11;
    QTest::newRow("104") << 104 << 12;
    QTest::newRow("120") << 120 << 14;
    QTest::newRow("144") << 144 << 17; // 16.5 rounds away from zero
    QTest::newRow("192") << 192 << 22;
}

void FormsTextTest::fontHeightAtOtherResolutions()
{
    QFETCH(int, ppi);
    QFETCH(int, height);
    QCOMPARE(scaledFontPixelHeight(11, 96, ppi), height);
}

void FormsTextTest::layoutScale()
{
    QVERIFY(LayoutScale(96, 96, 13, 17).isIdentity());  // the design resolution: as stored
    QVERIFY(LayoutScale(96, 100, 13, 13).isIdentity()); // same text height: as stored
    const LayoutScale scale(96, 120, 13, 17);
    // The position and the far edges are scaled by 17/13, and the size is their difference.
    // Across, 192 gives 251 and 192+81=273 gives 357, so the width is 106. Down, 56 gives 73 and
    // 77 gives 100.69, rounded to 101, so the height is 28; scaling 21 alone would give 27.
    QCOMPARE(scale.rect(QRect(192, 56, 81, 21)), QRect(251, 73, 106, 28));
    QCOMPARE(scale.fontPixelHeight(16), 21); // 16 × 17 ÷ 13 = 20.92, not through points again
    QCOMPARE(LayoutScale(96, 144, 26, 39).fontPixelHeight(19), 29); // 28.5 rounds away from zero
    // With a factor of 13/26 = 1/2, the position 1,3 gives 1,2 and the far edges 6 and 4 give 3
    // and 2. That leaves a width of 2 and a height of 0.
    QCOMPARE(LayoutScale(96, 120, 26, 13).rect(QRect(1, 3, 5, 1)), QRect(1, 2, 2, 0)); // halves away from zero
}

QTEST_GUILESS_MAIN(FormsTextTest)
#include "tst_formstext.moc"
