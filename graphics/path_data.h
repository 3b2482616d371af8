#pragma once
// A path's points and their GDI+ point-type bytes, as GraphicsPath::GetPathData gives them.
#include <cstdint>
#include <vector>

#include "graphics/gdiplus_base.h"

namespace graphics {

struct PathData {
  int Count = 0;
  std::vector<PointF> Points;
  std::vector<std::uint8_t> Types;
};

}  // namespace graphics
