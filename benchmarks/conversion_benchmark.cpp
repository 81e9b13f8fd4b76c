// Prints how long textToFloat takes for texts of 100 to 1,000,000 characters,
// to show that the cost grows linearly with the length.
#include "Exceptions.h"
#include "TextToFloat.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// The best of several runs, in microseconds.
double timeConversion(const std::u16string &text)
{
    double best = 1e300;
    for (int run = 0; run < 7; ++run) {
        const auto start = Clock::now();
        try {
            rtl::textToFloat(text, u'.');
        } catch (const rtl::EConvertError &) {
        }
        best = std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return best;
}

struct Shape {
    const char *name;
    std::size_t minimumLength;
    std::function<std::u16string(std::size_t)> make;
};

} // namespace

int main()
{
    const Shape shapes[] = {
        {"leading zeros, valid", 100, [](std::size_t n) { return u"0." + std::u16string(n - 5, u'0') + u"123"; }},
        {"blanks, valid", 100, [](std::size_t n) { return std::u16string(n - 3, u' ') + u"250"; }},
        {"4933 digits, valid", 10000, [](std::size_t n) { return std::u16string(n - 4933, u'0') + std::u16string(4933, u'1'); }},
        {"digits then a letter", 100, [](std::size_t n) { return std::u16string(n - 1, u'9') + u"x"; }},
        {"too many digits", 100, [](std::size_t n) { return std::u16string(n, u'7'); }},
    };
    std::printf("%-24s %10s %14s %12s\n", "text", "length", "time (us)", "ns/char");
    for (const Shape &shape : shapes) {
        for (std::size_t length : {100u, 1000u, 10000u, 100000u, 1000000u}) {
            if (length < shape.minimumLength)
                continue;
            const std::u16string text = shape.make(length);
            const double micros = timeConversion(text);
            std::printf("%-24s %10zu %14.1f %12.2f\n", shape.name, text.size(), micros, micros * 1000 / text.size());
        }
    }
}
