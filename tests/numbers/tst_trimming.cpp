/*
 * Checks trimming::trimmedDiameterText, which reads a diameter, an original head and a required
 * head as text and returns the trimmed diameter as text. It also checks trimmingFactor and the
 * constants it rests on. outcome turns either result into one string, the result text or
 * "ClassName: message", so expected results and expected errors share one column. The rows pin the
 * printed digits, the order in which inputs are read (required head, original head, then diameter)
 * and which floating point error each degenerate input raises. Division by a zero head happens
 * even before an empty diameter is read.
 */
#include "../support/ExtendedTestSupport.h"
#include <rtl/Exceptions.h>
#include <rtl/FloatEnvironment.h>
#include <rtl/TextToFloat.h>
#include <trimming/TrimmingCalculation.h>

#include <QTest>

namespace {

// The result text, or the error's class name and message.
QString outcome(const QString &diameter, const QString &originalHead, const QString &requiredHead,
                char16_t separator = u'.')
{
    try {
        return qs(trimming::trimmedDiameterText(u16(diameter), u16(originalHead), u16(requiredHead), separator));
    } catch (const rtl::Exception &error) {
        // The float environment is reset after each caught error, so state left by a failed
        // calculation cannot affect the next row; recoversAfterErrors depends on this.
        rtl::resetFloatEnvironment();
        return QString(error.className()) + ": " + qs(error.message());
    }
}

} // namespace

class TrimmingTest : public QObject {
    Q_OBJECT

private slots:
    // Every slot starts from a reset float environment.
    void initTestCase() { rtl::resetFloatEnvironment(); }

    void constantsAreTheNearestExtendedValues();
    void trimmingFactors_data();
    void trimmingFactors();
    void results_data();
    void results();
    void recoversAfterErrors();
};

void TrimmingTest::constantsAreTheNearestExtendedValues()
{
    // The constants must have the exact bits the compiler gives these literals as long double.
    QCOMPARE(bitsOf(trimming::kRootWeight), bitsOf(0.833333333L));
    QCOMPARE(bitsOf(trimming::kOffset), bitsOf(0.16666666667L));
}

void TrimmingTest::trimmingFactors_data()
{
    QTest::addColumn<long double>("ratio");
    QTest::addColumn<double>("factor");
    // The factor is kRootWeight × √ratio + kOffset. For 0.25 that is 0.833333333 × 0.5 +
    // 0.16666666667 = 0.58333333317; equal heads give 0.99999999967, and a zero ratio leaves the
    // offset alone.
    QTest::newRow("40/50") << 40.0L / 50.0L << 0.9120226588717875;
    QTest::newRow("60/80") << 60.0L / 80.0L << 0.888354502868357;
    QTest::newRow("25.5/30") << 25.5L / 30.0L << 0.9349620378037559;
    QTest::newRow("25/100") << 0.25L << 0.58333333317;
    QTest::newRow("equal heads") << 1.0L << 0.99999999967;
    QTest::newRow("zero required head") << 0.0L << 0.16666666667;
    // √(-0) is -0, so a negative zero ratio also gives just the offset.
    QTest::newRow("-0") << -0.0L << 0.16666666667;
    QTest::newRow("50/40") << 50.0L / 40.0L << 1.0983616569222345;
    // Rounding the product to double on its way would land one unit higher here.
    QTest::newRow("1/9") << 1.0L / 9.0L << 0.44444444433666663;
    QTest::newRow("1/7") << 1.0L / 7.0L << 0.48163706071836787;
    // Product and sum rounded as one (a fused multiply-add, to extended or to
    // double) would land one unit off here.
    QTest::newRow("59/119") << 59.0L / 119.0L << 0.753441229979106;
    QTest::newRow("116.5/137") << 116.5L / 137.0L << 0.9351269611438833;
    QTest::newRow("153.5/170") << 153.5L / 170.0L << 0.9585268078303546;
}

void TrimmingTest::trimmingFactors()
{
    QFETCH(long double, ratio);
    QFETCH(double, factor);
    // To the last bit: a fuzzy comparison of doubles would let one unit pass.
    QCOMPARE(QString::number(trimming::trimmingFactor(toExtended(ratio)), 'g', 17), QString::number(factor, 'g', 17));
}

