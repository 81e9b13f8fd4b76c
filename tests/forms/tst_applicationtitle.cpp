// The application's title, from the executable's path.
#include <forms/shell/ApplicationTitle.h>

#include <QTest>

using namespace forms;

class ApplicationTitleTest : public QObject {
    Q_OBJECT

private slots:
    void applicationTitle_data();
    void applicationTitle();
};

// The title is the last path component up to its first dot. An all-capital name becomes a capital
// followed by lower case, as TRIM.EXE gives Trim, while a name with any lower case stays as
// written.
void ApplicationTitleTest::applicationTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("TRIM.EXE") << "/opt/tools/TRIM.EXE" << "Trim";
    QTest::newRow("first dot") << "/x/pump.calc.exe" << "pump";
    QTest::newRow("digits") << "/x/Impeller2.exe" << "Impeller2";
    QTest::newRow("no dot") << "/x/README" << "Readme";
    QTest::newRow("lower case stays") << "impeller" << "impeller";
    // The dot in v1.2 is not taken for an extension, because only the last component is cut.
    QTest::newRow("dot in a directory") << "/opt/v1.2/CALC" << "Calc";
    QTest::newRow("non-ASCII") << QString::fromUtf8("/x/ÄRGER.bin") << QString::fromUtf8("Ärger");
}

void ApplicationTitleTest::applicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(applicationTitleFromPath(path), title);
}

QTEST_GUILESS_MAIN(ApplicationTitleTest)
#include "tst_applicationtitle.moc"
