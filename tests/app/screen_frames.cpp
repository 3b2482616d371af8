#include "tests/app/screen_frames.h"

#include <utility>

namespace app_tests {
namespace {
ScreenFrames* g_recorder = nullptr;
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

void ScreenFrames::Capture() {
  if (!shown_ || stopped_ || frames_.size() >= maxFrames_) return;
  if (!IsWindow(shownWindow_) || !IsWindowVisible(shownWindow_)) return;
  // The start's frames come early; a busy loop later (timers) must not pay a read each time.
  if (++looks_ > kMaxLooks) return;
  testing_support::WindowImage image(shownWindow_);
  if (!frames_.empty() && frames_.back().image == image) return;
  frames_.push_back({std::move(image), GetTickCount() - shownAt_});
}

bool SameIn(const testing_support::WindowImage& image, const testing_support::WindowImage& finished,
            const std::vector<RECT>& areas) {
  if (image.Width() != finished.Width() || image.Height() != finished.Height()) return false;
  for (const RECT& area : areas)
    if (!image.DifferencesIn(finished, area, 1).empty()) return false;
  return true;
}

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

bool ScreenFrames::AllFinished(const testing_support::WindowImage& finished, const std::vector<RECT>& areas) const {
  if (frames_.empty()) return false;
  for (const Frame& frame : frames_)
    if (!SameIn(frame.image, finished, areas)) return false;
  return true;
}

}  // namespace app_tests
