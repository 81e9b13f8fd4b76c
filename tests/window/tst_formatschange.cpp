// The decimal symbol follows the desktop's Formats setting while the program
// runs, from the next command on: here KDE Plasma's plasma-localerc in the
// test's own configuration folder, written and renamed as Plasma writes it,
// over LANG=en_US.UTF-8 without LC_ALL.
#include "../support/BoxWatcher.h"
#include "../support/Edits.h"
#include "../support/WindowTestMain.h"

#include <desktop/NumericLocale.h>
#include <forms/MessageDialog.h>

#include <QDir>
#include <QSaveFile>

class FormatsChangeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void nextCommandUsesTheNewSymbol();
    void changeDuringACommandWaitsForTheNext();

private:
    static QString plasmaFormatsFile() { return qEnvironmentVariable("XDG_CONFIG_HOME") + "/plasma-localerc"; }
    static void writeFormats(const QByteArray &text);
    // Waits until the program has heard the setting that gives symbol.
    static bool heard(const QString &symbol);
    static QString errorBoxText(const QString &requiredHead);
    static QString result(const QString &requiredHead);
};

void FormatsChangeTest::initTestCase()
{
    // The program reads the folder at its first command: none has run yet. A
    // file that an earlier run left there goes first.
    QVERIFY(QDir::isAbsolutePath(qEnvironmentVariable("XDG_CONFIG_HOME")));
    QVERIFY(QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME")));
    QFile::remove(plasmaFormatsFile());
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void FormatsChangeTest::cleanup()
{
    QFile::remove(plasmaFormatsFile());
    QVERIFY(heard("."));
}

// As Plasma's Formats page saves: a new file, renamed over the old one.
void FormatsChangeTest::writeFormats(const QByteArray &text)
{
    QSaveFile file(plasmaFormatsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    QVERIFY(file.commit());
}

bool FormatsChangeTest::heard(const QString &symbol)
{
    auto *locale = qApp->findChild<desktop::NumericLocale *>();
    return locale && QTest::qWaitFor([&] { return locale->decimalSymbol() == symbol; });
}

QString FormatsChangeTest::errorBoxText(const QString &requiredHead)
{
    setTexts({"250", "50", requiredHead, "kept"});
    BoxWatcher watcher(BoxWatcher::clickButton("OK"));
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    return watcher.seen().text;
}

QString FormatsChangeTest::result(const QString &requiredHead)
{
    setTexts({"250", "50", requiredHead});
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    return Form1->Edit4->text();
}

void FormatsChangeTest::nextCommandUsesTheNewSymbol()
{
    QCOMPARE(errorBoxText("40,5"), QString("'40,5' is not a valid floating point value."));
    writeFormats("[Formats]\nLANG=en_US.UTF-8\nLC_NUMERIC=de_DE.UTF-8\n");
    QVERIFY(heard(","));
    QCOMPARE(result("40,5"), QString("229,1666665925"));
    QCOMPARE(errorBoxText("40.5"), QString("'40.5' is not a valid floating point value."));
    // The key removed: the environment's symbol again.
    writeFormats("[Formats]\nLANG=en_US.UTF-8\n[Translations]\nLANGUAGE=de\n");
    QVERIFY(heard("."));
    QCOMPARE(result("40.5"), QString("229.1666665925"));
}

void FormatsChangeTest::changeDuringACommandWaitsForTheNext()
{
    char16_t before = 0, whileTheBoxShows = 0, after = 0;
    bool heardWhileTheBoxShows = false;
    BoxWatcher watcher([&](QMessageBox *box) {
        writeFormats("[Formats]\nLC_NUMERIC=de_DE.UTF-8\n");
        heardWhileTheBoxShows = heard(",");
        // What runs while the box shows (the session manager's question, say) belongs to the command.
        forms::Application->Guard([&] { whileTheBoxShows = forms::Application->DecimalSeparator(); });
        BoxWatcher::clickButton("OK")(box);
    });
    forms::Application->Guard([&] {
        before = forms::Application->DecimalSeparator();
        forms::MessageDlg(QStringLiteral("继续？"), forms::mtConfirmation, forms::mbOK, 0);
        after = forms::Application->DecimalSeparator();
    });
    QCOMPARE(watcher.boxesAnswered(), 1);
    QVERIFY(heardWhileTheBoxShows);
    QCOMPARE(before, u'.');
    QCOMPARE(whileTheBoxShows, u'.');
    QCOMPARE(after, u'.');
    QCOMPARE(result("40,5"), QString("229,1666665925"));
}

IMPELLER_WINDOW_TEST_MAIN(FormatsChangeTest)
#include "tst_formatschange.moc"
