#include <rtl/BigInt.h>
#include <rtl/DecimalScaling.h>

#include <QRandomGenerator>
#include <QTest>

#include <string>

using namespace rtl;

namespace {

BigInt powerOfTen(int exponent)
{
    return BigInt::powerOfFive(static_cast<unsigned>(exponent)).shiftLeft(static_cast<unsigned>(exponent));
}

BigInt powerOfTwo(int exponent) { return BigInt(1).shiftLeft(static_cast<unsigned>(exponent)); }

// By way of its decimal digits.
BigInt toBigInt(UInt128 value)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<std::uint64_t>(value % 10)));
        value = value / 10;
    } while (value != 0);
    return BigInt::fromDecimal(digits);
}

} // namespace

class DecimalScalingTest : public QObject {
    Q_OBJECT

private slots:
    void log10ForEveryBinaryExponent();
    void smallScalingFitsAndAgrees();
};

// floor(n × log10(2)) is the d with 10^d <= 2^n < 10^(d + 1): checked exactly
// for every n that the format's exponents can give.
void DecimalScalingTest::log10ForEveryBinaryExponent()
{
    for (int n = kMinLog2; n <= kMaxLog2; ++n) {
        const int d = floorLog10OfPowerOfTwo(n);
        bool holds;
        if (n >= 0)
            holds = powerOfTen(d) <= powerOfTwo(n) && powerOfTwo(n) < powerOfTen(d + 1);
        else // 10^d <= 2^n < 10^(d+1)  <=>  10^(-d-1) < 2^-n <= 10^-d
            holds = powerOfTen(-d - 1) < powerOfTwo(-n) && powerOfTwo(-n) <= powerOfTen(-d);
        if (!holds)
            QFAIL(qPrintable(QString("n = %1, d = %2").arg(n).arg(d)));
    }
}

// For every power up to 27 and the largest values, the 128-bit scaling holds
// its promise about sizes and gives the same ratio as the general one.
void DecimalScalingTest::smallScalingFitsAndAgrees()
{
    QRandomGenerator random(27);
    for (int power = -kMaxSmallPowerOfTen; power <= kMaxSmallPowerOfTen; ++power) {
        for (std::uint64_t value : {std::uint64_t{1}, std::uint64_t{9'999'999'999'999'999'999u}, ~std::uint64_t{0},
                                    std::uint64_t{random.generate64()}}) {
            const int binaryExponent = random.bounded(kMinLog2, kMaxLog2);
            const ScaledValue<UInt128> small = scaleByPowerOfTen(value, binaryExponent, power);
            if (small.denominator == 1)
                QVERIFY(bitWidth(small.numerator) <= 127);
            else
                QVERIFY(highHalf(small.numerator) == 0 && bitWidth(small.denominator) <= 63);
            const ScaledValue<BigInt> general = scaleByPowerOfTen(BigInt(value), binaryExponent, power);
            QCOMPARE(small.binaryExponent, general.binaryExponent);
            QVERIFY(toBigInt(small.numerator) * general.denominator == general.numerator * toBigInt(small.denominator));
        }
    }
}

QTEST_GUILESS_MAIN(DecimalScalingTest)
#include "tst_decimalscaling.moc"
