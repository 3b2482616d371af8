/*
 * Computes pure caption-strip and menu-bar geometry from numbers alone, with no window calls.
 */
#include "skin/frame/frame_layout.h"

namespace skin {

// For example, a client width of 500 with a strip of 82 gives a left edge of 419.
int CaptionStripLeft(int clientWidth, int stripWidth) { return clientWidth - stripWidth + 1; }

graphics::RectF CaptionButtonRect(int stripX, int stripY, int index, int kind) {
  float x0 = static_cast<float>(stripX + 2);
  float y0 = static_cast<float>(stripY + 1);
  // For example, strip x 400 and index 3 give x 402 + 54 = 456. Close is 40 wide, the others 26.
  return {x0 + 27.0f * static_cast<float>(index - 1), y0, kind == CaptionClose ? 40.0f : 26.0f, 18.0f};
}

std::vector<MenuBarItemLayout> MenuCells(int inset, int right, int barY, int height, const std::vector<int>& widths) {
  std::vector<MenuBarItemLayout> cells;
  int x = inset, used = 0;
  for (int width : widths) {
    // A width of -1 takes what is left. For example, right 300, inset 4 and used 100 give 192.
    int w = width == -1 ? right - used - 2 * inset : width;
    cells.push_back({x, barY, w, height});
    used += w;
    x += w;
  }
  return cells;
}

}  // namespace skin
