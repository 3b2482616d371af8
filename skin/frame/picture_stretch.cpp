#include "skin/frame/picture_stretch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace skin {
namespace {

// The float arithmetic of GDI+ as the platform's build of it rounds: on 32-bit x86 its
// intermediates are kept at double precision before they are stored as floats.
#if defined(__i386__) || defined(_M_IX86)
float Quotient(float a, float b) { return static_cast<float>(static_cast<double>(a) / static_cast<double>(b)); }
int WeightOf(float fraction) { return static_cast<int>(std::floor(static_cast<float>(static_cast<double>(fraction) * 255.0 + 0.5))); }
#else
float Quotient(float a, float b) { return a / b; }
int WeightOf(float fraction) {
  const float scaled = fraction * 255.0f;
  return static_cast<int>(std::floor(static_cast<float>(static_cast<double>(scaled) + 0.5)));
}
#endif

// One axis: for each target position the two source positions it lies between and the weight
// (0-255) of the second; `inside` is false where the position maps outside the source.
struct Axis {
  std::vector<int> First, Second, Weight;
  std::vector<std::uint8_t> Inside;
};

Axis AxisOf(int sourceLength, int targetLength) {
  // The target-to-source scale: the inverse of the source-to-target one, as a matrix inverse
  // in floats gives it.
  const float scale = Quotient(1.0f, Quotient(static_cast<float>(targetLength), static_cast<float>(sourceLength)));
  Axis a;
  const auto n = static_cast<std::size_t>(targetLength);
  a.First.resize(n);
  a.Second.resize(n);
  a.Weight.resize(n);
  a.Inside.resize(n);
  for (int i = 0; i < targetLength; ++i) {
    const float at = static_cast<float>(i) * scale;
    const auto k = static_cast<std::size_t>(i);
    a.Inside[k] = at >= 0.0f && at < static_cast<float>(sourceLength) ? 1 : 0;
    const float low = std::floor(at);
    a.First[k] = static_cast<int>(low);
    a.Second[k] = static_cast<int>(std::ceil(at));
    a.Weight[k] = WeightOf(at - low);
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
  // A neighbour past the right or bottom edge reads as transparent.
  const auto width = static_cast<std::size_t>(sw);
  for (int y = 0; y < dh; ++y) {
    const auto ky = static_cast<std::size_t>(y);
    std::uint32_t* row = out.data() + ky * static_cast<std::size_t>(dw);
    if (!down.Inside[ky]) {
      std::fill(row, row + dw, 0u);
      continue;
    }
    const std::uint32_t* top = source + static_cast<std::size_t>(down.First[ky]) * width;
    const std::uint32_t* bottom = down.Second[ky] < sh ? source + static_cast<std::size_t>(down.Second[ky]) * width : nullptr;
    const auto wy = static_cast<std::uint32_t>(down.Weight[ky]);
    for (int x = 0; x < dw; ++x) {
      const auto kx = static_cast<std::size_t>(x);
      if (!across.Inside[kx]) {
        row[x] = 0;
        continue;
      }
      const auto left = static_cast<std::size_t>(across.First[kx]);
      const bool hasRight = across.Second[kx] < sw;
      const auto right = static_cast<std::size_t>(across.Second[kx]);
      const auto wx = static_cast<std::uint32_t>(across.Weight[kx]);
      const std::uint32_t tl = top[left], tr = hasRight ? top[right] : 0;
      const std::uint32_t bl = bottom ? bottom[left] : 0, br = bottom && hasRight ? bottom[right] : 0;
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
