// A colour as the windows use it: red, green, blue and an alpha that is
// opaque unless a shape's fill percentage says otherwise.
#pragma once

#include <cstdint>

namespace fw {

struct Color {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    constexpr Color() = default;
    constexpr Color(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}
    // 0xRRGGBB, as colours are written in designs (#FF0080).
    static constexpr Color Hex(uint32_t rgb) {
        return Color(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
    }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color Black() { return Color(0, 0, 0); }
    static constexpr Color White() { return Color(255, 255, 255); }
};

}  // namespace fw
