/*
 * Records how a window looks on screen while it first appears, and judges those frames against its
 * finished look. ScreenFrames works in the window's own thread: a sent-message hook notes the
 * first WM_SHOWWINDOW that shows the watched window, and a retrieve-message hook then grabs an
 * image whenever the thread takes a message, skipping repeats. ScreenRecorder instead polls the
 * screen from a thread of its own. Backdrop puts a solid, click-through window behind. The free
 * functions find 8-pixel blocks that are still black or backdrop-coloured where the finished image
 * is not.
 */
#include "tests/app/screen_frames.h"

#include <utility>

namespace app_tests {
namespace {
// The hooks get no context, so they reach the recorder through this. Each constructor overwrites
// it and each destructor clears it, so one ScreenFrames may live at a time.
ScreenFrames* g_recorder = nullptr;
// Counts capture attempts after the show, repeats included; past 300, nothing more is grabbed.
constexpr int kMaxLooks = 300;
}  // namespace

ScreenFrames::ScreenFrames(std::function<HWND()> window, std::function<bool()> readyAtShow, std::size_t maxFrames)
    : window_(std::move(window)), readyCheck_(std::move(readyAtShow)), maxFrames_(maxFrames) {
  g_recorder = this;
  sentHook_ = SetWindowsHookExA(WH_CALLWNDPROC, OnSent, nullptr, GetCurrentThreadId());
  retrievedHook_ = SetWindowsHookExA(WH_GETMESSAGE, OnRetrieved, nullptr, GetCurrentThreadId());
}

ScreenFrames::~ScreenFrames() {
  if (sentHook_) UnhookWindowsHookEx(sentHook_);
  if (retrievedHook_) UnhookWindowsHookEx(retrievedHook_);
  g_recorder = nullptr;
}

// window_ is asked on every sent message until the show, since the watched window may not exist
// yet when the hook goes in. readyCheck_ runs inside that WM_SHOWWINDOW send.
LRESULT CALLBACK ScreenFrames::OnSent(int code, WPARAM wp, LPARAM lp) {
  ScreenFrames* self = g_recorder;
  if (code == HC_ACTION && self && !self->shown_) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lp);
    HWND watched = self->window_();
    if (watched && sent->hwnd == watched && sent->message == WM_SHOWWINDOW && sent->wParam) {
      self->shown_ = true;
      self->shownWindow_ = watched;
      self->shownAt_ = GetTickCount();
      self->readyAtShow_ = self->readyCheck_();
    }
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

// The thread is back in a message loop: everything painted so far may be on the screen.
LRESULT CALLBACK ScreenFrames::OnRetrieved(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION && g_recorder) g_recorder->Capture();
  return CallNextHookEx(nullptr, code, wp, lp);
}

// ms is measured from the show, so a frame at 40 ms was grabbed 40 ticks after WM_SHOWWINDOW. Only
// images that differ from the last kept one are stored.
void ScreenFrames::Capture() {
  if (!shown_ || stopped_ || frames_.size() >= maxFrames_) return;
  if (!IsWindow(shownWindow_) || !IsWindowVisible(shownWindow_)) return;
  // The start's frames come early; a busy loop later (timers) must not pay a read each time.
  if (++looks_ > kMaxLooks) return;
  testing_support::WindowImage image(shownWindow_);
  if (!frames_.empty() && frames_.back().image == image) return;
  frames_.push_back({std::move(image), GetTickCount() - shownAt_});
}

// Images of different sizes never match; with no areas, any two images of one size count as the
// same.
bool SameIn(const testing_support::WindowImage& image, const testing_support::WindowImage& finished,
            const std::vector<RECT>& areas) {
  if (image.Width() != finished.Width() || image.Height() != finished.Height()) return false;
  for (const RECT& area : areas)
    if (!image.DifferencesIn(finished, area, 1).empty()) return false;
  return true;
}

