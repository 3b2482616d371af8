#pragma once
// The list view's own scroll bars. In this plain form the list keeps the system's bars for
// the eye; these bars hook the list's window, keep a position in a range and report every
// step (line, page, wheel) to their change callback.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "common/skin_callback.h"
#include "skin/frame/method_thunk.h"
#include "skin/frame/window_proc_hook.h"

namespace skin {

// `ScrollBarAction`: what a step does.
enum ScrollBarAction : int {
  ScrollNone = 0,
  ScrollDrag = 1,
  ScrollLineBack = 2,
  ScrollLineForward = 3,
  ScrollPage = 4,
  ScrollWheel = 5,
};

// What the vertical and the horizontal bar share.
class SkinScrollBar {
 public:
  SkinScrollBar(const SkinScrollBar&) = delete;
  SkinScrollBar& operator=(const SkinScrollBar&) = delete;

  void Init();  // builds the window-procedure thunk and keeps its address
  // Takes the bar's procedure out of its window's chain, then frees the thunk.
  void FreeMembers();

  // Hooks `window`; the range and steps take their defaults when not given.
  void Attach(HWND window, std::optional<int> standalone = std::nullopt, std::optional<int> minimum = std::nullopt,
              std::optional<int> maximum = std::nullopt, std::optional<int> lineStep = std::nullopt,
              std::optional<int> pageStep = std::nullopt, std::optional<int> position = std::nullopt);
  // Forgets the window and every setting; the procedure stays in the chain (the bar
  // detaches while its window is being destroyed).
  void Detach();
  int Position(std::optional<int> value = std::nullopt);
  void SetRange(std::optional<int> minimum = std::nullopt, std::optional<int> maximum = std::nullopt,
                std::optional<int> lineStep = std::nullopt, std::optional<int> pageStep = std::nullopt,
                std::optional<int> position = std::nullopt);
  // One step: for a page or wheel step `argument` 0 moves toward the minimum, else toward
  // the maximum. Every step but none reports the position to the change callback. 1 while
  // the position lies strictly inside the range afterwards, else 0.
  int ScrollAction(int argument, std::optional<int> action = std::nullopt);
  void SetChangeCallback(qm::SkinCallback callback) { ChangeCallback = callback; }

  HWND Window() const { return hook_.Window(); }
  std::uintptr_t WindowProcAddress = 0;

 protected:
  explicit SkinScrollBar(bool vertical) : vertical_(vertical) { Init(); }
  ~SkinScrollBar() { FreeMembers(); }

 private:
  static LRESULT CALLBACK WindowProcEntry(SkinScrollBar* const* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  bool vertical_;
  MethodThunk WindowProcThunk;
  WindowProcHook hook_;
  int standalone_ = 0;
  int minimum_ = 0;
  int maximum_ = 0;
  int position_ = 0;
  int lineStep_ = 0;
  int pageStep_ = 0;
  qm::SkinCallback ChangeCallback;
};

class SkinVScrollBar : public SkinScrollBar {
 public:
  SkinVScrollBar() : SkinScrollBar(true) {}
  void ResetRange() { SetRange(0, 0, std::nullopt, std::nullopt, 0); }
};

class SkinHScrollBar : public SkinScrollBar {
 public:
  SkinHScrollBar() : SkinScrollBar(false) {}
};

}  // namespace skin
