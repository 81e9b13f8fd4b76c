// Times the conversions beside glibc's strtold and snprintf("%.18Lg"),
// interleaved in one process, and prints the ratios; looks for the slowest
// value and the slowest text of up to 40 characters; and shows that the cost
// of long texts grows linearly with their length.
#include <rtl/Exceptions.h>
#include <rtl/Extended.h>
#include <rtl/FloatToText.h>
#include <rtl/TextToFloat.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Keeps the optimiser from dropping a result.
volatile std::size_t sink;

long double convertOrZero(const std::u16string &text)
{
    try {
        return rtl::textToFloat(text, u'.');
    } catch (const rtl::EConvertError &) {
        return 0;
    }
}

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
    double ours = 1e300;
    double libc = 1e300;
};

Pair timeInTurns(std::size_t count, const std::function<void()> &ours, const std::function<void()> &libc)
{
    Pair best;
    for (int turn = 0; turn < 15; ++turn) {
        auto start = Clock::now();
        ours();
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
                    sink = static_cast<std::size_t>(rtl::extended::decompose(convertOrZero(text)).significand);
        },
        [&] {
            for (int r = 0; r < repeat; ++r)
                for (const std::string &text : texts.narrow)
                    sink = static_cast<std::size_t>(rtl::extended::decompose(std::strtold(text.c_str(), nullptr)).significand);
        });
}

Pair timeValues(const std::vector<long double> &values, int repeat)
{
    return timeInTurns(
        values.size() * static_cast<std::size_t>(repeat),
        [&] {
            for (int r = 0; r < repeat; ++r)
                for (long double value : values)
                    sink = rtl::floatToText(value, u'.').size();
        },
        [&] {
            char buffer[64];
            for (int r = 0; r < repeat; ++r)
                for (long double value : values)
                    sink = static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.18Lg", value));
        });
}

void printPair(const char *name, const Pair &pair)
{
    std::printf("%-34s %12.1f %12.1f %8.2f\n", name, pair.ours, pair.libc, pair.ours / pair.libc);
}

long double randomValue(std::mt19937_64 &random, int minExponent, int maxExponent)
{
    rtl::extended::Parts parts;
    parts.biasedExponent = std::uniform_int_distribution<int>(minExponent, maxExponent)(random);
    parts.significand = random() | (std::uint64_t{1} << 63);
    return rtl::extended::compose(parts);
}

std::string randomText(std::mt19937_64 &random, int maxDigits, int minExponent, int maxExponent)
{
    const int digitCount = std::uniform_int_distribution<int>(1, maxDigits)(random);
    std::string text;
    for (int d = 0; d < digitCount; ++d)
        text.push_back(static_cast<char>('0' + random() % 10));
    text.insert(random() % (text.size() + 1), 1, '.');
    return text + "E" + std::to_string(std::uniform_int_distribution<int>(minExponent, maxExponent)(random));
}

// The best of a few single runs, in microseconds.
double timeOnce(const std::function<void()> &run)
{
    double best = 1e300;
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
    for (const char *text : {"250", "50", "40", "25.5", "0.5", "160", "1000", "-250", " 250 ", "0.833333333",
                             "0.16666666667", "228.005664717947", "1.5E3", "1E-5", "99.999999967", "300"})
        realisticTexts.add(text);

    std::vector<long double> realisticResults = {
        228.005664717946880L, 266.506350860507L, 149.593926048601L, 583.33333317L, 99.999999967L,
        0.499999999835L, 16.666666667L, 109.836165692223L, -228.005664717947L, 1234.5L, 0.001234L, 250.0L};

    std::mt19937_64 random(4932);
    Texts wholeRangeTexts;
    for (int i = 0; i < 2000; ++i)
        wholeRangeTexts.add(randomText(random, 20, -4950, 4931));
    std::vector<long double> wholeRangeValues;
    for (int i = 0; i < 2000; ++i)
        wholeRangeValues.push_back(randomValue(random, 1, 0x7FFE));

    std::printf("%-34s %12s %12s %8s\n", "conversion (ns each)", "ours", "glibc", "ratio");
    printPair("realistic texts (strtold)", timeTexts(realisticTexts, 2000));
    printPair("realistic results (snprintf)", timeValues(realisticResults, 2000));
    printPair("texts, whole range (strtold)", timeTexts(wholeRangeTexts, 1));
    printPair("values, whole range (snprintf)", timeValues(wholeRangeValues, 1));
}

