#include "skin/widgets/skin_scroll_bar.h"

#include <algorithm>

#include "skin/frame/skin_callback.h"

namespace skin {

void SkinScrollBar::Init() {
  WindowProcThunk = BuildMethodThunk(this, &WindowProcEntry, 4);
  WindowProcAddress = ByteSetAddress(WindowProcThunk);
}

void SkinScrollBar::FreeMembers() {
  hook_.Remove(WindowProcThunk);
  WindowProcThunk = {};
  WindowProcAddress = 0;
}

void SkinScrollBar::Attach(HWND window, std::optional<int> standalone, std::optional<int> minimum,
                           std::optional<int> maximum, std::optional<int> lineStep, std::optional<int> pageStep,
                           std::optional<int> position) {
  if (!IsWindow(window)) return;
  if (hook_.Window()) hook_.Remove(WindowProcThunk);
  if (WindowProcThunk.Empty()) Init();  // the old one stayed with a window's chain
  standalone_ = standalone.value_or(0) != 0;
  minimum_ = minimum.value_or(1);
  maximum_ = maximum.value_or(100);
  lineStep_ = lineStep.value_or(1);
  pageStep_ = pageStep.value_or(10);
  position_ = position.value_or(1);
  hook_.Install(window, WindowProcThunk);
}

void SkinScrollBar::Detach() {
  standalone_ = minimum_ = maximum_ = position_ = lineStep_ = pageStep_ = 0;
  ChangeCallback = nullptr;
}

int SkinScrollBar::Position(std::optional<int> value) {
  if (value) position_ = *value;
  return position_;
}

void SkinScrollBar::SetRange(std::optional<int> minimum, std::optional<int> maximum, std::optional<int> lineStep,
                             std::optional<int> pageStep, std::optional<int> position) {
  if (minimum) minimum_ = *minimum;
  if (maximum) maximum_ = *maximum;
  if (lineStep) lineStep_ = *lineStep;
  if (pageStep) pageStep_ = *pageStep;
  if (position) position_ = *position;
}

int SkinScrollBar::ScrollAction(int argument, std::optional<int> action) {
  // Drags and the parts under the pointer come with the painted bar.
  int step = action.value_or(ScrollNone);
  switch (step) {
    case ScrollLineBack: position_ = std::max(position_ - lineStep_, minimum_); break;
    case ScrollLineForward: position_ = std::min(position_ + lineStep_, maximum_); break;
    case ScrollPage:
      position_ = argument ? std::min(position_ + pageStep_, maximum_) : std::max(position_ - pageStep_, minimum_);
      break;
    case ScrollWheel: {
      int wheel = std::max(pageStep_ / 10, 1);
      position_ = argument ? std::min(position_ + wheel, maximum_) : std::max(position_ - wheel, minimum_);
      break;
    }
    default: step = ScrollNone; break;
  }
  if (step != ScrollNone && ChangeCallback) InvokeSkinCallback(ChangeCallback, {position_});
  return position_ != minimum_ && position_ != maximum_ ? 1 : 0;
}

LRESULT CALLBACK SkinScrollBar::WindowProcEntry(SkinScrollBar* const* self, HWND hwnd, UINT msg, WPARAM wp,
                                                LPARAM lp) {
  return (*self)->WindowProc(hwnd, msg, wp, lp);
}

LRESULT SkinScrollBar::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEWHEEL:
      if (vertical_) ScrollAction(static_cast<short>(HIWORD(wp)) > 0 ? 0 : 1, ScrollWheel);
      break;
    case WM_NCDESTROY: {
      LRESULT r = hook_.PassOn(hwnd, msg, wp, lp);
      hook_.Forget();
      Detach();
      return r;
    }
  }
  return hook_.PassOn(hwnd, msg, wp, lp);
}

}  // namespace skin