void TrimmingTest::results_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<QString>("originalHead");
    QTest::addColumn<QString>("requiredHead");
    QTest::addColumn<QString>("expected");

    const QString zeroDivide = "EZeroDivide: Floating point division by zero";
    const QString invalidOp = "EInvalidOp: Invalid floating point operation";
    const QString overflow = "EOverflow: Floating point overflow";
    const auto row = [](const char *tag, QChar separator = u'.') -> QTestData & {
        return QTest::newRow(tag) << separator;
    };
    const auto notANumber = [](const QString &text) {
        return "EConvertError: '" + text + "' is not a valid floating point value";
    };

    // Diameter times factor, for example 250 × 0.9120226588717875, printed to 15 significant
    // digits with trailing zeros dropped.
    row("250 50 40") << "250" << "50" << "40" << "228.005664717947";
    row("300 80 60") << "300" << "80" << "60" << "266.506350860507";
    row("160 30 25.5") << "160" << "30" << "25.5" << "149.593926048601";
    row("1000 100 25") << "1000" << "100" << "25" << "583.33333317";
    row("equal heads") << "100" << "50" << "50" << "99.999999967";
    row("0.5 1 1") << "0.5" << "1" << "1" << "0.499999999835";
    row("zero required head") << "100" << "50" << "0" << "16.666666667";
    // 0 / -50 is -0, whose root is harmless, so only the offset remains. A negative nonzero ratio
    // raises EInvalidOp instead.
    row("zero required head, negative original") << "100" << "-50" << "0" << "16.666666667";
    // With the factor of one fused rounding the last digit would differ.
    row("250 119 59") << "250" << "119" << "59" << "188.360307494777";
    row("244 137 116.5") << "244" << "137" << "116.5" << "228.170978519108";
    row("320 170 153.5") << "320" << "170" << "153.5" << "306.728578505713";
    row("larger required head") << "100" << "40" << "50" << "109.836165692223";
    row("negative diameter") << "-250" << "50" << "40" << "-228.005664717947";
    row("both heads negative") << "250" << "-50" << "-40" << "228.005664717947";
    // A negative zero result prints as "0", without a sign.
    row("zero diameter") << "0" << "50" << "40" << "0";
    row("-0 diameter") << "-0" << "50" << "40" << "0";
    row("separator alone as diameter") << "." << "50" << "40" << "0";
    row("blanks around") << " 250 " << "  50" << "40  " << "228.005664717947";
    // √1E616 = 1E308, times 0.833333333, keeps the factor within double, and the product with the
    // diameter may then exceed it. √1E617 ≈ 3.16E308 gives a factor of about 2.6E308, past the
    // double maximum, so that row overflows.
    row("root beyond the double range") << "100" << "1" << "1E616" << "8.33333333E309";
    row("tiny diameter") << "1E-4940" << "1" << "1" << "0";
    // 1E-4000 / -1E4000 underflows to -0 instead of failing.
    row("ratio underflows to -0") << "100" << "-1E4000" << "1E-4000" << "16.666666667";

    row("all empty") << "" << "" << "" << notANumber("");
    // All three texts are invalid, and the error names the required head, so it is read first.
    row("required head first") << "x" << "y" << "z" << notANumber("z");
    row("original head second") << "" << "abc" << "40" << notANumber("abc");
    row("diameter last") << "250 mm" << "50" << "40" << notANumber("250 mm");
    row("1 000") << "1 000" << "50" << "40" << notANumber("1 000");
    row("comma with point separator") << "0,5" << "50" << "40" << notANumber("0,5");
    row("1E5000") << "1E5000" << "50" << "40" << notANumber("1E5000");
    // The empty diameter is never reported: the zero original head fails the division first.
    row("zero original head, before the diameter") << "" << "0" << "40" << zeroDivide;
    row("-0 original head") << "100" << "-0" << "40" << zeroDivide;
    row("separator as original head") << "100" << "." << "40" << zeroDivide;
    row("0 / 0") << "" << "0" << "0" << invalidOp;
    row("-0 / 0") << "" << "0" << "-0" << invalidOp;
    row("negative original head") << "" << "-50" << "40" << invalidOp;
    row("negative required head") << "" << "50" << "-40" << invalidOp;
    // 1E4930 / 1E-10 = 1E4940, beyond the extended range.
    row("ratio overflows") << "" << "1E-10" << "1E4930" << overflow;
    row("root overflows the double range") << "" << "1" << "1E617" << overflow;
    // Ratio 4 gives a factor of about 1.83, and 1.83E4932 exceeds the largest extended.
    row("diameter overflows") << "1E4932" << "1" << "4" << overflow;
    row("1E500 is a number") << "1E500" << "1" << "1" << "9.9999999967E499";
    row("zero original head, large exponent") << "" << "0E4999" << "40" << zeroDivide;
    row("zero heads, large exponents") << "" << "0E4934" << "-0.0e4999" << invalidOp;
    row("zero required head, large exponent") << "100" << "50" << "000E+4999" << "16.666666667";
    row("zero diameter, large exponent") << "-0.0e4999" << "50" << "40" << "0";
    row("0E5000") << "0E5000" << "50" << "40" << notANumber("0E5000");

    // The chosen separator is also used in the printed result.
    row("comma separator: 250 50 40", u',') << "250" << "50" << "40" << "228,005664717947";
    row("comma separator: 0,5 1 1", u',') << "0,5" << "1" << "1" << "0,499999999835";
    row("comma separator: 40.5 as required head", u',') << "250" << "50" << "40.5" << notANumber("40.5");
}

void TrimmingTest::results()
{
    QFETCH(QChar, separator);
    QFETCH(QString, diameter);
    QFETCH(QString, originalHead);
    QFETCH(QString, requiredHead);
    QFETCH(QString, expected);
    QCOMPARE(outcome(diameter, originalHead, requiredHead, separator.unicode()), expected);
}

void TrimmingTest::recoversAfterErrors()
{
    // Two failing calls in a row must not change the result of a valid one that follows.
    QCOMPARE(outcome("", "0", "40"), QString("EZeroDivide: Floating point division by zero"));
    QCOMPARE(outcome("", "0", "0"), QString("EInvalidOp: Invalid floating point operation"));
    QCOMPARE(outcome("250", "50", "40"), QString("228.005664717947"));
}

QTEST_GUILESS_MAIN(TrimmingTest)
#include "tst_trimming.moc"
