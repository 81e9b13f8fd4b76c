#include "../support/ExtendedTestSupport.h"
#include <rtl/FloatToText.h>

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstdio>

using rtl::floatToText;

class FloatToTextTest : public QObject {
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void otherSeparator();
    void agreesWithGlibcPrintf();
};

void FloatToTextTest::texts_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("1234.5") << 1234.5L << "1234.5";
    QTest::newRow("100") << 100.0L << "100";
    QTest::newRow("-2.5") << -2.5L << "-2.5";
    QTest::newRow("0.0001") << 0.0001L << "0.0001";
    QTest::newRow("0.001234") << 0.001234L << "0.001234";
    QTest::newRow("0.00001234") << 0.00001234L << "1.234E-5";
    QTest::newRow("0.00009999999999999995") << 0.00009999999999999995L << "0.0001";
    QTest::newRow("999999999999999") << 999999999999999.0L << "999999999999999";
    QTest::newRow("999999999999999.5") << 999999999999999.5L << "1E15";
    QTest::newRow("1E15") << 1E15L << "1E15";
    QTest::newRow("1000000000000005") << 1000000000000005.0L << "1.00000000000001E15";
    QTest::newRow("123456789012345678") << 123456789012345678.0L << "1.23456789012346E17";
    QTest::newRow("8.33333333E309") << 8.33333333E309L << "8.33333333E309";
    QTest::newRow("1E-5") << 1E-5L << "1E-5";
    QTest::newRow("zero") << 0.0L << "0";
    QTest::newRow("negative zero") << -0.0L << "0";
    QTest::newRow("largest") << LDBL_MAX << "1.18973149535723E4932";
    QTest::newRow("-largest") << -LDBL_MAX << "-1.18973149535723E4932";
    QTest::newRow("smallest normal") << LDBL_MIN << "3.36210314311209E-4932";
    QTest::newRow("subnormal") << LDBL_MIN / 2 << "0";
    QTest::newRow("smallest subnormal") << LDBL_TRUE_MIN << "0";
    // The 18-digit rounding comes first: ...454999... becomes ...455 and then rounds up.
    QTest::newRow("double rounding") << 1.234567890123454999L << "1.23456789012346";
    QTest::newRow("18-digit tie to odd rounds up") << 1000000000000004995.0L << "1.00000000000001E18";
    QTest::newRow("18-digit tie to even stays") << 1000000000000004985.0L << "1E18";
    QTest::newRow("228.005664717947") << 228.00566471794688L << "228.005664717947";
    QTest::newRow("infinity") << HUGE_VALL << "INF";
    QTest::newRow("-infinity") << -HUGE_VALL << "-INF";
    QTest::newRow("NaN") << static_cast<long double>(NAN) << "NAN";
}

void FloatToTextTest::texts()
{
    QFETCH(long double, value);
    QFETCH(QString, expected);
    QCOMPARE(qs(floatToText(value, u'.')), expected);
}

void FloatToTextTest::otherSeparator()
{
    QCOMPARE(qs(floatToText(1234.5L, u',')), QString("1234,5"));
    QCOMPARE(qs(floatToText(0.0001L, u',')), QString("0,0001"));
    QCOMPARE(qs(floatToText(0.00001234L, u',')), QString("1,234E-5"));
}

namespace {

// The expected text from glibc's exact 18-digit rounding ("%.17Le", ties to
// even), taken to 15 digits by the 16th and laid out by the notation rules.
QString expectedFromGlibc(long double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(value));
    const QString printed(buffer);                                // d.ddddddddddddddddde±x
    QString digits = printed.left(1) + printed.mid(2, 17);         // 18 digits
    int exponent = printed.mid(printed.indexOf('e') + 1).toInt() + 1; // value = 0.digits × 10^exponent
    const bool up = digits[15] >= '5';
    digits.truncate(15);
    if (up) {
        qsizetype i = 14;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i < 0) {
            digits = "1" + digits.left(14);
            ++exponent;
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
        }
    }
    while (digits.endsWith('0'))
        digits.chop(1);

    QString text = value < 0 ? "-" : "";
    if (exponent >= -3 && exponent <= 0)
        return text + "0." + QString(-exponent, '0') + digits;
    if (exponent >= 1 && exponent <= 15) {
        if (digits.size() <= exponent)
            return text + digits + QString(exponent - digits.size(), '0');
        return text + digits.left(exponent) + "." + digits.mid(exponent);
    }
    text += digits.left(1);
    if (digits.size() > 1)
        text += "." + digits.mid(1);
    return text + "E" + QString::number(exponent - 1);
}

} // namespace

void FloatToTextTest::agreesWithGlibcPrintf()
{
    QRandomGenerator random(15);
    for (int i = 0; i < 20000; ++i) {
        rtl::extended::Parts parts;
        parts.negative = random.bounded(2) == 1;
        // A third near the fixed/scientific boundaries, a third about 1E-11 to
        // 1E47, where the 128-bit path ends, the rest anywhere.
        if (i % 3 == 0)
            parts.biasedExponent = random.bounded(16383 - 20, 16383 + 60);
        else if (i % 3 == 1)
            parts.biasedExponent = random.bounded(16383 - 40, 16383 + 160);
        else
            parts.biasedExponent = random.bounded(1, 0x7FFF);
        parts.significand = random.generate64() | (std::uint64_t{1} << 63);
        const long double value = rtl::extended::compose(parts);
        QCOMPARE(qs(floatToText(value, u'.')), expectedFromGlibc(value));
    }
}

QTEST_GUILESS_MAIN(FloatToTextTest)
#include "tst_floattotext.moc"
