#pragma once
// A tooltip window's tool read back (TTM_GETTOOLINFOA with the structure's first form, its text
// through TTM_GETTEXTA unless the tool asks its owner for it).
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace skin_tests {

struct Tool {
  bool found = false;
  RECT rect{};
  std::string text;
  LPSTR textPointer = nullptr;
  UINT flags = 0;
};

inline Tool ReadTool(HWND tip, HWND owner, UINT id) {
  char text[256] = {};
  TTTOOLINFOA ti{};
  ti.cbSize = TTTOOLINFOA_V1_SIZE;
  ti.hwnd = owner;
  ti.uId = id;
  ti.lpszText = text;
  Tool tool;
  tool.found = SendMessageA(tip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti)) != 0;
  tool.rect = ti.rect;
  tool.textPointer = ti.lpszText;
  tool.flags = ti.uFlags;
  if (tool.found && ti.lpszText != LPSTR_TEXTCALLBACKA) {
    ti.lpszText = text;
    SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&ti));
    tool.text = text;
  }
  return tool;
}

}  // namespace skin_tests
