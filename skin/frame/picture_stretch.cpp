#include "skin/frame/picture_stretch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace skin {
namespace {

// A double rounded to the nearest float through memory: x87 code may otherwise go on with the
// wider value, and which it does would depend on the compiler's mood.
float ToFloat(double v) {
  volatile float f = static_cast<float>(v);
  return f;
}

// One axis: for each target position the two source positions it lies between and the weight
// (0-255) of the second; `inside` is false where the position maps outside the source.
struct Axis {
  std::vector<int> First, Second, Weight;
  std::vector<std::uint8_t> Inside;
};

// GDI+ maps a target position through the inverse of the source-to-target scale, both in
// floats: scale = 1 / (target / source). The rest follows the platform's own build of it.
// - 32-bit x86 (x87): the position i * scale is exact in a register. That exact value decides
//   whether it lies inside; it is stored as a float, and the weight of that float's fraction,
//   fraction * 255 + 0.5 rounded down, is worked out exactly.
// - x86-64 (SSE): every step rounds to a float, the inside test and fraction * 255 among them.
// The products below are exact in doubles (24-bit by 16-bit, 24-bit by 8-bit).
Axis AxisOf(int sourceLength, int targetLength) {
  const float scale = ToFloat(1.0 / static_cast<double>(ToFloat(static_cast<double>(targetLength) / sourceLength)));
  Axis a;
  const auto n = static_cast<std::size_t>(targetLength);
  a.First.resize(n);
  a.Second.resize(n);
  a.Weight.resize(n);
  a.Inside.resize(n);
  for (int i = 0; i < targetLength; ++i) {
    const double exact = static_cast<double>(i) * static_cast<double>(scale);
    const float at = ToFloat(exact);
#if defined(__i386__) || defined(_M_IX86)
    const double where = exact;
#else
    const double where = at;
#endif
    const auto k = static_cast<std::size_t>(i);
    a.Inside[k] = where >= 0.0 && where < static_cast<double>(sourceLength) ? 1 : 0;
    const double low = std::floor(static_cast<double>(at));
    a.First[k] = static_cast<int>(low);
    a.Second[k] = static_cast<int>(std::ceil(static_cast<double>(at)));
    const double fraction = static_cast<double>(at) - low;
#if defined(__i386__) || defined(_M_IX86)
    a.Weight[k] = static_cast<int>(std::floor(fraction * 255.0 + 0.5));
#else
    a.Weight[k] = static_cast<int>(std::floor(static_cast<double>(ToFloat(static_cast<double>(ToFloat(fraction * 255.0)) + 0.5))));
#endif
  }
  return a;
}

// Two colours mixed with the second's weight `pos` (0-255), each counted by its alpha; a mix
// with almost no alpha is transparent.
std::uint32_t Blend(std::uint32_t start, std::uint32_t end, int pos) {
  const int startA = static_cast<int>(start >> 24) * (pos ^ 0xFF);
  const int endA = static_cast<int>(end >> 24) * pos;
  const int finalA = startA + endA;
  if (finalA < 0xFF) return 0;
  auto mix = [&](int shift) {
    return static_cast<std::uint32_t>((static_cast<int>(start >> shift & 0xFF) * startA +
                                       static_cast<int>(end >> shift & 0xFF) * endA) /
                                      finalA);
  };
  return static_cast<std::uint32_t>(finalA / 0xFF) << 24 | mix(16) << 16 | mix(8) << 8 | mix(0);
}

// The same for two opaque colours: the weights then add up to 255 * 255, and each channel is
// (s * (255 - pos) + e * pos) / 255, red and blue worked side by side in 16-bit lanes.
inline std::uint32_t BlendOpaque(std::uint32_t start, std::uint32_t end, std::uint32_t pos) {
  const std::uint32_t rest = 255 - pos;
  std::uint32_t rb = (start & 0xFF00FFu) * rest + (end & 0xFF00FFu) * pos;
  std::uint32_t g = (start >> 8 & 0xFFu) * rest + (end >> 8 & 0xFFu) * pos;
  // n / 255 for n <= 255 * 255, exactly, per lane.
  rb = (rb + 0x00010001u + (rb >> 8 & 0x00FF00FFu)) >> 8 & 0x00FF00FFu;
  g = (g + 1 + (g >> 8)) >> 8;
  return 0xFF000000u | rb | g << 8;
}

}  // namespace

bool StretchPicture(const std::uint32_t* source, int sw, int sh, int dw, int dh, std::vector<std::uint32_t>& out) {
  constexpr int kMaxSide = 1 << 15;
  if (!source || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0 || sw > kMaxSide || sh > kMaxSide || dw > kMaxSide ||
      dh > kMaxSide) {
    out.clear();
    return false;
  }
  const Axis across = AxisOf(sw, dw), down = AxisOf(sh, dh);
  SizeWithRoom(out, static_cast<std::size_t>(dw) * static_cast<std::size_t>(dh));
  // A neighbour past the right or bottom edge reads as transparent. On 32-bit x86 a position just
  // inside the edge can round onto it, so the first neighbour can lie past it too.
  const auto width = static_cast<std::size_t>(sw);
  for (int y = 0; y < dh; ++y) {
    const auto ky = static_cast<std::size_t>(y);
    std::uint32_t* row = out.data() + ky * static_cast<std::size_t>(dw);
    if (!down.Inside[ky]) {
      std::fill(row, row + dw, 0u);
      continue;
    }
    const std::uint32_t* top = down.First[ky] < sh ? source + static_cast<std::size_t>(down.First[ky]) * width : nullptr;
    const std::uint32_t* bottom = down.Second[ky] < sh ? source + static_cast<std::size_t>(down.Second[ky]) * width : nullptr;
    const auto wy = static_cast<std::uint32_t>(down.Weight[ky]);
    for (int x = 0; x < dw; ++x) {
      const auto kx = static_cast<std::size_t>(x);
      if (!across.Inside[kx]) {
        row[x] = 0;
        continue;
      }
      const bool hasLeft = across.First[kx] < sw, hasRight = across.Second[kx] < sw;
      const auto left = static_cast<std::size_t>(across.First[kx]);
      const auto right = static_cast<std::size_t>(across.Second[kx]);
      const auto wx = static_cast<std::uint32_t>(across.Weight[kx]);
      const std::uint32_t tl = top && hasLeft ? top[left] : 0, tr = top && hasRight ? top[right] : 0;
      const std::uint32_t bl = bottom && hasLeft ? bottom[left] : 0, br = bottom && hasRight ? bottom[right] : 0;
      std::uint32_t mixed;
      if ((tl & tr & bl & br) >> 24 == 0xFF) {
        mixed = BlendOpaque(BlendOpaque(tl, tr, wx), BlendOpaque(bl, br, wx), wy);
      } else {
        const int px = static_cast<int>(wx), py = static_cast<int>(wy);
        mixed = Blend(Blend(tl, tr, px), Blend(bl, br, px), py);
      }
      // A transparent result leaves the target untouched.
      row[x] = (mixed >> 24) ? mixed : 0;
    }
  }
  return true;
}

}  // namespace skin
