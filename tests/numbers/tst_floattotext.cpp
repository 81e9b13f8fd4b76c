/*
 * Checks floatToText's text: fixed rows pin the notation choice, 15-digit rounding, sign,
 * separator and the non-finite texts. A random test then builds normal values from Parts and
 * compares the conversion's text with glibc printf. Both sides are brought to the same form, sign,
 * "0.digits" with trailing zeros dropped, and a decimal exponent, so fixed and E layouts compare
 * equal.
 */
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
    void agreesWithGlibcPrintf();
};

void FloatToTextTest::texts_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("expected");
    // Each row starts with its tag and separator (default '.'); the caller appends the value and
    // the expected text.
    const auto row = [](const char *tag, QChar separator = u'.') -> QTestData & {
        return QTest::newRow(tag) << separator;
    };

    row("1234.5") << 1234.5L << "1234.5";
    row("100") << 100.0L << "100";
    row("-2.5") << -2.5L << "-2.5";
    row("0.123456789012345") << 0.123456789012345L << "0.123456789012345";
    row("0.0001") << 0.0001L << "0.0001";
    row("0.000123456789012345") << 0.000123456789012345L << "0.000123456789012345";
    row("0.001234") << 0.001234L << "0.001234";
    // In these rows 0.0001 still prints in fixed notation, while 1.234E-5 switches to E notation.
    row("0.00001234") << 0.00001234L << "1.234E-5";
    // Rounded to 15 digits this becomes exactly 0.0001, which prints in fixed form.
    row("0.00009999999999999995") << 0.00009999999999999995L << "0.0001";
    row("123456789012345") << 123456789012345.0L << "123456789012345";
    row("999999999999999") << 999999999999999.0L << "999999999999999";
    // Rounding the .5 carries into a 16th digit, so the result prints as 1E15 in E notation.
    row("999999999999999.5") << 999999999999999.5L << "1E15";
    row("1E15") << 1E15L << "1E15";
    // Sixteen digits rounded to 15: 100000000000000|5 rounds up to 1.00000000000001.
    row("1000000000000005") << 1000000000000005.0L << "1.00000000000001E15";
    row("123456789012345678") << 123456789012345678.0L << "1.23456789012346E17";
    row("8.33333333E309") << 8.33333333E309L << "8.33333333E309";
    row("1E-5") << 1E-5L << "1E-5";
    row("zero") << 0.0L << "0";
    // Negative zero prints without a sign.
    row("negative zero") << -0.0L << "0";
    row("largest") << toLongDouble(kLargestExtended) << "1.18973149535723E4932";
    row("-largest") << -toLongDouble(kLargestExtended) << "-1.18973149535723E4932";
    row("smallest normal") << LDBL_MIN << "3.36210314311209E-4932";
    // Subnormals print as "0", while the smallest normal still gets its digits.
    row("subnormal") << LDBL_MIN / 2 << "0";
    row("smallest subnormal") << toLongDouble(kSmallestSubnormalExtended) << "0";
    // The 18-digit rounding comes first: ...454999... becomes ...455 and then rounds up.
    row("double rounding") << 1.234567890123454999L << "1.23456789012346";
    // To 18 digits, …499|5 is a tie and 499 is odd, so it rounds to even …500; at 15 digits …|500
    // then rounds up.
    row("18-digit tie to odd rounds up") << 1000000000000004995.0L << "1.00000000000001E18";
    // To 18 digits, …498|5 is a tie that stays at the even 498; at 15 digits …|498 rounds down to
    // 1E18.
    row("18-digit tie to even stays") << 1000000000000004985.0L << "1E18";
    row("228.005664717947") << 228.00566471794688L << "228.005664717947";
    row("infinity") << HUGE_VALL << "INF";
    row("-infinity") << -HUGE_VALL << "-INF";
    row("NaN") << static_cast<long double>(NAN) << "NAN";

    // The separator replaces the point in both notations.
    row("comma separator: 1234,5", u',') << 1234.5L << "1234,5";
    row("comma separator: 0,0001", u',') << 0.0001L << "0,0001";
    row("comma separator: 1,234E-5", u',') << 0.00001234L << "1,234E-5";
}

