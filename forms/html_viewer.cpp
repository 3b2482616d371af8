#include "forms/units.h"

namespace forms {

struct HtmlViewer::Impl {};

HtmlViewer::HtmlViewer(Form& form, const UnitDef& def) : Unit(form, def) {}
HtmlViewer::~HtmlViewer() = default;

void HtmlViewer::Create(HWND parent, int id) {
  HWND hwnd = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL,
                              def_.x, def_.y, def_.width, def_.height, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  Adopt(hwnd, id);
  if (!def_.address.empty()) Navigate(def_.address);
}

void HtmlViewer::Navigate(const Text& address) { address_ = address; }

bool HtmlViewer::ShowsFallback() const { return false; }

}  // namespace forms
