#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "common/fatal.h"
#include "forms/definitions.h"
#include "forms/units.h"

namespace forms {

class Form {
 public:
  explicit Form(const FormDef& def);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const FormDef& Def() const { return def_; }
  HWND Window() const { return hwnd_; }

  Unit* Find(const Text& name) const;
  Unit* FindById(int id) const;
  // The named unit as its kind; a missing unit or another kind is a fatal error.
  template <class T>
  T& Get(const Text& name) const {
    auto* unit = dynamic_cast<T*>(Find(name));
    if (!unit) qm::FatalError("窗口单元不存在: " + name);
    return *unit;
  }
  const std::vector<std::unique_ptr<Unit>>& Units() const { return units_; }

  void Close();    // asks "may close" first
  void Destroy();  // no question

  // Routes a child's WM_COMMAND / WM_NOTIFY to its unit (containers forward here too).
  bool Route(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

 // For the runtime: creates the window and its units.
  void Build();
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 private:
  FormDef def_;
  HWND hwnd_ = nullptr;
  std::vector<std::unique_ptr<Unit>> units_;
};

}  // namespace forms
