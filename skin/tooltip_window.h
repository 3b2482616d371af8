#pragma once
// A system tooltip window through which a skin shows tips for rectangles of one owner window.
// The tooltip window has no parent, so it outlives its owner; releasing or copying the object
// never touches it (a copy names the same tooltip window).
#include <windows.h>

#include "common/colour.h"
#include "common/text.h"

namespace skin {

class TooltipWindow {
 public:
  // Makes a new tooltip window for the owner's tools and answers it (0 when creation failed).
  // A second Create makes a second window and forgets the first.
  HWND Create(HWND owner, int balloon = 0);
  void AddTool(const RECT& area, const qm::Text& text, UINT id);
  // A tool whose text the tooltip asks the owner for (TTN_GETDISPINFO) each time it shows.
  void AddCallbackTool(const RECT& area, UINT id);
  LRESULT SetBackColour(qm::Colour colour);
  LRESULT SetTextColour(qm::Colour colour);
  // Answers the previous maximum width (-1: none).
  int SetMaxWidth(int width);
  void DeleteTool(UINT id);
  void SetToolRect(UINT id, const RECT& area);
  void SetToolText(UINT id, const qm::Text& text);
  HWND GetWindow() const { return Window; }

  HWND Window = nullptr;
  HWND Owner = nullptr;
};

}  // namespace skin
