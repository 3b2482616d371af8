#pragma once
// A picture stretched to a size the way GDI+ draws an image into a rectangle at the origin
// with its default (bilinear) interpolation, computed directly on the pixels: GDI+ takes about
// a hundred times as long, which a window's first paint at a new size would wait for.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace skin {

// `source` holds sw x sh ARGB pixels, top-down rows; `out` gets dw x dh pixels, in the memory it
// already holds where that is enough (fresh memory costs a paint dearly on some machines).
// False, with `out` emptied, when a size is not positive or out of reach.
bool StretchPicture(const std::uint32_t* source, int sw, int sh, int dw, int dh, std::vector<std::uint32_t>& out);

// Gives `pixels` `count` elements, in the memory it holds where that is enough, and with a
// quarter to spare when it must grow, so that a window growing a few pixels at a time finds room.
inline void SizeWithRoom(std::vector<std::uint32_t>& pixels, std::size_t count) {
  if (pixels.capacity() < count) pixels.reserve(count + count / 4);
  pixels.resize(count);
}

}  // namespace skin
