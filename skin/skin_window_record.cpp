/*
 * Builds the records for skinned top-level windows. A caption button gets its size and tip from
 * its kind, and the strip width follows from the buttons added. Dialog and frame records share a
 * base look. The dialog then takes one close button placed from its window width. The frame adds
 * buttons for the options and window styles it has, sets tracking limits to the screen size and
 * creates its tooltip window.
 */
#include "skin/skin_window_record.h"

#include <algorithm>

#include "skin/glyphs.h"
#include "skin/skin_state.h"

namespace skin {

SkinCaptionButton MakeCaptionButton(CaptionButtonKind kind) {
  SkinCaptionButton button;
  button.Kind = kind;
  button.Width = kind == CaptionClose ? 38 : 26;
  button.Height = 18;
  switch (kind) {
    case CaptionClose: button.TipText = "关闭"; break;
    case CaptionMaximize: button.TipText = "最大化"; break;
    case CaptionMinimize: button.TipText = "最小化"; break;
    case CaptionMainMenu: button.TipText = "主菜单"; break;
    case CaptionHelp: button.TipText = "帮助"; break;
    case CaptionCustom: break;
  }
  return button;
}

int CaptionStripWidthOf(const RecordList<SkinCaptionButton>& buttons) {
  int sum = 0;
  for (const auto& b : buttons) sum += b.Width;
  // For example, help, minimize and close give 26+26+38 = 90, plus one pixel for each of the 2
  // gaps and 3 more, so 95; an empty list gives 2.
  return sum + static_cast<int>(buttons.Count()) - 1 + 3;
}

namespace {

// Fields both kinds of record share.
void SetCommonLook(SkinWindowRecord& r, HWND window) {
  r.Window = window;
  r.WantCloseButton = 1;
  r.ShowTitle = 1;
  r.CaptionStripY = 0;
  r.CaptionStripHeight = 22;
  r.Draggable = 1;
  r.TitleColour = 0xFFFFFF;
  r.TitleGlowColour = 0x808080;
  r.TitleFontFace = "宋体";
  r.NeedsFullPaint = 1;
}

}  // namespace

SkinWindowRecord MakeDialogRecord(HWND dialog) {
  SkinWindowRecord r;
  SetCommonLook(r, dialog);
  r.CaptionHeight = 25;
  r.TitleFontSize = 13;
  SkinCaptionButton close = MakeCaptionButton(CaptionClose);
  close.Picture = DialogCloseGlyph();
  r.CaptionButtons.Add(std::move(close));
  RECT rc{};
  GetWindowRect(dialog, &rc);
  // The strip starts 36 pixels left of the window's right edge, so a 400-wide dialog puts it at x
  // 364. Its width for the single close button is 38 + 0 + 3 = 41.
  r.CaptionStripX = (rc.right - rc.left) - 36;
  r.CaptionStripWidth = CaptionStripWidthOf(r.CaptionButtons);
  return r;
}

SkinWindowRecord MakeFrameRecord(HWND window, const FrameRecordOptions& o) {
  SkinWindowRecord r;
  SetCommonLook(r, window);
  LONG style = GetWindowLongA(window, GWL_STYLE);
  r.CaptionHeight = std::max(o.CaptionHeight, 25);
  r.WantHelpButton = o.HelpButton;
  r.WantMenuButton = o.MenuButton;
  r.WantMinimizeButton = (style & WS_MINIMIZEBOX) == WS_MINIMIZEBOX ? 1 : 0;
  r.WantMaximizeButton = (style & WS_MAXIMIZEBOX) == WS_MAXIMIZEBOX ? 1 : 0;
  r.ShowTitle = o.ShowTitle;
  r.CaptionGloss = o.CaptionGloss;
  r.BackgroundPicture = o.BackgroundPicture;
  r.BackgroundMode = o.BackgroundMode.value_or(SkinBackgroundMode);
  // Buttons are appended help, menu, minimize, maximize, then close, which is always present;
  // minimize and maximize follow the window's own style bits, not the options.
  if (r.WantHelpButton) r.CaptionButtons.Add(MakeCaptionButton(CaptionHelp));
  if (r.WantMenuButton) r.CaptionButtons.Add(MakeCaptionButton(CaptionMainMenu));
  if (r.WantMinimizeButton) r.CaptionButtons.Add(MakeCaptionButton(CaptionMinimize));
  if (r.WantMaximizeButton) r.CaptionButtons.Add(MakeCaptionButton(CaptionMaximize));
  r.CaptionButtons.Add(MakeCaptionButton(CaptionClose));
  r.CaptionStripWidth = CaptionStripWidthOf(r.CaptionButtons);
  r.MinTrackWidth = 200;
  r.MinTrackHeight = 150;
  r.MaxTrackWidth = GetSystemMetrics(SM_CXSCREEN);
  r.MaxTrackHeight = GetSystemMetrics(SM_CYSCREEN);
  r.Resizable = o.Resizable;
  r.Draggable = o.Draggable;
  r.TitleFontSize = 12;
  r.TitleGlow = 1;
  r.MenuTextColour = 0;
  r.MenuGlowColour = 0xFFFFFF;
  r.MenuFontFace = "宋体";
  r.MenuFontSize = 12;
  r.Tooltip.Create(window, 0);
  return r;
}

}  // namespace skin
