/*
 * Checks rtl::PortableUInt128, a 128-bit unsigned integer held as a high and a low 64-bit limb.
 * randomOperand draws operands of every bit width, including long runs of ones, and hex prints
 * them in failure messages. The operands are checked against the division identity and against
 * fixed edge cases for shifts, products, wrap-around and ordering. Where the compiler has unsigned
 * __int128, every operator is also compared with it.
 */
#include <rtl/UInt128.h>

#include <QRandomGenerator>
#include <QTest>

using rtl::PortableUInt128;

namespace {

// Operands of every width, with runs of ones and zeros that carries and
// borrows run through.
PortableUInt128 randomOperand(QRandomGenerator &random)
{
    // bits runs from 0 to 128. The values 0 and 128 take their own branches, so the shift keeps
    // the top bits and its amount stays between 1 and 127.
    const int bits = random.bounded(129);
    PortableUInt128 value(random.generate64(), random.generate64());
    // In one case of four the operand is all ones above a run of 0 to 63 low zero bits, so carries
    // and borrows run far.
    if (random.bounded(4) == 0)
        value = PortableUInt128(~std::uint64_t{0}, ~std::uint64_t{0} << random.bounded(64));
    return bits == 128 ? value : (bits == 0 ? PortableUInt128() : value >> (128 - bits));
}

QString hex(PortableUInt128 value)
{
    // 32 hex digits, high limb first, each limb padded to 16 digits.
    return QStringLiteral("%1%2")
        .arg(value.high(), 16, 16, QLatin1Char('0'))
        .arg(value.low(), 16, 16, QLatin1Char('0'));
}

} // namespace

class UInt128Test : public QObject {
    Q_OBJECT

private slots:
    void divisionIdentity();
    void shiftsAndProducts();
    void agreesWithTheCompilersType();
};

// dividend = quotient × divisor + remainder, remainder < divisor, for the
// one-limb shortcut and the long division, up to a divisor above 2^127.
void UInt128Test::divisionIdentity()
{
    QRandomGenerator random(128);
    for (int i = 0; i < 20000; ++i) {
        const PortableUInt128 dividend = randomOperand(random);
        PortableUInt128 divisor = randomOperand(random);
        // A zero divisor becomes 1, so the identity is only checked for defined divisions.
        if (divisor == 0)
            divisor = 1;
        const PortableUInt128 quotient = dividend / divisor;
        const PortableUInt128 remainder = dividend % divisor;
        QVERIFY2(remainder < divisor && quotient * divisor + remainder == dividend,
                 qPrintable(hex(dividend) + " / " + hex(divisor)));
    }
    // top is 2^127. (2^128 − 1) / (2^127 + 1) is 1 with remainder 2^128 − 1 − 2^127 − 1 = 2^127 −
    // 2, which is top − 2.
    const PortableUInt128 top(std::uint64_t{1} << 63, 0);
    QVERIFY(PortableUInt128(~std::uint64_t{0}, ~std::uint64_t{0}) / (top + 1) == 1);
    QVERIFY(PortableUInt128(~std::uint64_t{0}, ~std::uint64_t{0}) % (top + 1) == top - 2);
}

void UInt128Test::shiftsAndProducts()
{
    const PortableUInt128 one = 1;
    for (int bits = 0; bits < 128; ++bits) {
        QVERIFY(((one << bits) >> bits) == one);
        QCOMPARE(rtl::bitWidth(static_cast<rtl::UInt128>(rtl::UInt128{1} << bits)), bits + 1);
    }
    // (2^64 - 1)^2 = 2^128 - 2^65 + 1
    const PortableUInt128 largest64 = ~std::uint64_t{0};
    // The product's high limb is 2^64 − 2 and its low limb is 1.
    QVERIFY(largest64 * largest64 == PortableUInt128(~std::uint64_t{0} - 1, 1));
    // Subtraction wraps: 0 − 1 is all ones.
    QVERIFY(PortableUInt128(0, 0) - 1 == PortableUInt128(~std::uint64_t{0}, ~std::uint64_t{0}));
    // The high limb decides the order before the low limb.
    QVERIFY(PortableUInt128(1, 0) > PortableUInt128(0, ~std::uint64_t{0}));
}

// Where the compiler has its own 128-bit type, every operation gives its results.
void UInt128Test::agreesWithTheCompilersType()
{
#ifdef __SIZEOF_INT128__
    __extension__ using Native = unsigned __int128;
    // Builds the compiler's value from the two limbs, so results are compared as whole 128-bit
    // numbers.
    const auto native = [](PortableUInt128 value) { return (Native{value.high()} << 64) | value.low(); };
    QRandomGenerator random(64);
    for (int i = 0; i < 20000; ++i) {
        const PortableUInt128 a = randomOperand(random);
        const PortableUInt128 b = randomOperand(random);
        const int shift = random.bounded(128);
        const QString operands = hex(a) + ", " + hex(b);
        QVERIFY2(native(a + b) == native(a) + native(b), qPrintable(operands));
        QVERIFY2(native(a - b) == native(a) - native(b), qPrintable(operands));
        QVERIFY2(native(a * b) == native(a) * native(b), qPrintable(operands));
        QVERIFY2(native(a << shift) == native(a) << shift, qPrintable(operands));
        QVERIFY2(native(a >> shift) == native(a) >> shift, qPrintable(operands));
        // The three-way comparison must agree as well as the arithmetic.
        QVERIFY2((a <=> b) == (native(a) <=> native(b)), qPrintable(operands));
        // Division and remainder are only compared for a nonzero divisor.
        if (b != 0) {
            QVERIFY2(native(a / b) == native(a) / native(b), qPrintable(operands));
            QVERIFY2(native(a % b) == native(a) % native(b), qPrintable(operands));
        }
    }
#else
    QSKIP("no 128-bit type of the compiler's here: the identities above check the class alone");
#endif
}

QTEST_GUILESS_MAIN(UInt128Test)
#include "tst_uint128.moc"
