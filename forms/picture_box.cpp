/*
 * A child window that shows a JPEG. SetPicture decodes it to BGRX pixels, copies them into a
 * 32-bit DIB section the box owns, and asks for a repaint. WindowProc fills the client area with
 * the button-face colour, blits the bitmap at its top-left, and turns left-button presses and
 * releases into events with client coordinates.
 */
#include "forms/jpeg_decode.h"
#include "forms/runtime_internal.h"
#include "forms/units.h"

namespace forms {

const char internal::kPictureClass[] = "QmPicture";

PictureBox::~PictureBox() {
  if (bitmap_) DeleteObject(bitmap_);
}

void PictureBox::Create(HWND parent, int id) {
  HWND hwnd = CreateWindowExA(0, internal::kPictureClass, def_.caption.c_str(),
                              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, def_.x, def_.y, def_.width,
                              def_.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleA(nullptr), nullptr);
  Adopt(hwnd, id);
  // A picture that fails to decode leaves the box blank, because the result is ignored here.
  if (!def_.picture.empty()) SetPicture(def_.picture);
}

bool PictureBox::SetPicture(const ByteBuffer& jpeg) {
  DecodedPicture picture;
  if (!DecodeJpeg(jpeg.data(), jpeg.size(), picture)) return false;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = picture.width;
  bi.bmiHeader.biHeight = -picture.height;  // top-down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return false;
  // Each 32-bit row is width*4 bytes with no padding, so the decoded buffer matches the DIB's
  // layout and copies in one block.
  memcpy(bits, picture.bgrx.data(), picture.bgrx.size());
  // The old bitmap is freed only after the new one exists, so a failed call keeps the current
  // picture.
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = bitmap;
  size_ = {picture.width, picture.height};
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
  return true;
}

LRESULT CALLBACK PictureBox::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* box = dynamic_cast<PictureBox*>(UnitOfWindow(hwnd));
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (box && box->bitmap_) {
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, box->bitmap_);
        // Only the picture's own size is drawn; any larger client area keeps the fill from
        // WM_ERASEBKGND.
        BitBlt(dc, 0, 0, box->size_.cx, box->size_.cy, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(reinterpret_cast<HDC>(wp), &r, GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      if (box) {
        Event e{msg == WM_LBUTTONDOWN ? EventKind::LeftDown : EventKind::LeftUp};
        // The cast to short keeps negative coordinates negative instead of reading them as large
        // unsigned values.
        e.x = static_cast<short>(LOWORD(lp));
        e.y = static_cast<short>(HIWORD(lp));
        box->Raise(e);
      }
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace forms
