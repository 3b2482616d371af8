/*
 * Creates a borderless popup, registers it in the skin window table as a frame record, and
 * subclasses it with Proc. The previous procedure is stored both in the record and in a window
 * property, and the table index goes into a property too. MakeFrameImage fills a memory DC, the
 * record's FrameDc, that Proc copies to the client area on WM_PAINT. Owner-drawn buttons are
 * handed to the skin, and the record leaves the table at WM_NCDESTROY before every message reaches
 * the previous procedure.
 */
#include "tests/skin/skinned_test_window.h"

#include <cstdint>

#include "graphics/bitmap.h"
#include "skin/skin_buttons.h"
#include "skin/skin_geometry.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "tests/support/gui.h"

namespace skin_tests {

SkinnedTestWindow::SkinnedTestWindow(SkinnedTestWindowOptions options) {
  if (!skin::GdiPlusToken) skin::SkinStartup();
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  wc.lpszClassName = "QmSkinnedTestWindow";
  RegisterClassA(&wc);
  DWORD style = WS_POPUP | WS_CLIPCHILDREN | (options.Border ? WS_BORDER : 0);
  window_ = testing_support::RequireWindow(CreateWindowExA(0, wc.lpszClassName, "skinned", style, 40, 40,
                                                          options.Width, options.Height, nullptr, nullptr,
                                                          wc.hInstance, nullptr),
                                          "skinned test window");
  // The returned id indexes SkinWindowTable directly.
  int id = skin::AppendSkinWindow(skin::MakeFrameRecord(window_, {}));
  auto previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SkinnedTestWindow::Proc)));
  skin::SkinWindowTable[static_cast<std::size_t>(id)].PreviousProc = previous;
  skin::SetSkinProp(window_, skin::PropPreviousProc, reinterpret_cast<std::intptr_t>(previous));
  skin::SetSkinProp(window_, skin::PropListIndex, id);
  if (options.FrameImage) MakeFrameImage();
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
  testing_support::Pump(20);
}

SkinnedTestWindow::~SkinnedTestWindow() {
  DestroyWindow(window_);
  testing_support::Pump(10);
}

int SkinnedTestWindow::SkinId() const { return skin::FindSkinWindow(window_); }

skin::SkinWindowRecord& SkinnedTestWindow::Record() {
  return skin::SkinWindowTable[static_cast<std::size_t>(SkinId())];
}

void SkinnedTestWindow::MakeFrameImage() {
  auto& record = Record();
  // Calling it again keeps the existing image.
  if (record.FrameDc) return;
  RECT r{};
  GetWindowRect(window_, &r);
  // The image covers the whole window rectangle, not only the client area, so Proc offsets into
  // it.
  int w = r.right - r.left, h = r.bottom - r.top;
  // As the frame painters make it: a 32-bit ARGB picture handed to GDI, then filled.
  HBITMAP bitmap = nullptr;
  {
    graphics::Bitmap picture;
    picture.Create(w, h);
    // The HBITMAP is used after the Bitmap wrapper leaves scope.
    bitmap = picture.GetHBITMAP(0);
  }
  DIBSECTION dib{};
  GetObjectA(bitmap, sizeof dib, &dib);
  auto* bits = static_cast<std::uint8_t*>(dib.dsBm.bmBits);
  for (int y = 0; y < h; ++y) {
    // A negative height means rows run top-down; otherwise row y is stored at h - 1 - y, so with h
    // = 200, y = 0 lands in row 199.
    int row = dib.dsBmih.biHeight < 0 ? y : h - 1 - y;
    // Rows are stepped by bmWidthBytes, the stored stride, not by w * 4.
    auto* pixels = reinterpret_cast<std::uint32_t*>(bits + row * dib.dsBm.bmWidthBytes);
    for (int x = 0; x < w; ++x)
      pixels[x] = 0xFF000000u | (std::uint32_t(x & 0xFF) << 16) | (std::uint32_t(y & 0xFF) << 8) | 0x40;
  }
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // The object that was selected before is kept so the bitmap can later be selected out of the DC.
  skin::SetSkinProp(window_, skin::PropFrameOldObject, reinterpret_cast<std::intptr_t>(old));
  skin::SetSkinProp(window_, skin::PropFrameBitmap, reinterpret_cast<std::intptr_t>(bitmap));
  // From here on, Proc's WM_PAINT starts copying this image.
  record.FrameDc = dc;
  Repaint();
}

HWND SkinnedTestWindow::AddChild(const char* className, RECT at, DWORD style, DWORD exStyle, HWND parent,
                                 const char* text) {
  HWND child = testing_support::RequireWindow(
      CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, at.left, at.top, at.right - at.left,
                      at.bottom - at.top, parent ? parent : window_, nullptr, GetModuleHandleA(nullptr), nullptr),
      className);
  // Lets the child's creation and first paint messages run before it is used.
  testing_support::Pump(5);
  return child;
}

void SkinnedTestWindow::Repaint() {
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

LRESULT CALLBACK SkinnedTestWindow::Proc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  switch (message) {
    case WM_ERASEBKGND:
      // Claiming the background is erased leaves the area for the copy below.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(window, &ps);
      skin::SkinWindowRecord* record = skin::SkinRecordOf(window);
      // Without a record or a frame image, painting only validates the update region.
      if (record && record->FrameDc) {
        HDC dc = skin::GetClippedDc(window, ps.hdc);
        // With WS_BORDER the client area starts at (1, 1), so client pixel (0, 0) shows the
        // image's window pixel (1, 1).
        RECT client = skin::ClientOffsetInWindow(window);
        BitBlt(dc, 0, 0, client.right - client.left, client.bottom - client.top, record->FrameDc, client.left,
               client.top, SRCCOPY);
      }
      EndPaint(window, &ps);
      return 0;
    }
    case WM_DRAWITEM:
      // As a skinned parent does: its owner-drawn skinned buttons are painted by the skin.
      skin::DispatchOwnerDrawButton(skin::FindSkinWindow(window), *reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
      // The message then goes on to the previous procedure as well.
      break;
    case WM_NCDESTROY:
      // After this the record is gone, and SkinId returns 0.
      skin::RemoveSkinWindow(window);
      break;
  }
  return skin::PassToPreviousProc(window, message, wp, lp);
}

}  // namespace skin_tests
