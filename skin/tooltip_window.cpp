/*
 * Wraps a parentless system tooltip window. Create must come first, because every other call sends
 * a message to the window it stores and names tools by the stored owner and an id. Each message
 * gets a freshly built tool description.
 */
#include "skin/tooltip_window.h"

#include <commctrl.h>

namespace skin {
namespace {

// The first form of TOOLINFOA (up to lpszText), built afresh for every tool message.
TTTOOLINFOA ToolInfo(HWND owner, UINT id, const RECT& area, const char* text) {
  TTTOOLINFOA ti{};
  // The first-form size lets common-control versions that know only that form accept the
  // structure; TTF_SUBCLASS makes the tooltip watch the owner's mouse messages itself.
  ti.cbSize = TTTOOLINFOA_V1_SIZE;  // 40 bytes on i686, more where pointers are wider
  ti.uFlags = TTF_SUBCLASS;
  ti.hwnd = owner;
  ti.uId = id;
  ti.rect = area;
  ti.hinst = nullptr;
  ti.lpszText = const_cast<char*>(text);
  return ti;
}

constexpr RECT kNoRect{0, 0, 0, 0};

}  // namespace

HWND TooltipWindow::Create(HWND owner, int balloon) {
  Owner = owner;
  DWORD style = TTS_ALWAYSTIP | (balloon ? TTS_BALLOON : 0);
  Window = CreateWindowExA(0, TOOLTIPS_CLASSA, "", style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  return Window;
}

void TooltipWindow::AddTool(const RECT& area, const qm::Text& text, UINT id) {
  TTTOOLINFOA ti = ToolInfo(Owner, id, area, text.c_str());
  SendMessageA(Window, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

void TooltipWindow::AddCallbackTool(const RECT& area, UINT id) {
  TTTOOLINFOA ti = ToolInfo(Owner, id, area, LPSTR_TEXTCALLBACKA);
  SendMessageA(Window, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

LRESULT TooltipWindow::SetBackColour(qm::Colour colour) {
  return SendMessageA(Window, TTM_SETTIPBKCOLOR, colour, 0);
}

LRESULT TooltipWindow::SetTextColour(qm::Colour colour) {
  return SendMessageA(Window, TTM_SETTIPTEXTCOLOR, colour, 0);
}

int TooltipWindow::SetMaxWidth(int width) {
  // The width travels in lParam, and wParam is unused.
  return static_cast<int>(SendMessageA(Window, TTM_SETMAXTIPWIDTH, 0, width));
}

void TooltipWindow::DeleteTool(UINT id) {
  // Deletion and text updates find the tool by owner and id alone, so an empty rectangle is
  // passed.
  TTTOOLINFOA ti = ToolInfo(Owner, id, kNoRect, nullptr);
  SendMessageA(Window, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

void TooltipWindow::SetToolRect(UINT id, const RECT& area) {
  TTTOOLINFOA ti = ToolInfo(Owner, id, area, nullptr);
  SendMessageA(Window, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&ti));
}

void TooltipWindow::SetToolText(UINT id, const qm::Text& text) {
  TTTOOLINFOA ti = ToolInfo(Owner, id, kNoRect, text.c_str());
  SendMessageA(Window, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
}

}  // namespace skin
