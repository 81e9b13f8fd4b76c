// The decimal separator that the regional decimal symbol gives.
#include <rtl/DecimalSeparator.h>

#include <QTest>

class DecimalSeparatorTest : public QObject {
    Q_OBJECT

private slots:
    void decimalSeparatorFromTheRegionalSymbol();
};

void DecimalSeparatorTest::decimalSeparatorFromTheRegionalSymbol()
{
    QCOMPARE(rtl::separatorFromSymbol(u"."), u'.');
    QCOMPARE(rtl::separatorFromSymbol(u","), u',');
    // An empty symbol and a two-character symbol both fall back to '.', while each
    // single-character symbol in these rows, the non-ASCII one included, comes back unchanged.
    QCOMPARE(rtl::separatorFromSymbol(u""), u'.');
    QCOMPARE(rtl::separatorFromSymbol(u",,"), u'.');
    QCOMPARE(rtl::separatorFromSymbol(u"\u066B"), u'\u066B');
}

QTEST_GUILESS_MAIN(DecimalSeparatorTest)
#include "tst_decimalseparator.moc"