// Each frame becomes "finished" or the caller's name for it, with its time, e.g. "blank@0ms,
// finished@31ms"; no frames give "no frame".
std::string ScreenFrames::Describe(const testing_support::WindowImage& finished, const std::vector<RECT>& areas,
                                   const std::function<std::string(const testing_support::WindowImage&)>& name) const {
  std::string text;
  for (const Frame& frame : frames_) {
    if (!text.empty()) text += ", ";
    text += SameIn(frame.image, finished, areas) ? std::string("finished") : name(frame.image);
    text += '@';
    text += std::to_string(frame.ms);
    text += "ms";
  }
  return text.empty() ? "no frame" : text;
}

// No frames counts as not finished, so a show that was never seen cannot pass.
bool ScreenFrames::AllFinished(const testing_support::WindowImage& finished, const std::vector<RECT>& areas) const {
  if (frames_.empty()) return false;
  for (const Frame& frame : frames_)
    if (!SameIn(frame.image, finished, areas)) return false;
  return true;
}

}  // namespace app_tests

namespace app_tests {

// A top-down 32-bit DIB section receives a copy of the screen rectangle. A rectangle with no width
// or height gives an image with no pixels.
ScreenImage ScreenImage::Grab(const RECT& rect) {
  ScreenImage image;
  image.rect = rect;
  const int w = image.Width(), h = image.Height();
  if (w <= 0 || h <= 0) return image;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(mem, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits) {
    HGDIOBJ old = SelectObject(mem, bitmap);
    BitBlt(mem, 0, 0, w, h, screen, rect.left, rect.top, SRCCOPY);
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    image.pixels.assign(p, p + static_cast<std::size_t>(w) * h);
    for (auto& px : image.pixels) px &= 0x00FFFFFF;
    SelectObject(mem, old);
  }
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return image;
}

bool ScreenImage::operator==(const ScreenImage& other) const {
  return EqualRect(&rect, &other.rect) && pixels == other.pixels;
}

// Pixels hold 0x00RRGGBB, so the bytes are unpacked into RGB order. Outside the image, or with no
// pixels, the result is CLR_INVALID.
COLORREF ScreenImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height() || pixels.empty()) return CLR_INVALID;
  std::uint32_t p = pixels[static_cast<std::size_t>(y) * Width() + x];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

ScreenRecorder::ScreenRecorder(std::function<HWND()> find, std::size_t maxFrames)
    : find_(std::move(find)), maxFrames_(maxFrames) {
  thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

ScreenRecorder::~ScreenRecorder() { Stop(); }

// The flag is raised before the join so Run's loop sees it. A second call finds thread_ null and
// returns, and after Stop, frames_ is no longer written.
void ScreenRecorder::Stop() {
  InterlockedExchange(&stop_, 1);
  if (!thread_) return;
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
  thread_ = nullptr;
}

// Each pass finds the window and waits for it to be visible. The clock starts at the first visible
// pass, and each pass grabs the current window rectangle. Hiding after being seen, the frame cap
// or stop_ ends the loop.
DWORD WINAPI ScreenRecorder::Run(LPVOID param) {
  auto* self = static_cast<ScreenRecorder*>(param);
  HWND window = nullptr;
  DWORD shownAt = 0;
  while (!InterlockedCompareExchange(&self->stop_, 0, 0)) {
    if (!window || !IsWindow(window)) {
      window = self->find_();
      if (!window) {
        Sleep(1);
        continue;
      }
    }
    if (!IsWindowVisible(window)) {
      if (shownAt) break;  // hidden again: its start is over
      Sleep(0);
      continue;
    }
    if (!shownAt) shownAt = GetTickCount();
    RECT rect{};
    GetWindowRect(window, &rect);
    ScreenImage image = ScreenImage::Grab(rect);
    image.ms = GetTickCount() - shownAt;
    if (self->frames_.empty() || !(self->frames_.back() == image)) self->frames_.push_back(std::move(image));
    if (self->frames_.size() >= self->maxFrames_) break;
  }
  return 0;
}

namespace {

LRESULT CALLBACK BackdropProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCHITTEST) return HTTRANSPARENT;
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

// The class is registered once per process by the static initializer. If that or window creation
// fails, the object has no window and does not wait.
Backdrop::Backdrop(const RECT& rect, COLORREF colour) : brush_(CreateSolidBrush(colour)) {
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = BackdropProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QmTestBackdrop";
    return RegisterClassA(&wc) != 0;
  }();
  if (!registered) return;
  window_ = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, "QmTestBackdrop", "", WS_POPUP, rect.left, rect.top,
                            rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  if (!window_) return;
  SetClassLongPtrA(window_, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush_));
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  // Until the screen shows it: the desktop's DC reads what the X server has.
  RECT r{};
  GetWindowRect(window_, &r);
  const DWORD start = GetTickCount();
  MSG msg;
  // Waits up to 10 seconds, pumping messages, until a grab of the window's rectangle shows nothing
  // but the backdrop colour.
  while (GetTickCount() - start < 10000) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    if (OnlyBackdrop(ScreenImage::Grab(r), colour)) break;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

