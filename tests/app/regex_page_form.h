#pragma once
// The main window's definition opened without its start-up (no skin, no threads, no home
// page), for driving the tool pages' units with real messages.
#include <windows.h>

#include "forms/form.h"

namespace app_tests {

class ToolPageForm {
 public:
  // Shows "POST工具" and the tool page `toolPage` (0-based) of it.
  explicit ToolPageForm(int toolPage);
  ~ToolPageForm();
  ToolPageForm(const ToolPageForm&) = delete;
  ToolPageForm& operator=(const ToolPageForm&) = delete;

  forms::Form& Form() const { return *form_; }
  template <class T>
  T& Unit(const char* name) const {
    return form_->Get<T>(name);
  }
  HWND Window(const char* name) const { return form_->Find(name)->Window(); }
  void Click(const char* button) const;  // BM_CLICK: a real press and release
  void SetText(const char* unit, const qm::Text& text) const;  // WM_SETTEXT
  qm::Text Text(const char* unit) const;

 private:
  forms::Form* form_ = nullptr;
};

}  // namespace app_tests
