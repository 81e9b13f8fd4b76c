/*
 * Checks that rtl::textToFloat turns UTF-16 text with a chosen decimal separator into the right
 * extended value, or throws EConvertError with an exact message. conversionError catches that
 * exception, so one call tells acceptance from rejection. The data-driven slots pair texts with
 * expected bit patterns or with the expected message. The other slots cover the size of the number
 * the digits form, very long inputs, random texts checked against strtold, and randomly built
 * halfway points. Results are compared through bitsOf strings, so a wrong sign of zero or a wrong
 * last bit fails where a value comparison might not.
 */
#include "../support/ExtendedTestSupport.h"
#include <rtl/Exceptions.h>
#include <rtl/TextToFloat.h>

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <cerrno>
#include <cmath>
#include <cstdlib>

using rtl::textToFloat;

namespace {

// The message of the conversion error for a text, or a null string.
QString conversionError(const QString &text, char16_t separator = u'.')
{
    // A successful conversion falls through to a default-constructed QString, which is null and
    // not merely empty; callers tell acceptance from rejection with isNull or by comparing with
    // QString().
    try {
        textToFloat(u16(text), separator);
    } catch (const rtl::EConvertError &error) {
        return qs(error.message());
    }
    return {};
}

// The text goes between the quotes verbatim, so "'" gives "'''", as messageKeepsTheTextAsData
// expects.
QString invalidMessage(const QString &text) { return "'" + text + "' is not a valid floating point value"; }

} // namespace

class TextToFloatTest : public QObject {
    Q_OBJECT

private slots:
    void acceptedTexts_data();
    void acceptedTexts();
    void rejectedTexts_data();
    void rejectedTexts();
    void messageKeepsTheTextAsData();
    void digitsThatFormTooLargeANumber();
    void longTexts();
    void agreesWithGlibcStrtold();
    void roundsHalfwayPointsToEven();
};