Backdrop::~Backdrop() {
  if (window_) DestroyWindow(window_);
  if (brush_) DeleteObject(brush_);
}

namespace {
constexpr int kBlock = 8;

// COLORREF keeps red in the low byte and pixels keep it in bits 16 to 23, so RGB(255, 0, 0),
// 0x0000FF, becomes 0xFF0000.
std::uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Whether every pixel of the block is `value`.
bool BlockIs(const ScreenImage& image, int bx, int by, std::uint32_t value) {
  for (int y = by; y < by + kBlock; ++y)
    for (int x = bx; x < bx + kBlock; ++x)
      if (image.pixels[static_cast<std::size_t>(y) * image.Width() + x] != value) return false;
  return true;
}
}  // namespace

bool OnlyBackdrop(const ScreenImage& frame, COLORREF backdrop) {
  if (frame.pixels.empty()) return false;
  const std::uint32_t value = Rgb(backdrop);
  for (std::uint32_t p : frame.pixels)
    if (p != value) return false;
  return true;
}

// Only whole 8x8 blocks are tested; edge remnants are skipped. A block counts once when the frame
// has it all black or all backdrop while the finished image does not. The first four are listed,
// e.g. "3 blocks, e.g. 0,8(black) 16,8(backdrop) 24,8(black)"; no such block gives an empty
// string.
std::string UnpaintedBlocks(const ScreenImage& frame, const ScreenImage& finished, COLORREF backdrop) {
  if (frame.Width() != finished.Width() || frame.Height() != finished.Height() || frame.pixels.empty())
    return "a frame of another size";
  const std::uint32_t under = Rgb(backdrop);
  std::string text;
  int count = 0;
  for (int by = 0; by + kBlock <= frame.Height(); by += kBlock)
    for (int bx = 0; bx + kBlock <= frame.Width(); bx += kBlock)
      for (std::uint32_t value : {0u, under}) {
        if (!BlockIs(frame, bx, by, value) || BlockIs(finished, bx, by, value)) continue;
        if (++count <= 4) {
          if (!text.empty()) text += ' ';
          text += std::to_string(bx);
          text += ',';
          text += std::to_string(by);
          text += value ? "(backdrop)" : "(black)";
        }
        break;
      }
  if (!count) return {};
  return std::to_string(count) + " blocks, e.g. " + text;
}

// Frames showing only the backdrop are skipped until one does not. From then on, every frame
// counts as mapped and is judged, and bad counts those with unpainted blocks.
FrameVerdict JudgeFrames(const std::vector<ScreenImage>& frames, const ScreenImage& finished, COLORREF backdrop) {
  FrameVerdict verdict;
  for (const ScreenImage& frame : frames) {
    if (!verdict.mapped && OnlyBackdrop(frame, backdrop)) continue;
    ++verdict.mapped;
    std::string blocks = UnpaintedBlocks(frame, finished, backdrop);
    if (blocks.empty()) continue;
    ++verdict.bad;
    if (!verdict.text.empty()) verdict.text += "; ";
    verdict.text += std::to_string(frame.ms) + "ms: " + blocks;
  }
  return verdict;
}

}  // namespace app_tests
