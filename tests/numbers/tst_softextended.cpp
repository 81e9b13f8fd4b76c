#include "../support/ExtendedTestSupport.h"
#include <rtl/FloatEnvironment.h>
#include <rtl/SoftExtended.h>

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace rtl;
using extended::kExponentBias;
using extended::kNonFiniteBiasedExponent;
using extended::Outcome;
using extended::Parts;

namespace {

enum class Operation { divide, squareRoot, multiply, add, toDouble, fromDouble };

// The bits of a result (a double's widened exactly) and its conditions, as one line.
template <typename T>
QString describe(const Outcome<T> &outcome)
{
    return bitsOf(outcome.value) + QStringLiteral(" [%1]").arg(outcome.conditions);
}

// Operands of every kind: anywhere in the range, near 1, among the subnormals
// and near the largest values; significands random, with many trailing zeros
// (exact results and ties), with only a few low bits or all ones (roots and
// sums at a hair from a tie).
class Operands {
public:
    explicit Operands(quint32 seed) : random_(seed) {}

    Parts next(int biasedExponent = -1)
    {
        Parts parts;
        parts.negative = random_.bounded(2) == 1;
        if (random_.bounded(40) == 0)
            return parts; // a zero
        if (biasedExponent < 0) {
            switch (random_.bounded(4)) {
            case 0:
                biasedExponent = random_.bounded(1, kNonFiniteBiasedExponent);
                break;
            case 1:
                biasedExponent = random_.bounded(kExponentBias - 70, kExponentBias + 70);
                break;
            case 2:
                biasedExponent = random_.bounded(0, 70);
                break;
            default:
                biasedExponent = random_.bounded(kNonFiniteBiasedExponent - 71, kNonFiniteBiasedExponent);
                break;
            }
        }
        parts.biasedExponent = biasedExponent;
        switch (random_.bounded(4)) {
        case 0:
            parts.significand = random_.generate64();
            break;
        case 1: { // trailing zeros
            const int zeros = random_.bounded(64);
            parts.significand = random_.generate64() >> zeros << zeros;
            break;
        }
        case 2:
            parts.significand = random_.generate64() & 0xF;
            break; // the top bit and a few low bits
        default:
            parts.significand = ~std::uint64_t{0} >> random_.bounded(3);
            break; // all ones
        }
        if (biasedExponent == 0)
            parts.significand >>= random_.bounded(1, 64);
        else
            parts.significand |= extended::kTopBit;
        return parts;
    }

    // A second operand within a few binades of the first, or anywhere.
    Parts near(const Parts &first)
    {
        if (random_.bounded(8) == 0)
            return next();
        // 63 to 66 apart, the smaller one falls about half a unit of the larger's last place.
        const int distance = random_.bounded(2) == 0 ? random_.bounded(-70, 71) : random_.bounded(63, 67);
        const int exponent = std::clamp(first.biasedExponent - distance, 0, kNonFiniteBiasedExponent - 1);
        return next(exponent);
    }

    // A value about the double range, rounding to doubles near its edges too.
    Parts aboutTheDoubleRange()
    {
        Parts parts = next(random_.bounded(kExponentBias - 1100, kExponentBias + 1030));
        if (random_.bounded(4) == 0)
            parts.significand = (parts.significand & ~std::uint64_t{0x7FF}) | 0x400; // a tie at 53 bits
        return parts;
    }

