// Times the conversions beside glibc's strtold and snprintf("%.18Lg"),
// interleaved in one process, and prints the ratios; looks for the slowest
// value and the slowest text of up to 40 characters; and shows that the cost
// of long texts grows linearly with their length.
#include <rtl/Exceptions.h>
#include <rtl/Extended.h>
#include <rtl/FloatToText.h>
#include <rtl/TextToFloat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Measured on the steady clock, so a change of the system time during a run cannot distort a
// duration.
double microsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Keeps the optimiser from dropping a result.
volatile std::size_t sink;

// The bits of a result that go to the sink: the significand on x86.
std::size_t keptBits(long double value)
{
    std::uint64_t bits;
    // The first eight bytes are copied, not converted, so results that differ only in their low
    // bits still reach the sink differently.
    std::memcpy(&bits, &value, sizeof bits);
    return static_cast<std::size_t>(bits);
}
#if !RTL_HAS_X87
// Without x87 the result is the software type, whose significand is read from its parts.
std::size_t keptBits(rtl::SoftExtended value) { return static_cast<std::size_t>(value.parts().significand); }
#endif

// The C library's long double of an extended value: the value itself on x86,
// exact where long double is binary128.
long double toLongDouble(rtl::Extended value)
{
#if RTL_HAS_X87
    // On x87 builds Extended is long double itself, so no conversion is needed.
    return value;
#else
    using namespace rtl::extended;
    const Parts parts = decompose(value);
    // A biased exponent of zero marks a subnormal, which takes the minimum exponent instead of its
    // biased field less the bias. Subtracting kSignificandBits - 1 treats the significand as an
    // integer, so ldexp puts its top bit at the value's own exponent.
    const int exponent =
        (parts.biasedExponent == 0 ? kMinExponent : parts.biasedExponent - kExponentBias) - (kSignificandBits - 1);
    const long double magnitude = std::ldexp(static_cast<long double>(parts.significand), exponent);
    return parts.negative ? -magnitude : magnitude;
#endif
}

// The smallest normal has biased exponent 1 and only the top significand bit set; the largest
// finite value sits one exponent below the non-finite ones with every significand bit set.
const rtl::Extended kSmallestNormal = rtl::extended::compose({false, 1, rtl::extended::kTopBit});
const rtl::Extended kLargest =
    rtl::extended::compose({false, rtl::extended::kNonFiniteBiasedExponent - 1, ~std::uint64_t{0}});

// Invalid texts, such as the random ones and "digits then a letter", become 0 instead of throwing,
// so a failed conversion is timed like any other and never stops the run.
rtl::Extended convertOrZero(const std::u16string &text)
{
    try {
        return rtl::textToFloat(text, u'.');
    } catch (const rtl::EConvertError &) {
        return 0;
    }
}

// Each text is kept twice at the same index: as UTF-16 for our conversion and as bytes for
// strtold. Widening each byte to char16_t keeps ASCII unchanged.
struct Texts {
    std::vector<std::u16string> wide;
    std::vector<std::string> narrow;

    void add(const std::string &text)
    {
        narrow.push_back(text);
        wide.emplace_back(text.begin(), text.end());
    }
};

// Nanoseconds per conversion over a whole set, ours and the C library's timed
// in turns so that both see the same machine state; the best of several turns.
struct Pair {
    // Starting this high lets the first turn always set the best.
    double ours = 1e300;
    double libc = 1e300;
};

Pair timeInTurns(std::size_t count, const std::function<void()> &ours, const std::function<void()> &libc)
{
    Pair best;
    // Each of the 15 turns times our conversion and then the C library's, so a slow spell of the
    // machine hits both, and only the minimum counts.
    for (int turn = 0; turn < 15; ++turn) {
        auto start = Clock::now();
        ours();
        // Microseconds become nanoseconds per conversion: 16 texts repeated 2000 times are 32000
        // conversions, so 3200 us gives 100 ns each.
        best.ours = std::min(best.ours, microsSince(start) * 1000 / static_cast<double>(count));
        start = Clock::now();
        libc();
        best.libc = std::min(best.libc, microsSince(start) * 1000 / static_cast<double>(count));
    }
    return best;
}

Pair timeTexts(const Texts &texts, int repeat)
{
    return timeInTurns(
        texts.wide.size() * static_cast<std::size_t>(repeat),
        [&] {
            for (int r = 0; r < repeat; ++r)
                for (const std::u16string &text : texts.wide)
                    sink = keptBits(convertOrZero(text));
        },
        [&] {
            for (int r = 0; r < repeat; ++r)
                for (const std::string &text : texts.narrow)
                    sink = keptBits(std::strtold(text.c_str(), nullptr));
        });
}