void TextToFloatTest::acceptedTexts_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Every row starts with the separator column, '.' unless given, so callers stream only text
    // and expected after it.
    const auto row = [](const char *tag, QChar separator = u'.') -> QTestData & {
        return QTest::newRow(tag) << separator;
    };

    // Each of these eight spellings must give the same bits: blanks around, a plus sign, a
    // trailing separator, exponent forms and a leading zero. Only the plain space counts as a
    // blank, since "\t250" and a no-break space are rejected.
    const QString v250 = bitsOf(250.0L);
    for (const char *text : {"250", " 250  ", "+250", "250.", "2.5e2", "2.5E+2", "25000E-2", "0250"})
        row(text) << text << v250;
    row("-40") << "-40" << bitsOf(-40.0L);
    row(".5") << ".5" << bitsOf(0.5L);
    // No digits at all still gives zero, and the sign is kept: "-." is -0 while "+." is +0.
    row("separator alone") << "." << bitsOf(0.0L);
    row("+.") << "+." << bitsOf(0.0L);
    row("-.") << "-." << bitsOf(-0.0L);
    row("-0") << "-0" << bitsOf(-0.0L);
    row(".E5") << ".E5" << bitsOf(0.0L);
    // A missing exponent, or a lone exponent sign, counts as exponent 0.
    row("1e") << "1e" << bitsOf(1.0L);
    row("1E+") << "1E+" << bitsOf(1.0L);
    row("1E-") << "1E-" << bitsOf(1.0L);
    row("1E0000000002") << "1E0000000002" << bitsOf(100.0L);
    // 1E4932 is still in range, while "1E4933" and "2E4932" are rejected rather than turned into
    // infinity.
    row("1E4932") << "1E4932" << bitsOf(1E4932L);
    row("1E500") << "1E500" << bitsOf(1E500L);
    row("0.1") << "0.1" << bitsOf(0.1L);
    row("0.833333333") << "0.833333333" << bitsOf(0.833333333L);
    row("largest") << "1.18973149535723176502E4932" << bitsOf(kLargestExtended);
    row("smallest normal") << "3.36210314311209350626E-4932" << bitsOf(kSmallestNormalExtended);
    row("smallest subnormal") << "3.6451995318824746025E-4951" << bitsOf(kSmallestSubnormalExtended);
    row("1E-4940 subnormal") << "1E-4940" << bitsOf(1E-4940L);
    // Underflow is not an error: a value below half the smallest subnormal becomes a zero with the
    // text's sign.
    row("below half the smallest") << "1.8E-4951" << bitsOf(0.0L);
    row("-1E-4999") << "-1E-4999" << bitsOf(-0.0L);
    row("23 digits") << "12345678901234567890123" << bitsOf(12345678901234567890123.0L);
    // Above 2^64 the values are 2 apart.
    row("2^64 + 2 exact") << "18446744073709551618" << bitsOf(18446744073709551618.0L);
    // Above 2^64 neighbours are 2 apart, so 2^64 + 1 is halfway between 2^64 and 2^64 + 2 and goes
    // to 2^64, whose last significand bit is even. 2^64 + 3 lies between 2^64 + 2 (odd) and 2^64 +
    // 4, so it goes up to ...620.
    row("tie at 2^64 + 1 to even") << "18446744073709551617" << bitsOf(18446744073709551616.0L);
    row("tie at 2^64 + 3 to even") << "18446744073709551619" << bitsOf(18446744073709551620.0L);
    // One nonzero digit 21 places after the point is enough to break the tie upward.
    row("just above the tie at 2^64 + 1")
        << "18446744073709551617.000000000000000000001" << bitsOf(18446744073709551618.0L);

    // Mantissa digits all zero: a zero, whatever the exponent.
    row("0E4999") << "0E4999" << bitsOf(0.0L);
    row("-0.0e4999") << "-0.0e4999" << bitsOf(-0.0L);
    row("000E+4999") << "000E+4999" << bitsOf(0.0L);
    // A zero mantissa skips the range check up to an exponent of 4999 either way; "0E5000" and
    // "-0.0E5000" are still rejected.
    row("0E4934") << "0E4934" << bitsOf(0.0L);
    row("0E-4999") << "0E-4999" << bitsOf(0.0L);
    row("0E27") << "0E27" << bitsOf(0.0L);

    // 19 digits and powers of ten up to 27 take the 128-bit path, the rest the
    // general one; both round to nearest.
    row("19 digits") << "9999999999999999999" << bitsOf(9999999999999999999.0L);
    row("20 digits") << "99999999999999999999" << bitsOf(99999999999999999999.0L);
    row("19 digits E27") << "9999999999999999999E27" << bitsOf(9999999999999999999E27L);
    row("19 digits E28") << "9999999999999999999E28" << bitsOf(9999999999999999999E28L);
    row("19 digits E-27") << "9999999999999999999E-27" << bitsOf(9999999999999999999E-27L);
    row("19 digits E-28") << "9999999999999999999E-28" << bitsOf(9999999999999999999E-28L);
    row("20 digits E-27") << "12345678901234567891E-27" << bitsOf(12345678901234567891E-27L);
    row("1E27") << "1E27" << bitsOf(1E27L);
    row("1E28") << "1E28" << bitsOf(1E28L);
    row("1E-27") << "1E-27" << bitsOf(1E-27L);
    row("1E-28") << "1E-28" << bitsOf(1E-28L);
    row("0.1 with 27 fraction digits") << "0.100000000000000000000000000" << bitsOf(0.1L);
    // 13 × 5^26, 15 × 5^26 and 3 × 5^27 have 65 bits: exact midpoints.
    row("tie 13E26 down to even") << "13E26" << bitsOf(13E26L);
    row("tie 15E26 up to even") << "15E26" << bitsOf(15E26L);
    row("tie 3E27 up to even") << "3E27" << bitsOf(3E27L);
    // Trailing zeros move into the exponent: 19 or 20 digits with a smaller exponent must give the
    // same tie result as 13E26.
    row("tie with 19 digits") << "1300000000000000000E9" << bitsOf(13E26L);
    row("tie with 20 digits") << "13000000000000000000E8" << bitsOf(13E26L);
    row("just above a tie, 19 digits") << "1300000000000000001E9" << bitsOf(1300000000000000001E9L);
    // From 2^63 neighbours are 1 apart, so .5 is a tie. 2^63 is even and stays, while 2^63 + 1 is
    // odd, so 2^63 + 1.5 goes up to 2^63 + 2.
    row("tie at 2^63 + 0.5 down to even") << "9223372036854775808.5" << bitsOf(9223372036854775808.0L);
    row("tie at 2^63 + 1.5 up to even") << "9223372036854775809.5" << bitsOf(9223372036854775810.0L);

    // With ',' as separator, "1,000" is one and not a thousand: no grouping is accepted. A point
    // is then rejected too.
    row("comma separator: 0,5", u',') << "0,5" << bitsOf(0.5L);
    row("comma separator: 1,000", u',') << "1,000" << bitsOf(1.0L);
    row("comma separator alone", u',') << "," << bitsOf(0.0L);
}

