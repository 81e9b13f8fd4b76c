#include "../support/ExtendedTestSupport.h"
#include <rtl/FloatEnvironment.h>
#include <rtl/SoftExtended.h>

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

using namespace rtl;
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
            case 0: biasedExponent = random_.bounded(1, 0x7FFF); break;
            case 1: biasedExponent = random_.bounded(16383 - 70, 16383 + 70); break;
            case 2: biasedExponent = random_.bounded(0, 70); break;
            default: biasedExponent = random_.bounded(0x7FFE - 70, 0x7FFF); break;
            }
        }
        parts.biasedExponent = biasedExponent;
        switch (random_.bounded(4)) {
        case 0: parts.significand = random_.generate64(); break;
        case 1: { // trailing zeros
            const int zeros = random_.bounded(64);
            parts.significand = random_.generate64() >> zeros << zeros;
            break;
        }
        case 2: parts.significand = random_.generate64() & 0xF; break; // the top bit and a few low bits
        default: parts.significand = ~std::uint64_t{0} >> random_.bounded(3); break; // all ones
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
        const int exponent = std::clamp(first.biasedExponent - distance, 0, 0x7FFE);
        return next(exponent);
    }

    // A value about the double range, rounding to doubles near its edges too.
    Parts aboutTheDoubleRange()
    {
        Parts parts = next(random_.bounded(16383 - 1100, 16383 + 1030));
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

// Folds each result's text into a 64-bit FNV-1a digest.
void fold(std::uint64_t &digest, const QString &text)
{
    for (QChar c : text) {
        digest ^= c.unicode();
        digest *= 0x100'0000'01B3;
    }
}

constexpr int kCasesPerOperation = 20000;

} // namespace

Q_DECLARE_METATYPE(Operation)

class ExtendedTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { resetFloatEnvironment(); }

    void randomOperations_data();
    void randomOperations();
};

void ExtendedTest::randomOperations_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<quint64>("x87Digest");
    QTest::newRow("divide") << Operation::divide << quint64{0xB4F4C2A3D23CE1FF};
    QTest::newRow("square root") << Operation::squareRoot << quint64{0x596C483CC23CCE19};
    QTest::newRow("multiply") << Operation::multiply << quint64{0x6B445448D1FBECC5};
    QTest::newRow("add") << Operation::add << quint64{0xFFEAC693FFB9BB86};
    QTest::newRow("to double") << Operation::toDouble << quint64{0x62F035E75F183271};
    QTest::newRow("from double") << Operation::fromDouble << quint64{0xC105DE1127DA94A2};
}

// On x86 every result of the software arithmetic is compared with the x87's;
// elsewhere the digest of all results with the one that the x87 gives.
void ExtendedTest::randomOperations()
{
    QFETCH(Operation, operation);
    QFETCH(quint64, x87Digest);
    Operands operands(static_cast<quint32>(operation) + 17);
    std::uint64_t digest = 0xCBF2'9CE4'8422'2325;
    int differences = 0;
    QString firstDifference;
    for (int i = 0; i < kCasesPerOperation; ++i) {
        const Parts a = operation == Operation::toDouble ? operands.aboutTheDoubleRange() : operands.next();
        Parts b = operands.near(a);
        if (operation == Operation::squareRoot && i % 8 != 0)
            b.negative = false;
        const double d = operands.nextDouble();
        const SoftExtended x(a);
        const SoftExtended y(b);
        QString soft;
        switch (operation) {
        case Operation::divide: soft = describe(extended::divide(x, y)); break;
        case Operation::squareRoot: soft = describe(extended::squareRoot(y)); break;
        case Operation::multiply: soft = describe(extended::multiply(x, y)); break;
        case Operation::add: soft = describe(extended::add(x, y)); break;
        case Operation::toDouble: soft = describe(extended::toDouble(x)); break;
        case Operation::fromDouble: soft = describe(Outcome<SoftExtended>{SoftExtended(d)}); break;
        }
        fold(digest, soft);
#if RTL_HAS_X87
        volatile long double p = extended::compose(a);
        volatile long double q = extended::compose(b);
        volatile double e = d;
        QString hardware;
        switch (operation) {
        case Operation::divide: hardware = describe(onTheX87<long double>([&] { return p / q; })); break;
        case Operation::squareRoot:
            hardware = describe(onTheX87<long double>([&] {
                long double root = q;
                asm("fsqrt" : "+t"(root));
                return root;
            }));
            break;
        case Operation::multiply: hardware = describe(onTheX87<long double>([&] { return p * q; })); break;
        case Operation::add: hardware = describe(onTheX87<long double>([&] { return p + q; })); break;
        case Operation::toDouble: hardware = describe(onTheX87<double>([&] { return static_cast<double>(p); })); break;
        case Operation::fromDouble:
            hardware = describe(onTheX87<long double>([&] { return static_cast<long double>(e); }));
            break;
        }
        if (hardware != soft && differences++ == 0)
            firstDifference = bitsOf(a) + " , " + bitsOf(b) + " , " + QString::number(d, 'g', 17) + ": software " +
                              soft + ", x87 " + hardware;
#endif
    }
#if RTL_HAS_X87
    qInfo("%d cases, %d differences from the x87", kCasesPerOperation, differences);
#else
    qInfo("%d cases, digest %016llx, the x87's %016llx", kCasesPerOperation, static_cast<unsigned long long>(digest),
          static_cast<unsigned long long>(x87Digest));
#endif
    QVERIFY2(differences == 0, qPrintable(firstDifference));
    QCOMPARE(quint64{digest}, x87Digest);
}

QTEST_GUILESS_MAIN(ExtendedTest)
#include "tst_extended.moc"