    double nextDouble()
    {
        std::uint64_t bits = random_.generate64();
        if ((bits >> 52 & 0x7FF) == 0x7FF)
            bits &= ~(std::uint64_t{1} << 62); // finite
        if (random_.bounded(8) == 0)
            bits &= 0x800F'FFFF'FFFF'FFFF; // subnormal
        return std::bit_cast<double>(bits);
    }

private:
    QRandomGenerator random_;
};

#if RTL_HAS_X87
// The same operation on the x87, with the reported conditions it set. The
// barriers keep the operation between the clearing and the reading of the status.
template <typename T, typename Run>
Outcome<T> onTheX87(Run run)
{
    asm volatile("fnclex" : : : "memory");
    volatile T result = run();
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=m"(status) : : "memory");
    return {result, static_cast<std::uint16_t>(status & x87::kReported)};
}
#endif

// Every boundary exponent crossed with every significand pattern, of both
// signs, and the zeros. The exponents: the subnormals' edge; 1 and the
// distances from it at which a sum's smaller operand falls about the larger
// one's last place; the double range's edges (half and whole of its smallest
// subnormal, its smallest normal, its largest binade and the first beyond);
// the largest binades, where results overflow. The patterns: all ones, a lone
// high bit, a lone low bit, a half-way tail below a double's 53 bits and a
// sticky bit past that tie; a subnormal has no top bit.
std::vector<Parts> boundaryParts()
{
    using namespace extended;
    std::vector<int> exponents{0, 1, 2};
    for (int offset : {-66, -65, -64, -63, -62, -1, 0, 1, 62, 63, 64})
        exponents.push_back(kExponentBias + offset);
    for (int doubleEdge : {-1075, -1074, -1023, -1022, 1023, 1024})
        exponents.push_back(kExponentBias + doubleEdge);
    for (int belowTheTop : {65, 64, 63, 1, 0})
        exponents.push_back(kNonFiniteBiasedExponent - 1 - belowTheTop);
    constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
    constexpr std::uint64_t kDoubleHalfWay = std::uint64_t{1} << 10;
    const std::uint64_t patterns[] = {kAllOnes, kTopBit, kTopBit | 1, kTopBit | kDoubleHalfWay,
                                      kTopBit | kDoubleHalfWay | 1};

    std::vector<Parts> operands{{false, 0, 0}, {true, 0, 0}};
    for (int biasedExponent : exponents) {
        for (std::uint64_t significand : patterns) {
            if (biasedExponent == 0)
                significand = significand == kTopBit ? kTopBit >> 1 : significand & ~kTopBit;
            for (bool negative : {false, true})
                operands.push_back({negative, biasedExponent, significand});
        }
    }
    return operands;
}

// Doubles at their own boundary exponents (subnormals, 1, the largest) with
// the same kinds of fractions: all ones, none, a lone low bit, a lone high bit.
std::vector<double> boundaryDoubles()
{
    constexpr int kFractionBits = 52;
    constexpr std::uint64_t kFractions[] = {(std::uint64_t{1} << kFractionBits) - 1, 0, 1,
                                            std::uint64_t{1} << (kFractionBits - 1)};
    std::vector<double> doubles;
    for (std::uint64_t biasedExponent : {0, 1, 2, 1022, 1023, 1024, 2045, 2046})
        for (std::uint64_t fraction : kFractions)
            for (std::uint64_t sign : {0, 1})
                doubles.push_back(std::bit_cast<double>(sign << 63 | biasedExponent << kFractionBits | fraction));
    return doubles;
}

// Folds each result's text into a 64-bit FNV-1a digest.
void fold(std::uint64_t &digest, const QString &text)
{
    for (QChar c : text) {
        digest ^= c.unicode();
        digest *= 0x100'0000'01B3;
    }
}

// One operation of the software arithmetic over a series of operands: every
// result folded into a digest and, on x86, compared with the x87's.
class Comparison {
public:
    explicit Comparison(Operation operation) : operation_(operation) {}

    // a and b for the binary operations, b alone for the square root, a for
    // the conversion to double and d for the one from double.
    void run(const Parts &a, const Parts &b, double d)
    {
        ++cases_;
        const QString soft = softwareResult(SoftExtended(a), SoftExtended(b), d);
        fold(digest_, soft);
#if RTL_HAS_X87
        const QString hardware = x87Result(a, b, d);
        if (hardware != soft && differences_++ == 0)
            firstDifference_ = bitsOf(a) + " , " + bitsOf(b) + " , " + QString::number(d, 'g', 17) + ": software " +
                               soft + ", x87 " + hardware;
#endif
    }

    // Passes when no result differed from the x87's and the digest is the x87's.
    void verify(std::uint64_t x87Digest) const
    {
#if RTL_HAS_X87
        qInfo("%d cases, %d differences from the x87", cases_, differences_);
#else
        qInfo("%d cases, digest %016llx, the x87's %016llx", cases_, static_cast<unsigned long long>(digest_),
              static_cast<unsigned long long>(x87Digest));
#endif
        QVERIFY2(differences_ == 0, qPrintable(firstDifference_));
        QCOMPARE(quint64{digest_}, x87Digest);
    }

private:
    QString softwareResult(SoftExtended x, SoftExtended y, double d) const
    {
        switch (operation_) {
        case Operation::divide:
            return describe(extended::divide(x, y));
        case Operation::squareRoot:
            return describe(extended::squareRoot(y));
        case Operation::multiply:
            return describe(extended::multiply(x, y));
        case Operation::add:
            return describe(extended::add(x, y));
        case Operation::toDouble:
            return describe(extended::toDouble(x));
        case Operation::fromDouble:
            return describe(Outcome<SoftExtended>{SoftExtended(d)});
        }
        return {};
    }

#if RTL_HAS_X87
    QString x87Result(const Parts &a, const Parts &b, double d) const
    {
        volatile long double p = extended::compose(a);
        volatile long double q = extended::compose(b);
        volatile double e = d;
        switch (operation_) {
        case Operation::divide:
            return describe(onTheX87<long double>([&] { return p / q; }));
        case Operation::squareRoot:
            return describe(onTheX87<long double>([&] {
                long double root = q;
                asm("fsqrt" : "+t"(root));
                return root;
            }));
        case Operation::multiply:
            return describe(onTheX87<long double>([&] { return p * q; }));
        case Operation::add:
            return describe(onTheX87<long double>([&] { return p + q; }));
        case Operation::toDouble:
            return describe(onTheX87<double>([&] { return static_cast<double>(p); }));
        case Operation::fromDouble:
            return describe(onTheX87<long double>([&] { return static_cast<long double>(e); }));
        }
        return {};
    }
#endif

