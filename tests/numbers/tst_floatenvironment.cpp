/*
 * Checks the floating-point environment: which conditions the checked operations turn into
 * EMathError exceptions, the control word and its guard, 64-bit rounding, and that text
 * conversions raise no status flags. Each case is a Step, a std::function carried as a QTest data
 * column, and errorOf runs it and turns a raised error into "class: message". init resets the
 * environment before every test, so each one starts with clear flags and the hardware control
 * word.
 */
#include "../support/ExtendedTestSupport.h"
#include <rtl/Exceptions.h>
#include <rtl/FloatEnvironment.h>
#include <rtl/FloatToText.h>
#include <rtl/TextToFloat.h>

#include <QTest>

#include <cfenv>
#include <cmath>
#include <functional>

using namespace rtl;

using Step = std::function<void()>;
Q_DECLARE_METATYPE(Step)

namespace {

// The class name and message of the error that a step raises, or "" for none.
QString errorOf(const Step &step)
{
    // Only EMathError is caught, so any other exception leaves errorOf and fails the row.
    try {
        step();
    } catch (const EMathError &error) {
        return QString(error.className()) + ": " + qs(error.message());
    }
    return {};
}

} // namespace

class FloatEnvironmentTest : public QObject {
    Q_OBJECT

private slots:
    // Qt runs init before each test function, so a condition that one row leaves pending does not
    // reach the next.
    void init() { resetFloatEnvironment(); }

    void loadsTheControlWord();
    void runsInExtendedPrecision();
    void reportsExactlyThreeConditions_data();
    void reportsExactlyThreeConditions();
    void errorLeavesItsConditionPending_data();
    void errorLeavesItsConditionPending();
    void guardRestoresTheControlWord();
    void conversionLeavesTheEnvironmentAlone();
    void errorClasses();
};

// On x86 the x87's own control word. Elsewhere the word that the software
// arithmetic keeps, beside the C library's rounding, which must stay to
// nearest for the doubles that the program hands over.
void FloatEnvironmentTest::loadsTheControlWord()
{
    // The constant and the word read back after the reset are pinned separately; they are not the
    // same value.
    QCOMPARE(kControlWord, 0x1332);
    QCOMPARE(controlWord(), 0x137F);
#if !RTL_HAS_X87
    QCOMPARE(std::fegetround(), FE_TONEAREST);
#endif
}

// 64 significand bits, rounded to nearest: on x86 the x87's precision control
// at work, elsewhere the software arithmetic.
void FloatEnvironmentTest::runsInExtendedPrecision()
{
    // 1/3 in binary is 0.0101…, so the 64 significand bits are AAAA…A and the bits below are 1010…
    // (above half), which rounds the last digit A up to B; 3FFD is two below the bias 3FFF.
    QCOMPARE(bitsOf(checkedDivide(1, 3)), QString("+ 3FFD AAAAAAAAAAAAAAAB"));
    // 2/3 has the same significand as 1/3, one binade higher.
    QCOMPARE(bitsOf(checkedDivide(2, 3)), QString("+ 3FFE AAAAAAAAAAAAAAAB"));
}

void FloatEnvironmentTest::reportsExactlyThreeConditions_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("error");

    // Expected texts are compared whole, class name and message together.
    const QString zeroDivide = "EZeroDivide: Floating point division by zero";
    const QString invalid = "EInvalidOp: Invalid floating point operation";
    const QString overflow = "EOverflow: Floating point overflow";
    QTest::newRow("1 / 0") << Step([] { checkedDivide(1, 0); }) << zeroDivide;
    QTest::newRow("-1 / -0") << Step([] { checkedDivide(-1, -0.0); }) << zeroDivide;
    // 0/0 is an invalid operation, not a zero divide, whatever the zeros' signs.
    QTest::newRow("0 / 0") << Step([] { checkedDivide(0, 0); }) << invalid;
    QTest::newRow("-0 / 0") << Step([] { checkedDivide(-0.0, 0); }) << invalid;
    // The largest value divided by 0.5 is twice the largest, which cannot be represented.
    QTest::newRow("max / 0.5") << Step([] { checkedDivide(kLargestExtended, 0.5); }) << overflow;
    // Underflow, like inexact and a subnormal operand below, raises nothing: only the three
    // conditions above become errors.
    QTest::newRow("underflow passes") << Step([] { checkedDivide(kSmallestNormalExtended, 1E10); }) << QString();
    // Parts {true, 0, 1} is the negative smallest subnormal; a quarter of it rounds to zero and
    // keeps the sign.
    QTest::newRow("underflow to -0 passes")
        << Step([] { QCOMPARE(bitsOf(checkedDivide(extended::compose({true, 0, 1}), 4)), bitsOf(-0.0L)); })
        << QString();
    QTest::newRow("sqrt(-1)") << Step([] { checkedSqrt(-1); }) << invalid;
    QTest::newRow("sqrt(-0)") << Step([] { QCOMPARE(bitsOf(checkedSqrt(-0.0)), bitsOf(-0.0L)); }) << QString();
    QTest::newRow("subnormal operand") << Step([] { checkedSqrt(kSmallestSubnormalExtended); }) << QString();
    QTest::newRow("1E309 to double") << Step([] { checkedToDouble(toExtended(1E309L)); }) << overflow;
    // This value is halfway between DBL_MAX and 2^1024; DBL_MAX's last bit is odd, so ties-to-even
    // goes up to 2^1024 and overflows.
    QTest::newRow("halfway above the largest double")
        << Step([] { checkedToDouble(toExtended(0x1.fffffffffffff8p1023L)); }) << overflow;
    QTest::newRow("just below that") << Step([] {
        // A hair below the halfway point rounds down to DBL_MAX, with no error.
        QCOMPARE(checkedToDouble(toExtended(0x1.fffffffffffff7fep1023L)), DBL_MAX);
    }) << QString();
    QTest::newRow("1E-320 to double") << Step([] { QCOMPARE(checkedToDouble(toExtended(1E-320L)), 1E-320); })
                                      << QString();
    // Below the smallest double the result becomes 0 silently rather than raising an underflow
    // error.
    QTest::newRow("1E-400 to double") << Step([] { QCOMPARE(checkedToDouble(toExtended(1E-400L)), 0.0); }) << QString();
    QTest::newRow("max * 2") << Step([] { checkedMultiply(kLargestExtended, 2); }) << overflow;
    QTest::newRow("inexact passes") << Step([] { checkedMultiply(toExtended(0.1L), toExtended(0.1L)); }) << QString();
}

