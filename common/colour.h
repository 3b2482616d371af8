#pragma once
#include <cstdint>

namespace qm {

// A Windows COLORREF (0x00BBGGRR); alpha, where a caller has one, travels beside it.
using Colour = std::uint32_t;

// GDI+ ARGB (0xAARRGGBB) of a COLORREF and an alpha byte, for drawing only.
constexpr std::uint32_t ArgbOf(Colour c, std::uint8_t alpha = 255) {
  return (std::uint32_t{alpha} << 24) | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

}  // namespace qm
