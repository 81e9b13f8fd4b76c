/*
 * Tests the large-integer type: parsing decimal digits, the table of powers of five,
 * multiplication, shifts and bit lengths, subtraction with borrows, and division that returns a
 * quotient below 2^64 and leaves the remainder in the dividend. Expected values are built by other
 * BigInt routes, such as powers of two made by shifting 1 and powers of ten made as 5^n shifted by
 * n, so each check compares two ways of reaching one number. subtract, shiftLeft and multiplySmall
 * change the object they are called on. The tests chain on the results of subtract and shiftLeft.
 */
#include <rtl/BigInt.h>

#include <QRandomGenerator>
#include <QTest>

using rtl::BigInt;

// Lets BigInt be the type of a data column.
Q_DECLARE_METATYPE(BigInt)

namespace {

BigInt powerOfTwo(unsigned exponent) { return BigInt(1).shiftLeft(exponent); }

// 10^n = 5^n × 2^n, that is, 5^n shifted left by n bits.
BigInt powerOfTen(unsigned exponent) { return BigInt::powerOfFive(exponent).shiftLeft(exponent); }

// 2^bits - 1.
BigInt allOnes(unsigned bits) { return powerOfTwo(bits).subtract(BigInt(1)); }

} // namespace

class BigIntTest : public QObject {
    Q_OBJECT

private slots:
    void fromDecimal_data();
    void fromDecimal();
    void everyPowerOfFive();
    void productsOfPowers();
    void shiftsAndLengths();
    void subtractionBorrows();
    void divisionLeavesAQuotientAndARemainder_data();
    void divisionLeavesAQuotientAndARemainder();
    void randomDivisions();
};

void BigIntTest::fromDecimal_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<BigInt>("expected");
    // An empty digit string parses as zero, the same as "0".
    QTest::newRow("empty") << "" << BigInt();
    QTest::newRow("0") << "0" << BigInt();
    QTest::newRow("leading zeros") << "000000000000123" << BigInt(123);
    QTest::newRow("nine digits") << "999999999" << BigInt(999'999'999);
    // Ten digits first cross 2^32.
    QTest::newRow("ten digits") << "4294967296" << powerOfTwo(32);
    QTest::newRow("2^64") << "18446744073709551616" << powerOfTwo(64);
    QTest::newRow("2^64 - 1") << "18446744073709551615" << allOnes(64);
    QTest::newRow("10^40") << "1" + QString(40, '0') << powerOfTen(40);
    QTest::newRow("10^1000") << "1" + QString(1000, '0') << powerOfTen(1000);
}

void BigIntTest::fromDecimal()
{
    QFETCH(QString, digits);
    QFETCH(BigInt, expected);
    QVERIFY(BigInt::fromDecimal(digits.toStdString()) == expected);
}

// The table of 5^(64 j) and the steps between its entries, against one
// multiplication by 5 after the other.
void BigIntTest::everyPowerOfFive()
{
    BigInt expected(1);
    // The loop runs up to kMaxPowerOfFive inclusive, so every index the table serves is compared.
    for (unsigned k = 0; k <= BigInt::kMaxPowerOfFive; ++k) {
        if (!(BigInt::powerOfFive(k) == expected))
            QFAIL(qPrintable(QString("5^%1").arg(k)));
        expected.multiplySmall(5);
    }
}

void BigIntTest::productsOfPowers()
{
    for (unsigned a : {0u, 1u, 13u, 64u, 500u, 4951u})
        for (unsigned b : {0u, 1u, 27u, 63u, 4933u})
            QVERIFY(BigInt::powerOfFive(a) * BigInt::powerOfFive(b) == BigInt::powerOfFive(a + b));
    // Zero times a large number stays zero.
    QVERIFY(BigInt() * powerOfTen(50) == BigInt());
    // (2^96 - 1)^2 - 1 = 2^192 - 2^97: carries through every limb.
    BigInt square = allOnes(96) * allOnes(96);
    QVERIFY(square.subtract(BigInt(1)) == powerOfTwo(192).subtract(powerOfTwo(97)));
}

