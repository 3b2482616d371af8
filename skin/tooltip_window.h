#pragma once
// A system tooltip control owned by one window.
#include <windows.h>

#include "common/text.h"

namespace skin {

class TooltipWindow {
 public:
  TooltipWindow() = default;
  ~TooltipWindow();
  TooltipWindow(const TooltipWindow&) = delete;
  TooltipWindow& operator=(const TooltipWindow&) = delete;

  bool Create(HWND owner, bool balloon = false);
  void Destroy();
  bool AddTool(const RECT& area, const qm::Text& text, UINT id);
  void SetToolText(UINT id, const qm::Text& text);
  void SetToolRect(UINT id, const RECT& area);
  void RemoveTool(UINT id);
  void SetMaxTipWidth(int width);
  HWND Window() const { return window_; }

 private:
  HWND window_ = nullptr;
  HWND owner_ = nullptr;
};

}  // namespace skin
