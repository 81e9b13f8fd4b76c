// Any text either converts, to the value that glibc's correctly rounded
// strtold reads from it, and then prints and reads back, or raises
// EConvertError naming the text; nothing else may happen. Where long double
// is not the x87 format, strtold reads another format: there the number tests
// compare with it, and this only checks that the text converts and prints.
#include <rtl/Exceptions.h>
#include <rtl/Extended.h>
#include <rtl/FloatToText.h>
#include <rtl/TextToFloat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first byte picks the separator; the rest is the text as UTF-16 units.
    if (size == 0)
        return 0;
    const char16_t separator = data[0] % 2 == 0 ? u'.' : u',';
    std::u16string text((size - 1) / 2, u'\0');
    std::memcpy(text.data(), data + 1, text.size() * sizeof(char16_t));

    try {
        const rtl::Extended value = rtl::textToFloat(text, separator);
#if RTL_HAS_X87
        // An accepted text is ASCII; with "." and a digit it is in strtold's
        // grammar too, up to where strtold stops.
        if (separator == u'.') {
            const std::string ascii(text.begin(), text.end());
            char *end = nullptr;
            const long double reference = std::strtold(ascii.c_str(), &end);
            check(end == ascii.c_str() || std::memcmp(&value, &reference, 10) == 0);
        }
#endif
        const std::u16string printed = rtl::floatToText(value, separator);
        // 15 digits do not always read back to the same value, but they always read.
        rtl::textToFloat(printed, separator);
    } catch (const rtl::EConvertError &error) {
        const std::u16string expected = u"'" + text + u"' is not a valid floating point value";
        check(error.message() == expected);
    }

    // The raw bytes as an extended value, significand first: printing never fails.
    if (size >= 11) {
        rtl::extended::Parts parts;
        std::uint16_t signAndExponent = 0;
        std::memcpy(&parts.significand, data + 1, sizeof parts.significand);
        std::memcpy(&signAndExponent, data + 1 + sizeof parts.significand, sizeof signAndExponent);
        parts.negative = (signAndExponent & rtl::extended::kSignBit) != 0;
        parts.biasedExponent = signAndExponent & ~rtl::extended::kSignBit & 0xFFFF;
        check(!rtl::floatToText(rtl::extended::compose(parts), separator).empty());
    }
    return 0;
}
