/*
 * Runs the test thread's message loop until a condition holds or time runs out, and builds on it:
 * pointer moves, button presses and drags that wait for the system's tracking notices, an answerer
 * that clicks message boxes as they open, and pixel readers for windows, DCs and bitmaps.
 * SettlePointer is the shared wait. It pumps until TrackMouseEvent owes no leave or hover report
 * and every condition registered through AddPointerSettleCondition holds; otherwise it adds a test
 * failure naming what did not settle. Also encodes solid-colour JPEGs, makes temporary folders and
 * child windows, and throws when a window cannot be made.
 */
#include "tests/support/gui.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace testing_support {

void Pump(int ms) {
  // The condition never holds, so this always pumps for the full time.
  PumpUntil([] { return false; }, ms);
}

// The queue is drained before each check of `done`, so a condition that is already true returns
// after one drain. Between checks it waits up to 10 ms for new input. Unsigned subtraction keeps
// `elapsed` right even if GetTickCount wraps.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (done()) return true;
    DWORD elapsed = GetTickCount() - start;
    if (elapsed >= static_cast<DWORD>(timeoutMs)) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

namespace {
// The answerer in force on this thread. A newer answerer replaces an older one, and a destructor
// clears it.
thread_local MessageBoxAnswerer* current = nullptr;

// The icon of a box's visible icon static, if it has one.
HICON ShownIcon(HWND box) {
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    LONG style = GetWindowLongA(child, GWL_STYLE);  // the box itself may not show yet
    if ((style & SS_TYPEMASK) != SS_ICON || !(style & WS_VISIBLE)) continue;
    char cls[16] = {};
    GetClassNameA(child, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") == 0) return reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
  }
  return nullptr;
}
}

// The CBT hook is installed for the current thread only, so only boxes opened by this thread are
// answered.
MessageBoxAnswerer::MessageBoxAnswerer(int button) : button_(button) {
  current = this;
  hook_ = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
  UnhookWindowsHookEx(hook_);
  current = nullptr;
}