void worstCases()
{
    std::mt19937_64 random(16445);
    std::vector<long double> values;
    for (int i = 0; i < 3000; ++i)
        values.push_back(randomValue(random, 1, 0x7FFE));
    for (int i = 0; i < 300; ++i) // near the smallest normal and the largest value
        values.push_back(randomValue(random, i % 2 == 0 ? 1 : 0x7FFE - 20, i % 2 == 0 ? 20 : 0x7FFE));
    values.push_back(LDBL_MIN);
    values.push_back(LDBL_MAX);

    long double slowestValue = 0;
    double slowestValueTime = 0;
    for (long double value : values) {
        const double micros = timeOnce([&] { sink = rtl::floatToText(value, u'.').size(); });
        if (micros > slowestValueTime) {
            slowestValueTime = micros;
            slowestValue = value;
        }
    }

    std::vector<std::string> texts = {"1E-4940", "1E-4951", "1E4932", "1.18973149535723176502E4932",
                                      "3.6451995318824746025E-4951", "0.000000000000000000000000000001E-4920"};
    for (int i = 0; i < 3000; ++i)
        texts.push_back(randomText(random, 30, -4999, 4999).substr(0, 40));
    std::string slowestText;
    double slowestTextTime = 0;
    for (const std::string &text : texts) {
        const std::u16string wide(text.begin(), text.end());
        const double micros = timeOnce([&] { sink = static_cast<std::size_t>(convertOrZero(wide) != 0); });
        if (micros > slowestTextTime) {
            slowestTextTime = micros;
            slowestText = text;
        }
    }
    std::printf("\nslowest of %zu values: %.6Lg, %.1f us\n", values.size(), slowestValue, slowestValueTime);
    std::printf("slowest of %zu texts of up to 40 characters: \"%s\", %.1f us\n", texts.size(), slowestText.c_str(),
                slowestTextTime);
}

struct Shape {
    const char *name;
    std::size_t minimumLength;
    std::function<std::u16string(std::size_t)> make;
};

void lengths()
{
    const Shape shapes[] = {
        {"leading zeros, valid", 100, [](std::size_t n) { return u"0." + std::u16string(n - 5, u'0') + u"123"; }},
        {"blanks, valid", 100, [](std::size_t n) { return std::u16string(n - 3, u' ') + u"250"; }},
        {"4933 digits, valid", 10000, [](std::size_t n) { return std::u16string(n - 4933, u'0') + std::u16string(4933, u'1'); }},
        {"digits then a letter", 100, [](std::size_t n) { return std::u16string(n - 1, u'9') + u"x"; }},
        {"too many digits", 100, [](std::size_t n) { return std::u16string(n, u'7'); }},
    };
    std::printf("\n%-24s %10s %14s %12s\n", "text", "length", "time (us)", "ns/char");
    for (const Shape &shape : shapes) {
        for (std::size_t length : {100u, 1000u, 10000u, 100000u, 1000000u}) {
            if (length < shape.minimumLength)
                continue;
            const std::u16string text = shape.make(length);
            const double micros = timeOnce([&] { sink = static_cast<std::size_t>(convertOrZero(text) != 0); });
            std::printf("%-24s %10zu %14.1f %12.2f\n", shape.name, text.size(), micros, micros * 1000 / text.size());
        }
    }
}

} // namespace

int main()
{
    // A first conversion of each kind outside the timing.
    sink = rtl::floatToText(LDBL_MIN, u'.').size() + static_cast<std::size_t>(convertOrZero(u"1E-4940") != 0);
    ratios();
    worstCases();
    lengths();
}