void TextToFloatTest::acceptedTexts()
{
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Checking for no error first makes a wrongly rejected text fail with its message as the
    // actual value.
    QCOMPARE(conversionError(text, separator.unicode()), QString());
    QCOMPARE(bitsOf(textToFloat(u16(text), separator.unicode())), expected);
}

void TextToFloatTest::rejectedTexts_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    const auto row = [](const char *tag, QChar separator = u'.') -> QTestData & {
        return QTest::newRow(tag) << separator;
    };
    // Rejected: blanks inside the number, trailing units, hex, inf and nan, tab or newline, a
    // second separator or sign, and exponents out of range even for a zero mantissa.
    for (const char *text :
         {"",      "   ",    "+",      "-",      "E5",     "- 5",      "5-",      "++1",    "+-1",      "0,5", "1,000",
          "1 000", "1.2.3",  "1e2.5",  "1e+-2",  "1 e5",   "250mm",    "250 mm",  "0x10",   "inf",      "nan", "\t250",
          "250\n", "1E5000", "1E4999", "2E4932", "1E4933", "1.2E4932", "1E-5000", "0E5000", "-0.0E5000"})
        row(text) << QString(text);
    // Only ASCII digits count; other Unicode digits and the no-break space are rejected.
    row("full-width digits") << QString::fromUtf16(u"\uFF12\uFF15\uFF10");
    row("Arabic-Indic digits") << QString::fromUtf16(u"\u0662\u0665");
    row("no-break space") << QString::fromUtf16(u"\u00A0250");
    // The explicit length 4 keeps the NUL inside, so the text after it must be read and not cut
    // off.
    row("NUL inside") << QString::fromUtf16(u"25\u00000", 4);
    row("comma separator: 40.5", u',') << "40.5";
    row("comma separator: 1,000,5", u',') << "1,000,5";
}

void TextToFloatTest::rejectedTexts()
{
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    // The message must match exactly, with the text inside it verbatim.
    QCOMPARE(conversionError(text, separator.unicode()), invalidMessage(text));
}

void TextToFloatTest::messageKeepsTheTextAsData()
{
    // Format-like sequences and a lone quote must come back in the message unchanged.
    QCOMPARE(conversionError(" 250 mm "), QString("' 250 mm ' is not a valid floating point value"));
    QCOMPARE(conversionError("%s%d%n"), QString("'%s%d%n' is not a valid floating point value"));
    QCOMPARE(conversionError("'"), QString("''' is not a valid floating point value"));
}

// The number formed by all mantissa digits must itself lie within the extended range.
void TextToFloatTest::digitsThatFormTooLargeANumber()
{
    // The limit is on the integer the digits form, not on the value. 4933 ones form about
    // 1.1E4932, under the largest extended, so they are accepted although the value is about 0.11.
    // 4933 twos form about 2.2E4932, so they are rejected although the value is about 0.22.
    const QString ones = "0." + QString(4933, '1'); // 1.1E4932 as an integer: fits
    const QString twos = "0." + QString(4933, '2'); // 2.2E4932: does not
    QCOMPARE(conversionError(ones), QString());
    QCOMPARE(conversionError(twos), invalidMessage(twos));
    // 1 with 4932 zeros forms 1E4932, which fits, so the result is 1. One more zero forms 1E4933
    // and is rejected.
    QCOMPARE(bitsOf(textToFloat(u16("1" + QString(4932, '0') + "E-4932"), u'.')), bitsOf(1.0L));
    const QString tooMany = "1" + QString(4933, '0') + "E-4933";
    QCOMPARE(conversionError(tooMany), invalidMessage(tooMany));
    // Leading zeros do not count toward that integer: 100000 of them still give 250.
    const QString leadingZeros = QString(100000, '0') + "250";
    QCOMPARE(bitsOf(textToFloat(u16(leadingZeros), u'.')), bitsOf(250.0L));
}

void TextToFloatTest::longTexts()
{
    // A one a million places after the point underflows to +0 without error.
    const QString tiny = "0." + QString(1000000, '0') + "1";
    QCOMPARE(bitsOf(textToFloat(u16(tiny), u'.')), bitsOf(0.0L));
    const QString blanks = QString(500000, ' ') + "-40" + QString(500000, ' ');
    QCOMPARE(bitsOf(textToFloat(u16(blanks), u'.')), bitsOf(-40.0L));
    // A million nines then a stray letter is rejected, and the message carries the whole text.
    const QString junk = QString(1000000, '9') + "x";
    QCOMPARE(conversionError(junk), invalidMessage(junk));
}