Pair timeValues(const std::vector<rtl::Extended> &values, int repeat)
{
    // The values are turned into long double before the timing starts, so the C library's turn
    // times snprintf alone.
    std::vector<long double> libcValues;
    for (rtl::Extended value : values)
        libcValues.push_back(toLongDouble(value));
    return timeInTurns(
        values.size() * static_cast<std::size_t>(repeat),
        [&] {
            for (int r = 0; r < repeat; ++r)
                for (rtl::Extended value : values)
                    sink = rtl::floatToText(value, u'.').size();
        },
        [&] {
            // The sink takes snprintf's returned length, and ours takes the text's length, so both
            // results count.
            char buffer[64];
            for (int r = 0; r < repeat; ++r)
                for (long double value : libcValues)
                    sink = static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.18Lg", value));
        });
}

void printPair(const char *name, const Pair &pair)
{
    // A ratio above 1 means our conversion took longer than the C library's.
    std::printf("%-34s %12.1f %12.1f %8.2f\n", name, pair.ours, pair.libc, pair.ours / pair.libc);
}

rtl::Extended randomValue(std::mt19937_64 &random, int minExponent, int maxExponent)
{
    rtl::extended::Parts parts;
    parts.biasedExponent = std::uniform_int_distribution<int>(minExponent, maxExponent)(random);
    // Setting bit 63 always gives the explicit integer bit, so every value made here is normal.
    parts.significand = random() | (std::uint64_t{1} << 63);
    return rtl::extended::compose(parts);
}

std::string randomText(std::mt19937_64 &random, int maxDigits, int minExponent, int maxExponent)
{
    const int digitCount = std::uniform_int_distribution<int>(1, maxDigits)(random);
    std::string text;
    for (int d = 0; d < digitCount; ++d)
        text.push_back(static_cast<char>('0' + random() % 10));
    // The point goes into any of the size + 1 gaps, before the first digit and after the last
    // included: the digits "4071" with gap 0 give ".4071" and then, for instance, "E-12".
    text.insert(random() % (text.size() + 1), 1, '.');
    return text + "E" + std::to_string(std::uniform_int_distribution<int>(minExponent, maxExponent)(random));
}

// The best of a few single runs, in microseconds.
double timeOnce(const std::function<void()> &run)
{
    double best = 1e300;
    // Each single run is timed five times and only the fastest is kept, dropping one-off delays.
    for (int turn = 0; turn < 5; ++turn) {
        const auto start = Clock::now();
        run();
        best = std::min(best, microsSince(start));
    }
    return best;
}

void ratios()
{
    Texts realisticTexts;
    // Plain and short inputs, with a sign, surrounding blanks and exponent forms among them.
    for (const char *text : {"250", "50", "40", "25.5", "0.5", "160", "1000", "-250", " 250 ", "0.833333333",
                             "0.16666666667", "228.005664717947", "1.5E3", "1E-5", "99.999999967", "300"})
        realisticTexts.add(text);

    std::vector<rtl::Extended> realisticResults;
    // These values are read through our own textToFloat, so the output test converts exactly what
    // our parser produces.
    for (const char16_t *text : {u"228.005664717946880", u"266.506350860507", u"149.593926048601", u"583.33333317",
                                 u"99.999999967", u"0.499999999835", u"16.666666667", u"109.836165692223",
                                 u"-228.005664717947", u"1234.5", u"0.001234", u"250"})
        realisticResults.push_back(rtl::textToFloat(text, u'.'));

    // A fixed seed makes the same sets on every run, so ratios can be compared between runs.
    std::mt19937_64 random(4932);
    Texts wholeRangeTexts;
    for (int i = 0; i < 2000; ++i)
        wholeRangeTexts.add(randomText(random, 20, -4950, 4931));
    std::vector<rtl::Extended> wholeRangeValues;
    for (int i = 0; i < 2000; ++i)
        wholeRangeValues.push_back(randomValue(random, 1, 0x7FFE));

    std::printf("%-34s %12s %12s %8s\n", "conversion (ns each)", "ours", "glibc", "ratio");
    // The short sets are repeated 2000 times for measurable durations; the 2000-element sets need
    // only one pass.
    printPair("realistic texts (strtold)", timeTexts(realisticTexts, 2000));
    printPair("realistic results (snprintf)", timeValues(realisticResults, 2000));
    printPair("texts, whole range (strtold)", timeTexts(wholeRangeTexts, 1));
    printPair("values, whole range (snprintf)", timeValues(wholeRangeValues, 1));
}

