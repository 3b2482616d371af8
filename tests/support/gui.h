#pragma once
// Helpers for tests that drive real windows with real messages.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Dispatches messages for about `ms` milliseconds.
void Pump(int ms);
// Pumps until `done` holds or `timeoutMs` passes; true when it held.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// While alive, every message box this thread opens is answered with `button` (IDOK by
// default) as soon as it activates; what each box showed is kept.
class MessageBoxAnswerer {
 public:
  struct Box {
    std::string text;
    std::string caption;
    HICON icon = nullptr;  // the icon the box shows; null when it shows none
  };
  explicit MessageBoxAnswerer(int button = IDOK);
  ~MessageBoxAnswerer();
  const std::vector<std::string>& Texts() const { return texts_; }
  const std::vector<Box>& Boxes() const { return boxes_; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp);
  HHOOK hook_;
  int button_;
  std::vector<std::string> texts_;
  std::vector<Box> boxes_;
};

// A small baseline JPEG of one colour, made with libjpeg.
std::vector<std::uint8_t> EncodeJpeg(int width, int height, COLORREF colour);

// The colour of a pixel as the window shows it.
COLORREF PixelOf(HWND hwnd, int x, int y);
// The colour of a pixel in window coordinates (its non-client area included), read through
// the whole-window DC.
COLORREF WindowPixelOf(HWND hwnd, int x, int y);
// The 32-bit pixel (0xAARRGGBB as stored) at (x, y) of a memory DC's selected bitmap.
std::uint32_t DcPixel(HDC dc, int x, int y);
// A 32-bit top-down DIB section of that size; `bits` gets its pixels (0xAARRGGBB, top row first).
HBITMAP TopDownDib(int width, int height, void** bits);
// Every pixel of a bitmap as 32-bit 0xAARRGGBB, top row first (the bitmap's width a row); empty
// for no bitmap. GDI's pending drawing is flushed first.
std::vector<std::uint32_t> BitmapPixels(HBITMAP bitmap);
// The pixels of a client rectangle of a window, row by row (COLORREF each).
std::vector<COLORREF> PixelsOf(HWND hwnd, const RECT& area);

// The bounding box of a window's region (window coordinates); empty when it has none.
RECT WindowRegionBox(HWND window);

// Colours equal channel by channel within `tolerance` (blending may differ by 1).
bool NearColour(COLORREF a, COLORREF b, int tolerance = 1);
// The colour as six hex digits (BBGGRR), for failure messages.
std::string ColourHex(COLORREF colour);

// A screen-compatible bitmap selected into a memory DC, for painting a test reads back.
class MemoryCanvas {
 public:
  MemoryCanvas(int width, int height);
  ~MemoryCanvas();
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;
  HDC Dc() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// The longest a test waits for a state it needs: generous, so that a loaded machine reaches it.
constexpr int kStateDeadlineMs = 10000;

// Pumps until what the pointer's place means has reached this process's windows: its moves and
// presses are dispatched, and a window that tracks the pointer has been told what it asked for,
// its leave once the pointer is off it, its hover while the pointer rests on it (the system tells
// both only on a timer of the hover time, 400 ms for a leave, so a fixed short wait reads the
// window before or after it at random). When that does not happen within `timeoutMs` the test
// fails here and false is returned.
bool SettlePointer(int timeoutMs = kStateDeadlineMs);
// A state SettlePointer waits for as well, added once by a program whose windows go on changing
// on their own after the pointer moved (fades on a timer); `what` names it in a failure.
void AddPointerSettleCondition(std::function<bool()> settled, const char* what);

// The real pointer: moved to a client point of a window (SetCursorPos), a button pressed or
// released where it is (SendInput with MOUSEEVENTF_LEFTDOWN, ...); both settle the pointer
// (SettlePointer) and then pump `pumpMs` more.
void MovePointerTo(HWND window, int x, int y, int pumpMs = 0);
void SendMouseButton(DWORD flag, int pumpMs = 0);
// A real left-button drag from client point `from` to `to` of the window in `steps` moves. The
// moves and the release come from another thread, so a modal loop the press starts on this
// thread (the system's moving and sizing) sees them; this thread pumps until the release.
void DragPointer(HWND window, POINT from, POINT to, int steps = 8);

// A window a test needs, as it was made; when it could not be made, the test ends here as failed (an
// exception GoogleTest reports as the test's failure) naming what and the system's error, and the
// tests after it run as usual.
HWND RequireWindow(HWND window, const char* what);
// The same for a fixture that cannot be stopped midway, such as a form's load (which ends the
// program when its window cannot be made): a probe window is made and destroyed first.
void RequireWindowsCanBeMade(const char* what);

// Removes a folder with everything in it (no dialogs).
void RemoveFolder(const std::string& path);

// A visible child window of a class of its own (registered here once per name) with the arrow
// cursor; `proc` answers its messages.
HWND MakeChildBox(HWND parent, const char* className, int x, int y, int w, int h, WNDPROC proc = DefWindowProcA);

// A scratch folder under the temporary folder, removed by the destructor.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace testing_support