    Operation operation_;
    int cases_ = 0;
    int differences_ = 0;
    QString firstDifference_;
    std::uint64_t digest_ = 0xCBF2'9CE4'8422'2325;
};

// The random operands: each first operand with a second one near it.
void compareRandomOperands(Comparison &comparison, Operation operation)
{
    constexpr int kCases = 20000;
    Operands operands(static_cast<quint32>(operation) + 17);
    for (int i = 0; i < kCases; ++i) {
        const Parts a = operation == Operation::toDouble ? operands.aboutTheDoubleRange() : operands.next();
        Parts b = operands.near(a);
        if (operation == Operation::squareRoot && i % 8 != 0)
            b.negative = false;
        comparison.run(a, b, operands.nextDouble());
    }
}

// Every pair of boundary operands for the binary operations, each operand
// alone for the others.
void compareBoundaryOperands(Comparison &comparison, Operation operation)
{
    const std::vector<Parts> operands = boundaryParts();
    switch (operation) {
    case Operation::divide:
    case Operation::multiply:
    case Operation::add:
        for (const Parts &a : operands)
            for (const Parts &b : operands)
                comparison.run(a, b, 0);
        break;
    case Operation::squareRoot:
    case Operation::toDouble:
        for (const Parts &a : operands)
            comparison.run(a, a, 0);
        break;
    case Operation::fromDouble:
        for (double d : boundaryDoubles())
            comparison.run({}, {}, d);
        break;
    }
}

enum class OperandSet { random, boundaries };

} // namespace

Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(OperandSet)

class SoftExtendedTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { resetFloatEnvironment(); }

    void resultsAreTheX87s_data();
    void resultsAreTheX87s();
};

// The digests are the x87's: off x86 the software's results must fold into the same.
void SoftExtendedTest::resultsAreTheX87s_data()
{
    QTest::addColumn<OperandSet>("operands");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<quint64>("x87Digest");
    const auto row = [](const char *tag, OperandSet operands, Operation operation, quint64 x87Digest) {
        QTest::newRow(tag) << operands << operation << x87Digest;
    };
    row("random: divide", OperandSet::random, Operation::divide, 0xB4F4C2A3D23CE1FF);
    row("random: square root", OperandSet::random, Operation::squareRoot, 0x596C483CC23CCE19);
    row("random: multiply", OperandSet::random, Operation::multiply, 0x6B445448D1FBECC5);
    row("random: add", OperandSet::random, Operation::add, 0xFFEAC693FFB9BB86);
    row("random: to double", OperandSet::random, Operation::toDouble, 0x62F035E75F183271);
    row("random: from double", OperandSet::random, Operation::fromDouble, 0xC105DE1127DA94A2);
    row("boundaries: divide", OperandSet::boundaries, Operation::divide, 0x7D96CFF322D6A6DD);
    row("boundaries: square root", OperandSet::boundaries, Operation::squareRoot, 0x47DE8B1ECCA9E898);
    row("boundaries: multiply", OperandSet::boundaries, Operation::multiply, 0xAEA569C6BA872859);
    row("boundaries: add", OperandSet::boundaries, Operation::add, 0xE39D2F775B5E2925);
    row("boundaries: to double", OperandSet::boundaries, Operation::toDouble, 0x82FD777CF60AD489);
    row("boundaries: from double", OperandSet::boundaries, Operation::fromDouble, 0x289AE88574CCBF6B);
}

void SoftExtendedTest::resultsAreTheX87s()
{
    QFETCH(OperandSet, operands);
    QFETCH(Operation, operation);
    QFETCH(quint64, x87Digest);
    Comparison comparison(operation);
    if (operands == OperandSet::random)
        compareRandomOperands(comparison, operation);
    else
        compareBoundaryOperands(comparison, operation);
    comparison.verify(x87Digest);
}

QTEST_GUILESS_MAIN(SoftExtendedTest)
#include "tst_softextended.moc"