void FloatEnvironmentTest::reportsExactlyThreeConditions()
{
    QFETCH(Step, step);
    QFETCH(QString, error);
    // Rows that must pass expect an empty QString, which is what errorOf returns when the step
    // throws nothing.
    QCOMPARE(errorOf(step), error);
}

void FloatEnvironmentTest::errorLeavesItsConditionPending_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("condition");
    QTest::newRow("1 / 0") << Step([] { checkedDivide(1, 0); }) << FE_DIVBYZERO;
    QTest::newRow("sqrt(-1)") << Step([] { checkedSqrt(-1); }) << FE_INVALID;
    QTest::newRow("max * 2") << Step([] { checkedMultiply(kLargestExtended, 2); }) << FE_OVERFLOW;
}

// The C library's status holds the error's condition, and only that one of
// the three, until the environment is reset.
void FloatEnvironmentTest::errorLeavesItsConditionPending()
{
    QFETCH(Step, step);
    QFETCH(int, condition);
    // The step must actually throw, or the flag check below would test nothing.
    QVERIFY(!errorOf(step).isEmpty());
    // Masking to the three conditions and comparing for equality means the raised one is set and
    // the other two are not.
    QCOMPARE(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), condition);
    resetFloatEnvironment();
    // Only the reset clears the pending flag and loads the hardware control word again.
    QCOMPARE(std::fetestexcept(FE_ALL_EXCEPT), 0);
    QCOMPARE(controlWord(), kHardwareControlWord);
}

void FloatEnvironmentTest::guardRestoresTheControlWord()
{
    {
        // The guard takes the current word at construction and puts it back when the block ends.
        ControlWordGuard guard;
        setControlWord(0x027F); // 53-bit precision
        QCOMPARE(controlWord(), 0x027F);
    }
    QCOMPARE(controlWord(), kHardwareControlWord);
}

void FloatEnvironmentTest::conversionLeavesTheEnvironmentAlone()
{
    // Flags start clear, so any flag seen at the end came from the conversions.
    std::feclearexcept(FE_ALL_EXCEPT);
    // The texts include values beyond both ends of the range and a non-number; a conversion error
    // is swallowed because only the environment is under test.
    for (const char16_t *text : {u"0.1", u"13E26", u"1E-4940", u"1E4932", u"2E4932", u"abc"}) {
        try {
            textToFloat(text, u'.');
        } catch (const EConvertError &) {
        }
    }
    for (Extended value :
         {toExtended(0.1L), kLargestExtended, kSmallestSubnormalExtended, toExtended(1E-5L), toExtended(1E40L)})
        floatToText(value, u'.');
    // Neither the flags nor the control word may have changed.
    QCOMPARE(std::fetestexcept(FE_ALL_EXCEPT), 0);
    QCOMPARE(controlWord(), kHardwareControlWord);
}

void FloatEnvironmentTest::errorClasses()
{
    const EZeroDivide zeroDivide;
    const Exception &base = zeroDivide;
    // EZeroDivide is both an EMathError and an EExternal, but not an EConvertError.
    QVERIFY(dynamic_cast<const EMathError *>(&base));
    QVERIFY(dynamic_cast<const EExternal *>(&base));
    QVERIFY(!dynamic_cast<const EConvertError *>(&base));
    // className through a base reference still gives the dynamic class's name.
    QCOMPARE(QString(base.className()), QString("EZeroDivide"));
    QCOMPARE(QString(EUnderflow().className()), QString("EUnderflow"));
    QCOMPARE(qs(EUnderflow().message()), QString("Floating point underflow"));
    QCOMPARE(QString(EConvertError(u"x").className()), QString("EConvertError"));
    QCOMPARE(QString(Exception(u"x").className()), QString("Exception"));
}

QTEST_GUILESS_MAIN(FloatEnvironmentTest)
#include "tst_floatenvironment.moc"
