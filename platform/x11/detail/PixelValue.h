// A colour channel as a TrueColor visual holds it in a pixel value.
#pragma once

#include <bit>
#include <cstdint>

namespace x11 {

// An 8-bit channel's value at the width and place of its mask: scaled to the
// mask's width (the high bits kept where the mask is narrower, zeros added
// below where it is wider) and shifted to the mask's lowest bit. A visual
// without the channel has a mask of 0.
inline std::uint32_t channel(int value, std::uint32_t mask)
{
    if (!mask)
        return 0;
    const int width = std::popcount(mask);
    const auto scaled = width >= 8 ? std::uint32_t(value) << (width - 8) : std::uint32_t(value) >> (8 - width);
    return (scaled << std::countr_zero(mask)) & mask;
}

} // namespace x11
