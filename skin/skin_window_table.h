#pragma once
// The table of skinned top-level windows; a window's 1-based place in it is its skin id.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "common/array.h"
#include "common/colour.h"
#include "common/text.h"

namespace skin {

struct DockedChild {
  HWND Window = nullptr;
  int Top = 0;
};

struct SkinPanelRecord {
  HWND Window = nullptr;
  int Painted = 1;
  qm::Colour FillColour = 0;
  int FillAlpha = 255;
  int Border = 0;
  std::vector<DockedChild> DockedChildren;
};

struct SkinWindowRecord {
  HWND Window = nullptr;
  int CaptionHeight = 25;
  int Draggable = 1;
  int Resizable = 1;
  int HelpValue = 0;
  int MainMenuValue = 0;
  int ShowTitle = 1;
  int CaptionGloss = 0;
  int MenuBarHeight = 0;
  std::vector<qm::Text> MenuTexts;
  qm::ByteBuffer BackgroundPicture;
  int BackgroundMode = 0;
  qm::Text TitleFontFace = "宋体";
  int TitleFontSize = 12;
  qm::Colour TitleColour = 0xFFFFFF;
  qm::Colour TitleGlowColour = 0x808080;
  int TitleGlow = 1;
  int MinTrackWidth = 200;
  int MinTrackHeight = 150;
  int NeedsFullPaint = 0;
  WNDPROC PreviousProc = nullptr;
  std::vector<SkinPanelRecord> Panels;
  std::vector<DockedChild> DockedChildren;
};

extern qm::Array<SkinWindowRecord> SkinWindowTable;

// Skin id of the window, 0 when it has no record.
int FindSkinWindow(HWND window);
// Skin id of the window itself or of its nearest skinned ancestor; 0 when none.
int FindSkinAncestor(HWND window);
// Drops the window's record and rewrites the skin ids stored on the remaining windows.
void RemoveSkinWindow(HWND window);

// Open memory device contexts of the painters.
struct MemoryDcEntry {
  HDC Dc = nullptr;
  HBITMAP Bitmap = nullptr;
  HGDIOBJ OldObject = nullptr;
};
extern qm::Array<MemoryDcEntry> MemoryDcRegistry;

}  // namespace skin