LRESULT CALLBACK MessageBoxAnswerer::Hook(int code, WPARAM wp, LPARAM lp) {
  // For HCBT_ACTIVATE, wp is the window being activated. Only windows of the dialog class are
  // recorded and answered.
  if (code == HCBT_ACTIVATE && current) {
    HWND box = reinterpret_cast<HWND>(wp);
    char cls[64] = {};
    GetClassNameA(box, cls, sizeof cls);
    if (std::string(cls) == "#32770") {
      char text[4096] = {}, caption[512] = {};
      GetDlgItemTextA(box, 0xFFFF, text, sizeof text);  // the message's static
      GetWindowTextA(box, caption, sizeof caption);
      current->texts_.push_back(text);
      current->boxes_.push_back({text, caption, ShownIcon(box)});
      // The click is posted, not sent, so it arrives through the box's own message loop once
      // activation has finished.
      PostMessageA(box, WM_COMMAND, MAKEWPARAM(current->button_, BN_CLICKED), 0);
    }
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

std::vector<std::uint8_t> EncodeJpeg(int width, int height, COLORREF colour) {
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  // jpeg_mem_dest allocates the output buffer itself. It is copied out and freed after
  // jpeg_destroy_compress.
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
  // Every row is the same colour, so one RGB row, in the order JCS_RGB declares, is written height
  // times.
  for (int x = 0; x < width; ++x) {
    row[x * 3] = GetRValue(colour);
    row[x * 3 + 1] = GetGValue(colour);
    row[x * 3 + 2] = GetBValue(colour);
  }
  // next_scanline goes up by one on each write, which ends the loop after image_height rows.
  while (info.next_scanline < info.image_height) {
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&info, &p, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<std::uint8_t> bytes(out, out + size);
  jpeg_destroy_compress(&info);
  free(out);
  return bytes;
}

namespace {

// One pixel of a DC, blitted into a 1 x 1 32-bit DIB.
std::uint32_t ReadPixel(HDC dc, int x, int y) {
  HDC mem = CreateCompatibleDC(dc);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = 1;
  bi.bmiHeader.biHeight = 1;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, 1, 1, dc, x, y, SRCCOPY);
  // The raw 0x00RRGGBB value; ColourOf turns it into a COLORREF.
  auto p = *static_cast<std::uint32_t*>(bits);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  return p;
}

COLORREF ColourOf(std::uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

}  // namespace

// Coordinates here are client coordinates; WindowPixelOf below measures from the window's outer
// corner.
COLORREF PixelOf(HWND hwnd, int x, int y) {
  HDC dc = GetDC(hwnd);
  auto p = ReadPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return ColourOf(p);
}

COLORREF WindowPixelOf(HWND hwnd, int x, int y) {
  HDC dc = GetWindowDC(hwnd);
  auto p = ReadPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return ColourOf(p);
}

namespace {

// Whether the pointer at `at` is on the tracked window's tracked part as the system's tracking
// judges it: inside the window's shape and on no child of it (one that lets the pointer through
// aside), on its client area or its frame as tracked. Other windows covering it do not count.
bool OnTrackedPart(HWND track, POINT at, bool frame) {
  RECT box{};
  if (!IsWindowVisible(track) || !GetWindowRect(track, &box) || !PtInRect(&box, at)) return false;
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  // `at` is a screen point while a window region is relative to the window rectangle's top-left,
  // hence the subtraction. A window without a region counts as all inside.
  const bool outsideShape = GetWindowRgn(track, region) != ERROR && !PtInRegion(region, at.x - box.left, at.y - box.top);
  DeleteObject(region);
  if (outsideShape) return false;
  POINT client = at;
  ScreenToClient(track, &client);
  // A child under the point takes the pointer unless its hit test answers HTTRANSPARENT.
  HWND child = ChildWindowFromPointEx(track, client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
  if (child && child != track && SendMessageA(child, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)) != HTTRANSPARENT)
    return false;
  const bool inClient = SendMessageA(track, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)) == HTCLIENT;
  // Without `frame` the tracked part is the client area, and with it the frame, so a pointer in
  // the client under frame tracking is off the part.
  return inClient != frame;
}

// What the system still has to tell a window that tracks the pointer, both on a timer of the
// hover time: its leave, once the pointer is off the tracked part (client or frame), or its hover,
// while the pointer rests on it. Empty when nothing is due.
std::string TrackingReportDue() {
  TRACKMOUSEEVENT query{};
  query.cbSize = sizeof query;
  // TME_QUERY fills `query` with the tracking now in force for this thread.
  query.dwFlags = TME_QUERY;
  if (!TrackMouseEvent(&query) || !query.hwndTrack || !IsWindow(query.hwndTrack)) return {};
  POINT at{};
  GetCursorPos(&at);
  const bool onPart = OnTrackedPart(query.hwndTrack, at, (query.dwFlags & TME_NONCLIENT) != 0);
  // A leave is owed while leave tracking is on and the pointer is off the part; a hover is owed
  // while hover tracking is on and the pointer rests on it.
  const char* due = (query.dwFlags & TME_LEAVE) && !onPart ? "leave"
                    : (query.dwFlags & TME_HOVER) && onPart ? "hover"
                                                             : nullptr;
  if (!due) return {};
  char cls[64] = {};
  GetClassNameA(query.hwndTrack, cls, sizeof cls);
  return std::string("a window of class \"") + cls + "\" that tracks the pointer was not told of its " + due;
}

struct SettleCondition {
  std::function<bool()> settled;
  const char* what;
};
std::vector<SettleCondition>& SettleConditions() {
  // A function-local static, so the list exists before its first use. Entries are only ever added.
  static std::vector<SettleCondition> conditions;
  return conditions;
}

}  // namespace

void AddPointerSettleCondition(std::function<bool()> settled, const char* what) {
  SettleConditions().push_back({std::move(settled), what});
}

bool SettlePointer(int timeoutMs) {
  auto unsettled = []() -> std::string {
    // Tracking reports are checked before the registered conditions, and the first reason that is
    // unmet is returned.
    if (std::string due = TrackingReportDue(); !due.empty()) return due;
    for (const SettleCondition& condition : SettleConditions())
      if (!condition.settled()) return condition.what;
    return {};
  };
  if (PumpUntil([&] { return unsettled().empty(); }, timeoutMs)) return true;
  // unsettled() is called again, so the failure reports what was still unmet when the time ran
  // out.
  ADD_FAILURE() << "after the pointer's move, within " << timeoutMs << " ms: " << unsettled();
  return false;
}

void MovePointerTo(HWND window, int x, int y, int pumpMs) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  // Coordinates here are client coordinates, unlike MovePointerToWindowPoint.
  SetCursorPos(p.x, p.y);
  SettlePointer();
  if (pumpMs > 0) Pump(pumpMs);
}

void SendMouseButton(DWORD flag, int pumpMs) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flag;
  SendInput(1, &input, sizeof input);
  SettlePointer();
  if (pumpMs > 0) Pump(pumpMs);
}

