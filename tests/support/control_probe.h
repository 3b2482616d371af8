#pragma once
// Probing a control as the screen shows it: the real pointer over it, its whole window image
// read back at once, and its pixels overwritten so a test sees whether anything repainted.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Puts the real pointer at window (not client) coordinates (x, y) of the window and lets the moves arrive.
void MovePointerToWindowPoint(HWND window, int x, int y);
// A real left click (pointer moved there, button pressed and released) at window coordinates.
void ClickAt(HWND window, int x, int y);
// Puts the real pointer in the screen's bottom-right corner, away from every test window.
void MovePointerAway();

// The whole window (non-client area included) as it is on screen now.
class WindowImage {
 public:
  explicit WindowImage(HWND window);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The colour at window coordinates; CLR_INVALID outside.
  COLORREF At(int x, int y) const;
  bool operator==(const WindowImage& other) const;
  // The pixels that differ as "x,y" (at most `limit` of them); empty when none does.
  std::string Differences(const WindowImage& other, int limit = 8) const;
  // The same inside `area` (window coordinates) only.
  std::string DifferencesIn(const WindowImage& other, const RECT& area, int limit = 8) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// The pixels near the window's corners (`reach` deep) that lie inside its region and show the
// skin's key colour (magenta), as "x,y" (at most `limit`); empty when none does. A window
// without a region is all inside.
std::string KeyColourInRegionCorners(HWND window, int reach = 8, int limit = 8);

// A full repaint of the window, its frame and every child (invalidated, erased and painted at
// once), then `pumpMs` of messages.
void FullRepaint(HWND window, int pumpMs = 50);

// Paints the whole window rectangle in one colour through the window DC.
void FillWindowSolid(HWND window, COLORREF colour);

// `top` at `alpha` (0..255) over `under`, rounded as GDI+ blends.
COLORREF BlendOver(COLORREF top, int alpha, COLORREF under);

}  // namespace testing_support