void BigIntTest::shiftsAndLengths()
{
    QCOMPARE(BigInt().bitLength(), 0);
    // Shifting zero leaves it zero, with a bit length of 0.
    QCOMPARE(BigInt().shiftLeft(100).bitLength(), 0);
    // 2^bits has a bit length of bits+1, including at the 32- and 64-bit boundaries.
    for (unsigned bits : {0u, 1u, 31u, 32u, 33u, 63u, 64u, 65u, 1000u, 16445u})
        QCOMPARE(powerOfTwo(bits).bitLength(), int(bits) + 1);
    // (2^64-1) shifted left by 36 is 2^100 - 2^36, that is, ones in bits 36 to 99.
    QVERIFY(BigInt(0xFFFF'FFFF'FFFF'FFFF).shiftLeft(36) == allOnes(100).subtract(allOnes(36)));
    QVERIFY(BigInt(3).shiftLeft(31) > BigInt(3).shiftLeft(30));
    // 2 shifted by 63 no longer fits in 64 bits, and the BigInt holds it as 2^64.
    QVERIFY(BigInt(2).shiftLeft(63) == powerOfTwo(64));
}

void BigIntTest::subtractionBorrows()
{
    // A borrow that runs through every limb.
    BigInt value = powerOfTwo(320);
    value.subtract(BigInt(1));
    QVERIFY(value == allOnes(320));
    QCOMPARE(value.bitLength(), 320);
    value.subtract(allOnes(320));
    QVERIFY(value.isZero());
    BigInt tripled = BigInt::powerOfFive(300);
    tripled.multiplySmall(3);
    // 3 × 5^300 - 5^300 = 2 × 5^300, which is 5^300 shifted left by one bit.
    QVERIFY(tripled.subtract(BigInt::powerOfFive(300)) == BigInt::powerOfFive(300).shiftLeft(1));
}

void BigIntTest::divisionLeavesAQuotientAndARemainder_data()
{
    QTest::addColumn<BigInt>("divisor");
    // The quotient is a plain 64-bit integer because divideSmallQuotient returns one that fits in
    // 64 bits.
    QTest::addColumn<quint64>("quotient");
    QTest::addColumn<BigInt>("remainder");
    QTest::newRow("one-limb divisor") << BigInt(7) << quint64{123456789} << BigInt(6);
    // The dividend is (2^64-1)² + 2^64 - 2, which gives the largest quotient together with the
    // largest remainder this divisor allows.
    QTest::newRow("64-bit divisor, largest quotient") << allOnes(64) << ~quint64{0} << allOnes(64).subtract(BigInt(1));
    // 2^163 + 2^100 - 1: leading 64 bits 2^63 and a tail of ones, so the
    // estimate from the leading bits alone is the most too high.
    const BigInt worstDivisor = BigInt((quint64{1} << 63) + 1).shiftLeft(100).subtract(BigInt(1));
    BigInt largestRemainder = worstDivisor;
    // divisor - 1, the largest remainder possible.
    largestRemainder.subtract(BigInt(1));
    // Each quotient is tried with the largest remainder and with none.
    for (quint64 quotient : {quint64{3}, quint64{1} << 63, quint64{3} << 62, ~quint64{0}}) {
        QTest::addRow("tail of ones, quotient %llx", static_cast<unsigned long long>(quotient))
            << worstDivisor << quotient << largestRemainder;
        QTest::addRow("tail of ones, quotient %llx, no remainder", static_cast<unsigned long long>(quotient))
            << worstDivisor << quotient << BigInt();
    }
    // The dividend is 10^19 × 5^4000 + 5^3000.
    QTest::newRow("powers of five") << BigInt::powerOfFive(4000) << quint64{10'000'000'000'000'000'000u}
                                    << BigInt::powerOfFive(3000);
}

// dividend = quotient × divisor + remainder, built as (quotient + 1) × divisor
// - (divisor - remainder), divides back into its parts.
void BigIntTest::divisionLeavesAQuotientAndARemainder()
{
    QFETCH(BigInt, divisor);
    QFETCH(quint64, quotient);
    QFETCH(BigInt, remainder);
    QVERIFY(remainder < divisor);
    // quotient + 1 would wrap to 0 at 2^64-1, so that case builds 2^64 as a BigInt.
    const BigInt quotientPlusOne = quotient == ~quint64{0} ? powerOfTwo(64) : BigInt(quotient + 1);
    BigInt dividend = quotientPlusOne * divisor;
    BigInt gap = divisor;
    // gap becomes divisor - remainder, which is nonzero because remainder < divisor. Taking it
    // from (quotient+1)×divisor leaves quotient×divisor + remainder using only subtraction.
    dividend.subtract(gap.subtract(remainder));
    // The quotient is returned and the remainder is left in dividend.
    QCOMPARE(dividend.divideSmallQuotient(divisor), quotient);
    QVERIFY(dividend == remainder);
}

void BigIntTest::randomDivisions()
{
    // The fixed seed makes the 2000 cases the same on every run.
    QRandomGenerator random(5);
    for (int i = 0; i < 2000; ++i) {
        // A divisor of 1 to 40 limbs with a random head, a quotient below 2^64.
        BigInt divisor(random.generate64() | 1);
        divisor.shiftLeft(static_cast<unsigned>(random.bounded(1200)));
        divisor = divisor * BigInt(random.generate64() | 1);
        // A right shift of 0 to 63 bits spreads the quotients over every size, including 0.
        const quint64 quotient = random.generate64() >> random.bounded(64);
        BigInt dividend = BigInt(quotient) * divisor;
        // Keeps a copy, because dividing overwrites dividend with the remainder.
        const BigInt product = dividend;
        QCOMPARE(dividend.divideSmallQuotient(divisor), quotient);
        QVERIFY(dividend.isZero());
        // One less: the quotient drops by one and the remainder is the divisor less one.
        if (quotient == 0)
            continue;
        BigInt oneLess = product;
        oneLess.subtract(BigInt(1));
        // product - 1 = (quotient-1)×divisor + (divisor-1).
        QCOMPARE(oneLess.divideSmallQuotient(divisor), quotient - 1);
        BigInt divisorLessOne = divisor;
        QVERIFY(oneLess == divisorLessOne.subtract(BigInt(1)));
    }
}

QTEST_GUILESS_MAIN(BigIntTest)
#include "tst_bigint.moc"