void DragPointer(HWND window, POINT from, POINT to, int steps) {
  ClientToScreen(window, &from);
  ClientToScreen(window, &to);
  SetCursorPos(from.x, from.y);
  SettlePointer();
  std::atomic<bool> released{false};
  // A second thread moves the pointer and releases the button. This leaves the test thread free to
  // keep pumping, so the window under test handles the drag while it happens.
  std::thread hand([&] {
    Sleep(80);
    for (int i = 1; i <= steps; ++i) {
      // Straight-line steps: from 0 to 100 in 4 steps visits 25, 50, 75 and 100, so the last step
      // lands exactly on `to`.
      SetCursorPos(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
      Sleep(30);
    }
    Sleep(80);
    INPUT up{};
    up.type = INPUT_MOUSE;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &up, sizeof up);
    released = true;
  });
  INPUT down{};
  down.type = INPUT_MOUSE;
  down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  SendInput(1, &down, sizeof down);
  while (!released) Pump(10);
  hand.join();
  SettlePointer();
}

std::uint32_t DcPixel(HDC dc, int x, int y) {
  DIBSECTION dib{};
  HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  // When a 32-bit DIB is selected into the DC, the pixel is read straight from its memory; any
  // other DC falls back to a 1 x 1 blit. Outside the DIB the result is 0.
  if (GetObjectA(bitmap, sizeof dib, &dib) == sizeof dib && dib.dsBm.bmBits && dib.dsBm.bmBitsPixel == 32) {
    if (x < 0 || y < 0 || x >= dib.dsBm.bmWidth || y >= dib.dsBm.bmHeight) return 0;
    // In a bottom-up DIB of height 10, y = 0 is stored in row 9.
    int row = dib.dsBmih.biHeight < 0 ? y : dib.dsBm.bmHeight - 1 - y;  // a DIB may be stored bottom-up
    auto* bits = static_cast<const std::uint8_t*>(dib.dsBm.bmBits);
    return *reinterpret_cast<const std::uint32_t*>(bits + row * dib.dsBm.bmWidthBytes + x * 4);
  }
  return ReadPixel(dc, x, y);
}

bool NearColour(COLORREF a, COLORREF b, int tolerance) {
  // Each channel must lie within `tolerance`: with a tolerance of 2, 100 against 103 fails.
  auto within = [&](int u, int v) { return u - v <= tolerance && v - u <= tolerance; };
  return within(GetRValue(a), GetRValue(b)) && within(GetGValue(a), GetGValue(b)) && within(GetBValue(a), GetBValue(b));
}

