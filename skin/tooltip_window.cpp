#include "skin/tooltip_window.h"

#include <commctrl.h>

namespace skin {

TooltipWindow::~TooltipWindow() { Destroy(); }

bool TooltipWindow::Create(HWND owner, bool balloon) {
  Destroy();
  owner_ = owner;
  DWORD style = WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP | (balloon ? TTS_BALLOON : 0);
  window_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, style, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
  return window_ != nullptr;
}

void TooltipWindow::Destroy() {
  // The tooltip dies with its owner; only a live one is destroyed here.
  if (window_ && IsWindow(window_) && GetWindowThreadProcessId(window_, nullptr) == GetCurrentThreadId())
    DestroyWindow(window_);
  window_ = nullptr;
}

namespace {
TTTOOLINFOA ToolInfo(HWND owner, UINT id) {
  TTTOOLINFOA ti{};
  ti.cbSize = TTTOOLINFOA_V1_SIZE;
  ti.hwnd = owner;
  ti.uId = id;
  return ti;
}
}  // namespace

bool TooltipWindow::AddTool(const RECT& area, const qm::Text& text, UINT id) {
  if (!window_) return false;
  TTTOOLINFOA ti = ToolInfo(owner_, id);
  ti.uFlags = TTF_SUBCLASS;
  ti.rect = area;
  ti.lpszText = const_cast<char*>(text.c_str());
  return SendMessageA(window_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)) != 0;
}

void TooltipWindow::SetToolText(UINT id, const qm::Text& text) {
  if (!window_) return;
  TTTOOLINFOA ti = ToolInfo(owner_, id);
  ti.lpszText = const_cast<char*>(text.c_str());
  SendMessageA(window_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
}

void TooltipWindow::SetToolRect(UINT id, const RECT& area) {
  if (!window_) return;
  TTTOOLINFOA ti = ToolInfo(owner_, id);
  ti.rect = area;
  SendMessageA(window_, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&ti));
}

void TooltipWindow::RemoveTool(UINT id) {
  if (!window_) return;
  TTTOOLINFOA ti = ToolInfo(owner_, id);
  SendMessageA(window_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

void TooltipWindow::SetMaxTipWidth(int width) {
  if (window_) SendMessageA(window_, TTM_SETMAXTIPWIDTH, 0, width);
}

}  // namespace skin
