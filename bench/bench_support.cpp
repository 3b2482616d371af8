/*
 * Builds what the skin benchmarks stand on: a clock, a visible skinned popup and plain child
 * windows. MakeSkinnedBenchWindow starts the skin if GDI+ is not running and creates the popup. It
 * appends a frame record to the skin window table and stores that record's index in the window's
 * PropListIndex prop. It then selects a one-colour bitmap into a memory DC that becomes the
 * record's FrameDc, which skinned controls copy their background from. EndSkinnedBenchWindow must
 * be called before the window goes away, so that the record and its background are released.
 */
#include "bench/bench_support.h"

#include "graphics/bitmap.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"

namespace bench {

// Absolute seconds since the counter started; only the difference between two calls means
// anything.
double Now() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return double(t.QuadPart) / double(f.QuadPart);
}

SkinnedBenchWindow MakeSkinnedBenchWindow(const char* className, DWORD style, RECT at, std::uint32_t argb) {
  // A zero token means GDI+ is not running, and graphics::Bitmap below needs it.
  if (!skin::GdiPlusToken) skin::SkinStartup();
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = className;
  // The result is not checked, so a later call with the same class name simply uses the class
  // registered first.
  RegisterClassA(&wc);
  const int width = at.right - at.left, height = at.bottom - at.top;
  HWND window = CreateWindowExA(0, className, "bench", WS_POPUP | WS_VISIBLE | style, at.left, at.top, width, height,
                                nullptr, nullptr, wc.hInstance, nullptr);
  int id = skin::AppendSkinWindow(skin::MakeFrameRecord(window, {}));
  skin::SetSkinProp(window, skin::PropListIndex, id);
  HBITMAP bitmap = nullptr;
  {
    graphics::Bitmap picture;
    picture.Create(width, height);
    bitmap = picture.GetHBITMAP(argb);
  }
  HDC frame = CreateCompatibleDC(nullptr);
  // The previous DC object and the bitmap are kept as props, and removing the record uses them to
  // free the background.
  HGDIOBJ old = SelectObject(frame, bitmap);
  skin::SkinWindowTable[static_cast<std::size_t>(id)].FrameDc = frame;
  skin::SetSkinProp(window, skin::PropFrameOldObject, reinterpret_cast<std::intptr_t>(old));
  skin::SetSkinProp(window, skin::PropFrameBitmap, reinterpret_cast<std::intptr_t>(bitmap));
  return {window, id};
}

void EndSkinnedBenchWindow(const SkinnedBenchWindow& w) {
  // The record is removed before the window is destroyed, while its props can still be read.
  skin::RemoveSkinWindow(w.window);  // frees the background with the record
  DestroyWindow(w.window);
}

HWND MakeBenchChild(HWND parent, const char* className, RECT at) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = className;
  RegisterClassA(&wc);
  return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE, at.left, at.top, at.right - at.left,
                         at.bottom - at.top, parent, nullptr, wc.hInstance, nullptr);
}

}  // namespace bench
