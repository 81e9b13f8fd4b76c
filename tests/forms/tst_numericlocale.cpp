// The numeric locale's rule: which of the start-up environment and the
// desktop's latest Formats setting decides the decimal separator, and the
// locale that Plasma's plasma-localerc names.
#include <desktop/detail/LocaleRule.h>
#include <desktop/detail/PlasmaFormats.h>
#include <rtl/DecimalSeparator.h>

#include <QTest>

class NumericLocaleTest : public QObject {
    Q_OBJECT

private slots:
    void decimalSeparator_data();
    void decimalSeparator();
    void plasmaNumericLocale_data();
    void plasmaNumericLocale();
};

void NumericLocaleTest::decimalSeparator_data()
{
    // The row names show that all, numeric and lang play the roles of LC_ALL, LC_NUMERIC and LANG;
    // an empty string means not set.
    QTest::addColumn<QString>("all");
    QTest::addColumn<QString>("numeric");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("desktop"); // the latest desktop setting, "" for none
    QTest::addColumn<QString>("separator");
    QTest::newRow("nothing set") << "" << "" << "" << "" << ".";
    QTest::newRow("LANG alone") << "" << "" << "de_DE.UTF-8" << "" << ",";
    QTest::newRow("LC_NUMERIC over LANG") << "" << "de_DE.UTF-8" << "en_US.UTF-8" << "" << ",";
    // Together these rows fix the order of precedence: LC_ALL, then a desktop setting, then
    // LC_NUMERIC, then LANG.
    QTest::newRow("LC_ALL over LC_NUMERIC") << "en_US.UTF-8" << "de_DE.UTF-8" << "" << "" << ".";
    QTest::newRow("a desktop setting over LC_NUMERIC and LANG")
        << "" << "en_US.UTF-8" << "en_US.UTF-8" << "de_DE.UTF-8" << ",";
    QTest::newRow("LC_ALL over a desktop setting") << "en_US.UTF-8" << "" << "" << "de_DE.UTF-8" << ".";
    // An empty desktop string counts as no setting, so LC_NUMERIC decides again.
    QTest::newRow("a desktop setting back to empty") << "" << "de_DE.UTF-8" << "en_US.UTF-8" << "" << ",";
    // A name without a codeset is still resolved: fr_FR gives ','.
    QTest::newRow("a desktop setting without a codeset") << "" << "" << "en_US.UTF-8" << "fr_FR" << ",";
    QTest::newRow("a symbol beyond ASCII") << "" << "" << "en_US.UTF-8" << "ar_EG.UTF-8" << QString(u'\u066B');
    // A name that cannot be resolved gives '.' and does not fall back to LANG's ','.
    QTest::newRow("an unknown locale") << "" << "" << "de_DE.UTF-8" << "xx_YY.UTF-8" << ".";
    // C.UTF-8 in LC_ALL gives '.' even though LANG is German.
    QTest::newRow("the C locale") << "C.UTF-8" << "" << "de_DE.UTF-8" << "" << ".";
}

void NumericLocaleTest::decimalSeparator()
{
    QFETCH(QString, all);
    QFETCH(QString, numeric);
    QFETCH(QString, lang);
    QFETCH(QString, desktop);
    QFETCH(QString, separator);
    // Three steps: choose the locale name, look up its decimal symbol, then reduce the symbol to a
    // single separator character.
    const QString name = desktop::numericLocaleName({all, numeric, lang}, desktop);
    QCOMPARE(QString(rtl::separatorFromSymbol(desktop::decimalSymbolOf(name).toStdU16String())), separator);
}

void NumericLocaleTest::plasmaNumericLocale_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("locale");
    // Within [Formats], LC_NUMERIC wins over LANG.
    QTest::newRow("LC_NUMERIC over LANG")
        << QByteArray("[Formats]\nLANG=en_US.UTF-8\nLC_NUMERIC=de_DE.UTF-8\n") << "de_DE.UTF-8";
    QTest::newRow("LANG alone") << QByteArray("[Formats]\nLANG=de_DE.UTF-8\n") << "de_DE.UTF-8";
    // An empty LC_NUMERIC value falls back to LANG.
    QTest::newRow("LC_NUMERIC empty") << QByteArray("[Formats]\nLANG=fr_FR.UTF-8\nLC_NUMERIC=\n") << "fr_FR.UTF-8";
    // With neither key in the group, the result is an empty name.
    QTest::newRow("only other keys") << QByteArray("[Formats]\nLC_TIME=de_DE.UTF-8\n") << "";
    // Keys are read only inside the [Formats] group; the same keys in other groups are ignored.
    QTest::newRow("the keys of other groups")
        << QByteArray("[Translations]\nLANG=de_DE.UTF-8\n[Formats]\nLANG=en_US.UTF-8\n[Other]\nLC_NUMERIC=de_DE\n")
        << "en_US.UTF-8";
    // Blanks around the group name, the keys and the values are trimmed, and CR LF line ends are
    // accepted.
    QTest::newRow("blanks and CR LF") << QByteArray(" [Formats] \r\n LC_NUMERIC = de_DE.UTF-8 \r\n") << "de_DE.UTF-8";
    // An empty file gives an empty name.
    QTest::newRow("an empty file") << QByteArray() << "";
}

void NumericLocaleTest::plasmaNumericLocale()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, locale);
    QCOMPARE(desktop::plasmaNumericLocale(file), locale);
}

QTEST_GUILESS_MAIN(NumericLocaleTest)
#include "tst_numericlocale.moc"