HBITMAP TopDownDib(int width, int height, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so row y starts at y * width.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  *bits = nullptr;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

std::vector<std::uint32_t> BitmapPixels(HBITMAP bitmap) {
  BITMAP bm{};
  if (!bitmap || !GetObjectA(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return {};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = bm.bmWidth;
  // The pixels are asked for top-down, so row 0 is the top row.
  info.bmiHeader.biHeight = -bm.bmHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bm.bmWidth) * static_cast<std::size_t>(bm.bmHeight));
  // Flushes pending GDI drawing so GetDIBits reads the bitmap's finished pixels.
  GdiFlush();
  HDC dc = GetDC(nullptr);
  GetDIBits(dc, bitmap, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  return pixels;
}

// Client-area pixels of `area`, returned row by row as COLORREFs. An empty or inverted area gives
// an empty result.
std::vector<COLORREF> PixelsOf(HWND hwnd, const RECT& area) {
  const int w = area.right - area.left, h = area.bottom - area.top;
  std::vector<COLORREF> out;
  if (w <= 0 || h <= 0) return out;
  HDC dc = GetDC(hwnd);
  HDC mem = CreateCompatibleDC(dc);
  void* bits = nullptr;
  HBITMAP bmp = TopDownDib(w, h, &bits);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, w, h, dc, area.left, area.top, SRCCOPY);
  GdiFlush();
  const auto* p = static_cast<const std::uint32_t*>(bits);
  out.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int i = 0; i < w * h; ++i) out.push_back(ColourOf(p[i]));
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(hwnd, dc);
  return out;
}

MemoryCanvas::MemoryCanvas(int width, int height) {
  HDC screen = GetDC(nullptr);
  dc_ = CreateCompatibleDC(screen);
  // The bitmap is made compatible with the screen DC, not with the new memory DC, whose default
  // bitmap is monochrome.
  bitmap_ = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  old_ = SelectObject(dc_, bitmap_);
}

MemoryCanvas::~MemoryCanvas() {
  SelectObject(dc_, old_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

TempFolder::TempFolder() {
  char base[MAX_PATH];
  GetTempPathA(MAX_PATH, base);
  char name[MAX_PATH];
  // GetTempFileNameA creates a unique empty file. Deleting it and making a directory under the
  // same name claims a fresh folder path.
  GetTempFileNameA(base, "qmt", 0, name);
  DeleteFileA(name);
  CreateDirectoryA(name, nullptr);
  path_ = name;
}

void RemoveFolder(const std::string& path) {
  std::string from = path;
  from.push_back('\0');  // the list of names ends in two NULs
  SHFILEOPSTRUCTA op{};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
  // Deletes the folder and everything in it, with no prompts or error dialogs.
  SHFileOperationA(&op);
}

TempFolder::~TempFolder() { RemoveFolder(path_); }

HWND MakeChildBox(HWND parent, const char* className, int x, int y, int w, int h, WNDPROC proc) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  wc.lpszClassName = className;
  // The result is ignored. Registering a name that is already registered fails and leaves the
  // first registration, with its window procedure, in place.
  RegisterClassA(&wc);
  return RequireWindow(CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE, x, y, w, h, parent, nullptr,
                                       wc.hInstance, nullptr),
                       className);
}

// An empty rectangle when the window has no region.
RECT WindowRegionBox(HWND window) {
  RECT box{};
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (GetWindowRgn(window, region) != ERROR) GetRgnBox(region, &box);
  DeleteObject(region);
  return box;
}

HWND RequireWindow(HWND window, const char* what) {
  if (window) return window;
  // The error code is read before any string is built, so later calls cannot overwrite it.
  const DWORD error = GetLastError();
  throw std::runtime_error(std::string("the window \"") + what + "\" could not be made (error " +
                           std::to_string(error) + ")");
}

// Makes and destroys a 1 x 1 popup, throwing with `what` if windows cannot be made at all.
void RequireWindowsCanBeMade(const char* what) {
  DestroyWindow(RequireWindow(CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                              GetModuleHandleA(nullptr), nullptr),
                              what));
}

std::string ColourHex(COLORREF colour) {
  char text[16];
  // Prints the COLORREF exactly as it is stored, blue byte first: RGB(0x12, 0x34, 0x56) prints
  // "563412".
  snprintf(text, sizeof text, "%06lX", static_cast<unsigned long>(colour));
  return text;
}

}  // namespace testing_support