void worstCases()
{
    std::mt19937_64 random(16445);
    std::vector<rtl::Extended> values;
    for (int i = 0; i < 3000; ++i)
        values.push_back(randomValue(random, 1, 0x7FFE));
    // Even turns take biased exponents 1 to 20 and odd turns the top 21, so the edges of the range
    // are tested more densely.
    for (int i = 0; i < 300; ++i) // near the smallest normal and the largest value
        values.push_back(randomValue(random, i % 2 == 0 ? 1 : 0x7FFE - 20, i % 2 == 0 ? 20 : 0x7FFE));
    values.push_back(kSmallestNormal);
    values.push_back(kLargest);

    rtl::Extended slowestValue = 0;
    double slowestValueTime = 0;
    for (rtl::Extended value : values) {
        const double micros = timeOnce([&] { sink = rtl::floatToText(value, u'.').size(); });
        // The strict comparison keeps the first of equally slow values.
        if (micros > slowestValueTime) {
            slowestValueTime = micros;
            slowestValue = value;
        }
    }

    // Hand-picked texts at and past both ends of the range, among them one whose many leading
    // zeros shift it further down.
    std::vector<std::string> texts = {"1E-4940",
                                      "1E-4951",
                                      "1E4932",
                                      "1.18973149535723176502E4932",
                                      "3.6451995318824746025E-4951",
                                      "0.000000000000000000000000000001E-4920"};
    for (int i = 0; i < 3000; ++i)
        texts.push_back(randomText(random, 30, -4999, 4999).substr(0, 40));
    std::string slowestText;
    double slowestTextTime = 0;
    for (const std::string &text : texts) {
        const std::u16string wide(text.begin(), text.end());
        // The wide copy is made outside the timed lambda, so only the conversion is measured.
        const double micros = timeOnce([&] { sink = keptBits(convertOrZero(wide)); });
        if (micros > slowestTextTime) {
            slowestTextTime = micros;
            slowestText = text;
        }
    }
    // The slowest value is shown through our own floatToText.
    const std::u16string slowestValueText = rtl::floatToText(slowestValue, u'.');
    std::printf("\nslowest of %zu values: %s, %.1f us\n", values.size(),
                std::string(slowestValueText.begin(), slowestValueText.end()).c_str(), slowestValueTime);
    std::printf("slowest of %zu texts of up to 40 characters: \"%s\", %.1f us\n", texts.size(), slowestText.c_str(),
                slowestTextTime);
}

struct Shape {
    const char *name;
    // Lengths below this are skipped, since make subtracts from the length and an unsigned result
    // would wrap.
    std::size_t minimumLength;
    std::function<std::u16string(std::size_t)> make;
};

void lengths()
{
    const Shape shapes[] = {
        {"leading zeros, valid", 100, [](std::size_t n) { return u"0." + std::u16string(n - 5, u'0') + u"123"; }},
        {"blanks, valid", 100, [](std::size_t n) { return std::u16string(n - 3, u' ') + u"250"; }},
        {"4933 digits, valid", 10000,
         [](std::size_t n) { return std::u16string(n - 4933, u'0') + std::u16string(4933, u'1'); }},
        {"digits then a letter", 100, [](std::size_t n) { return std::u16string(n - 1, u'9') + u"x"; }},
        {"too many digits", 100, [](std::size_t n) { return std::u16string(n, u'7'); }},
    };
    std::printf("\n%-24s %10s %14s %12s\n", "text", "length", "time (us)", "ns/char");
    for (const Shape &shape : shapes) {
        // Each length is ten times the last; a steady ns/char column shows that the cost grows
        // linearly.
        for (std::size_t length : {100u, 1000u, 10000u, 100000u, 1000000u}) {
            if (length < shape.minimumLength)
                continue;
            const std::u16string text = shape.make(length);
            const double micros = timeOnce([&] { sink = keptBits(convertOrZero(text)); });
            // Time per character: 500 us over 1000000 characters gives 0.50 ns.
            std::printf("%-24s %10zu %14.1f %12.2f\n", shape.name, text.size(), micros,
                        micros * 1000 / static_cast<double>(text.size()));
        }
    }
}

} // namespace

int main()
{
    // A first conversion of each kind outside the timing.
    sink = rtl::floatToText(kSmallestNormal, u'.').size() + keptBits(convertOrZero(u"1E-4940"));
    ratios();
    worstCases();
    lengths();
}