void FloatToTextTest::texts()
{
    QFETCH(QChar, separator);
    QFETCH(long double, value);
    QFETCH(QString, expected);
    QCOMPARE(qs(floatToText(toExtended(value), separator.unicode())), expected);
}

namespace {

// A number as "0.d1…dnE" and its decimal exponent, with its sign: the same for
// the same digits and exponent, whatever the layout of the text they came from.
QString digitsAndExponent(bool negative, QString digits, int exponent)
{
    // Dropping trailing zeros makes 0.1230E2 and 0.123E2 one text.
    while (digits.endsWith('0'))
        digits.chop(1);
    return QString(negative ? "-" : "") + "0." + digits + "E" + QString::number(exponent);
}

// The digits and exponent of a text the conversion wrote, in either notation.
QString readBack(QString text)
{
    const bool negative = text.startsWith('-');
    if (negative)
        text.remove(0, 1);
    int exponent = 0;
    if (const qsizetype e = text.indexOf('E'); e >= 0) {
        exponent = text.mid(e + 1).toInt();
        text.truncate(e);
    }
    // Without a point, every digit is in the integer part.
    const qsizetype point = text.contains('.') ? text.indexOf('.') : text.size();
    text.remove('.');
    qsizetype leadingZeros = 0;
    while (leadingZeros < text.size() && text[leadingZeros] == '0')
        ++leadingZeros;
    // Example: "1.234E-5" gives exponent -5, point 1, digits 1234 and no leading zeros, so
    // 0.1234E-4; "0.0001" gives point 1 and four leading zeros, so 0.1E-3.
    return digitsAndExponent(negative, text.mid(leadingZeros), exponent + int(point - leadingZeros));
}

// glibc's exact rounding to 18 digits ("%.17Le", ties to even), taken to 15 by
// the 16th digit.
QString fromGlibc(long double value)
{
    char buffer[64];
    // The magnitude is printed and the sign is added from signbit, as readBack does.
    std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(value));
    const QString printed(buffer);                                       // d.ddddddddddddddddde±x
    // d.ddd×10^x is 0.dddd×10^(x+1).
    int exponent = printed.mid(printed.indexOf('e') + 1).toInt() + 1;    // value = 0.ddd… × 10^exponent
    // The leading digit and the 17 after the point give 18 digits.
    qint64 digits = (printed.left(1) + printed.mid(2, 17)).toLongLong(); // 18 digits
    // Adding 500 before dropping three digits rounds half up on the 16th digit, from 18 digits to
    // 15.
    digits = (digits + 500) / 1000;
    // A carry out of all nines, as in 999999999999999500, gives 16 digits, so one is dropped and
    // the exponent goes up.
    if (digits == 1'000'000'000'000'000) {
        digits /= 10;
        ++exponent;
    }
    return digitsAndExponent(std::signbit(value), QString::number(digits), exponent);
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
        using rtl::extended::kExponentBias;
        if (i % 3 == 0)
            parts.biasedExponent = random.bounded(kExponentBias - 20, kExponentBias + 60);
        else if (i % 3 == 1)
            parts.biasedExponent = random.bounded(kExponentBias - 40, kExponentBias + 160);
        else
            parts.biasedExponent = random.bounded(1, rtl::extended::kNonFiniteBiasedExponent);
        // The top bit is set and the biased exponent is at least 1, so every value is normal and
        // nonzero.
        parts.significand = random.generate64() | (std::uint64_t{1} << 63);
        const rtl::Extended value = rtl::extended::compose(parts);
        // Both sides are in the digits-and-exponent form, so a difference in layout alone cannot
        // fail the comparison.
        QCOMPARE(readBack(qs(floatToText(value, u'.'))), fromGlibc(toLongDouble(value)));
    }
}

QTEST_GUILESS_MAIN(FloatToTextTest)
#include "tst_floattotext.moc"
