/*
 * Drives the real pointer over test windows in window coordinates and captures a window's whole
 * on-screen image, frame included, in one read. Tests can then compare images pixel by pixel, find
 * magenta key colour left inside a shaped window's corners, or paint the window over and repaint
 * it. Each pointer move or click ends in SettlePointer, so the next step sees the tracking notices
 * already delivered. WindowImage copies the pixels once through a top-down 32-bit DIB, and every
 * lookup and comparison afterwards uses that copy alone.
 */
#include "tests/support/control_probe.h"

#include <algorithm>

#include "tests/support/gui.h"

namespace testing_support {

// Window coordinates are offsets from GetWindowRect's top-left, so (0, 0) is the frame's outer
// corner, not the client's.
void MovePointerToWindowPoint(HWND window, int x, int y) {
  RECT r{};
  GetWindowRect(window, &r);
  SetCursorPos(r.left + x, r.top + y);
  SettlePointer();
}

void ClickAt(HWND window, int x, int y) {
  MovePointerToWindowPoint(window, x, y);
  INPUT press[2]{};
  press[0].type = press[1].type = INPUT_MOUSE;
  press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  // Both presses go in one SendInput call, so no other input can come between them.
  SendInput(2, press, sizeof(INPUT));
  SettlePointer();
}

void MovePointerAway() {
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  SettlePointer();
}

WindowImage::WindowImage(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  width_ = r.right - r.left;
  height_ = r.bottom - r.top;
  // A window with no size yields an image without pixels, and At then returns CLR_INVALID
  // everywhere.
  if (width_ <= 0 || height_ <= 0) return;
  HDC dc = GetWindowDC(window);
  HDC mem = CreateCompatibleDC(dc);
  void* bits = nullptr;
  HBITMAP bitmap = TopDownDib(width_, height_, &bits);
  HGDIOBJ old = SelectObject(mem, bitmap);
  BitBlt(mem, 0, 0, width_, height_, dc, 0, 0, SRCCOPY);
  // GdiFlush makes sure the blit has reached the DIB memory before its bits are copied.
  GdiFlush();
  auto* p = static_cast<const std::uint32_t*>(bits);
  pixels_.assign(p, p + static_cast<std::size_t>(width_) * height_);
  SelectObject(mem, old);
  DeleteObject(bitmap);
  DeleteDC(mem);
  ReleaseDC(window, dc);
}

COLORREF WindowImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  std::uint32_t p = pixels_[static_cast<std::size_t>(y) * width_ + x];
  // Captured pixels are 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so the bytes are swapped:
  // 0x00FF8000 becomes RGB(255, 128, 0).
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool WindowImage::operator==(const WindowImage& other) const {
  // A limit of 1 stops at the first differing pixel. The sizes are compared as well, because
  // Differences covers only the area both images share.
  return Differences(other, 1).empty() && width_ == other.width_ && height_ == other.height_;
}

std::string WindowImage::Differences(const WindowImage& other, int limit) const {
  return DifferencesIn(other, RECT{0, 0, width_, height_}, limit);
}

std::string WindowImage::DifferencesIn(const WindowImage& other, const RECT& area, int limit) const {
  std::string found;
  int count = 0;
  // The area is clipped to both images: an area right edge of 500 with widths 300 and 320 scans
  // columns 0 to 299. The top byte of each pixel is masked out of the comparison.
  const int right = std::min({static_cast<int>(area.right), width_, other.width_});
  const int bottom = std::min({static_cast<int>(area.bottom), height_, other.height_});
  for (int y = std::max<int>(area.top, 0); y < bottom; ++y)
    for (int x = std::max<int>(area.left, 0); x < right; ++x)
      if ((pixels_[static_cast<std::size_t>(y) * width_ + x] ^
           other.pixels_[static_cast<std::size_t>(y) * other.width_ + x]) & 0xFFFFFF) {
        if (!found.empty()) found += ' ';
        found += std::to_string(x);
        found += ',';
        found += std::to_string(y);
        if (++count >= limit) return found;
      }
  return found;
}

std::string KeyColourInRegionCorners(HWND window, int reach, int limit) {
  constexpr COLORREF kKey = RGB(0xFF, 0x00, 0xFF);
  const WindowImage image(window);  // a window DC reads painted pixels outside the region too
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  const bool hasRegion = GetWindowRgn(window, region) != ERROR;
  const int w = image.Width(), h = image.Height();
  std::string found;
  int count = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // With reach 8 on a 100-pixel width, columns 0-7 and 92-99 count, and the rows follow the
      // same rule, so only the four corner squares are checked.
      const bool nearCorner = (x < reach || x >= w - reach) && (y < reach || y >= h - reach);
      if (!nearCorner || (hasRegion && !PtInRegion(region, x, y)) || image.At(x, y) != kKey) continue;
      // Hits past the limit are still counted but not written out.
      if (count++ >= limit) continue;
      if (!found.empty()) found += ' ';
      found += std::to_string(x);
      found += ',';
      found += std::to_string(y);
    }
  DeleteObject(region);
  return found;
}

void FullRepaint(HWND window, int pumpMs) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump(pumpMs);
}

void FillWindowSolid(HWND window, COLORREF colour) {
  RECT r{};
  GetWindowRect(window, &r);
  HDC dc = GetWindowDC(window);
  HBRUSH brush = CreateSolidBrush(colour);
  RECT all{0, 0, r.right - r.left, r.bottom - r.top};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  ReleaseDC(window, dc);
}

COLORREF BlendOver(COLORREF top, int alpha, COLORREF under) {
  // Each channel is rounded to nearest: top 255 over 0 at alpha 128 gives (32640 + 127) / 255 =
  // 128.
  auto mix = [&](int t, int u) { return (t * alpha + u * (255 - alpha) + 127) / 255; };
  return RGB(mix(GetRValue(top), GetRValue(under)), mix(GetGValue(top), GetGValue(under)),
             mix(GetBValue(top), GetBValue(under)));
}

}  // namespace testing_support