// glibc's strtold rounds correctly (where it rounds to binary128, see
// strtoldReference); our grammar is a subset of its own for these texts.
void TextToFloatTest::agreesWithGlibcStrtold()
{
    // A fixed seed makes each run try the same texts, so a failure can be reproduced.
    QRandomGenerator random(20261216);
    for (int i = 0; i < 20000; ++i) {
        // Every tenth text has 1 to 60 digits, the rest 1 to 25.
        const int digitCount = 1 + random.bounded(i % 10 == 0 ? 60 : 25);
        QString mantissa;
        for (int d = 0; d < digitCount; ++d)
            mantissa += QChar('0' + random.bounded(10));
        // The separator may go anywhere, including before the first digit or after the last, as in
        // ".123" or "123.".
        mantissa.insert(random.bounded(digitCount + 1), '.');
        // Every other text near the 128-bit path's limits, the rest anywhere.
        const int exponent = i % 2 == 0 ? random.bounded(-40, 40) : random.bounded(-4999, 5000);
        const QString text = mantissa + "E" + QString::number(exponent);

        const QByteArray ascii = text.toLatin1();
        errno = 0;
        const rtl::Extended reference = strtoldReference(ascii.constData());
        // If the reference is infinite, the text lies beyond the extended range and must be
        // rejected; otherwise the bits must match the reference.
        if (std::isinf(toLongDouble(reference)))
            QVERIFY2(!conversionError(text).isNull(), ascii.constData());
        else
            QVERIFY2(bitsOf(textToFloat(u16(text), u'.')) == bitsOf(reference), ascii.constData());
    }
}

// The exact midpoint between two neighbours rounds to the even one; a hair
// above it, to the upper one. Binary128 holds every such midpoint exactly and
// glibc or libquadmath prints its exact decimal expansion.
void TextToFloatTest::roundsHalfwayPointsToEven()
{
    QRandomGenerator random(4951);
    for (int i = 0; i < 300; ++i) {
        rtl::extended::Parts parts;
        // A third of the cases draw a biased exponent from 0 to 199, so they fall near the bottom
        // of the range; the rest draw from 1 to just below 0x7FFE.
        parts.biasedExponent = i % 3 == 0 ? random.bounded(0, 200) : random.bounded(1, 0x7FFE);
        parts.significand = random.generate64();
        // With exponent 0 the significand is shifted right 1 to 62 places so bit 63 is clear;
        // otherwise bit 63 is forced on.
        if (parts.biasedExponent == 0)
            parts.significand >>= 1 + random.bounded(62);
        else
            parts.significand |= std::uint64_t{1} << 63;
        const rtl::Extended lower = rtl::extended::compose(parts);
        const rtl::Extended upper = nextUp(lower);
        const QString printed = exactMidpoint(lower, upper);
        const qsizetype exponentAt = printed.indexOf('e');
        // Trailing zeros come off the printed mantissa, so the text has as few significant digits
        // as the exact midpoint needs.
        const QString mantissa = printed.left(exponentAt).remove(QRegularExpression("0+$"));
        const QString text = mantissa + printed.mid(exponentAt);
        // Appending a 1 after the last mantissa digit moves the text just above the midpoint,
        // which must round to upper.
        const QString above = mantissa + "1" + printed.mid(exponentAt);

        // If lower's last significand bit is odd, upper is the even neighbour.
        const rtl::Extended even = (parts.significand & 1) ? upper : lower;
        // One character of the mantissa is the decimal point, so it is not counted.
        const qsizetype significantDigits = mantissa.size() - 1;
        // Below 4932 digits both texts are checked. Above 4933 the digits form too large an
        // integer and the text must be rejected. 4932 or 4933 digits are left unchecked.
        if (significantDigits < 4932) {
            QCOMPARE(bitsOf(textToFloat(u16(text), u'.')), bitsOf(even));
            QCOMPARE(bitsOf(textToFloat(u16(above), u'.')), bitsOf(upper));
        } else if (significantDigits > 4933) {
            // Too many digits for the number they form.
            QVERIFY(!conversionError(text).isNull());
        }
    }
}

QTEST_GUILESS_MAIN(TextToFloatTest)
#include "tst_texttofloat.moc"
