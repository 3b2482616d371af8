#pragma once
// The record of one skinned top-level window, the records it holds, and the two ways one is
// built: for a system dialog the skin takes over, and for a window the frame skin skins.
#include <windows.h>

#include <optional>

#include "common/colour.h"
#include "common/skin_callback.h"
#include "common/text.h"
#include "graphics/gdiplus_base.h"
#include "skin/record_list.h"
#include "skin/skin_control_records.h"
#include "skin/tooltip_window.h"

namespace skin {

enum CaptionButtonKind : int {
  CaptionClose = 0,
  CaptionMaximize = 1,
  CaptionMinimize = 2,
  CaptionMainMenu = 3,
  CaptionHelp = 4,
  CaptionCustom = 5,
};

struct SkinCaptionButton {
  int Width = 0;
  int Height = 0;
  qm::ByteBuffer Picture;
  qm::ByteBuffer RestorePicture;  // maximize button: shown while maximized
  qm::ByteBuffer SparePicture;
  int Kind = CaptionClose;
  qm::Text TipText;
  qm::SkinCallback Callback = nullptr;
  graphics::RectF Rect;  // hit rectangle; all 0 until laid out
};

// A caption button fading in or out: 1-based button (0 none) and step 0..8.
struct CaptionButtonFade {
  int Button = 0;
  int Step = 0;
};

struct MenuBarItem {
  int Width = 0;  // -1: the rest of the bar
  qm::Text Text;
  qm::ByteBuffer Picture;
  qm::Colour TextColour = 0;
};

struct MenuBarItemLayout {
  int X = 0, Y = 0, Width = 0, Height = 0;
};

struct MenuBarRectangle {
  int X = 0, Y = 0, Width = 0, Height = 0;
};

// A child kept stretched over its parent's width, from Top down.
struct DockedChild {
  HWND Window = nullptr;
  int Top = 0;
};

struct SkinPanelRecord {
  HWND Window = nullptr;
  qm::Colour FillColour = 0;  // 0: no fill
  int FillAlpha = 255;        // low byte
  int Border = 0;
  WNDPROC PreviousProc = nullptr;
  int SizeChanged = 0;
  int GroupBox = 0;
  int Painted = 1;
  qm::Text FontFace;
  int FontSize = 0;
  int FontStyle = 0;
  RecordList<DockedChild> DockedChildren;
};

// Kind of the control painted hot last.
enum HotControlKind : int {
  HotButton = 0,
  HotEdit = 1,
  HotTrackbar = 2,
  HotComboBox = 3,
  HotListControl = 4,
  HotUpDown = 8,
  HotHeader = 9,
};

struct SkinWindowRecord {
  HWND Window = nullptr;
  int CaptionHeight = 0;
  int WantHelpButton = 0;
  int WantMenuButton = 0;
  int WantMinimizeButton = 0;
  int WantMaximizeButton = 0;
  int WantCloseButton = 0;
  int ShowTitle = 0;
  int CaptionGloss = 0;
  WNDPROC PreviousProc = nullptr;
  qm::ByteBuffer BackgroundPicture;
  int BackgroundMode = 0;
  qm::Colour AverageColour = 0;
  RecordList<SkinCaptionButton> CaptionButtons;
  int CaptionStripX = 0;
  int CaptionStripY = 0;
  int CaptionStripWidth = 0;
  int CaptionStripHeight = 0;
  HGDIOBJ CaptionSnapshotOldObject = nullptr;
  HBITMAP CaptionSnapshotBitmap = nullptr;
  HGDIOBJ MenuSnapshotOldObject = nullptr;
  HBITMAP MenuSnapshotBitmap = nullptr;
  int Maximized = 0;
  int Minimized = 0;
  int MinTrackWidth = 0;
  int MinTrackHeight = 0;
  int MaxTrackWidth = 0;
  int MaxTrackHeight = 0;
  int Resizable = 0;
  int Draggable = 0;
  qm::Colour TitleColour = 0;
  qm::Colour TitleGlowColour = 0;
  qm::Text TitleFontFace;
  int TitleFontSize = 0;
  int TitleGlow = 0;
  int LastHotCaptionButton = 0;
  int HotKind = HotButton;
  HWND HotParent = nullptr;
  qm::SkinCallback HelpCallback = nullptr;
  qm::SkinCallback MenuCallback = nullptr;
  TooltipWindow Tooltip;
  int MenuBarHeight = 0;
  MenuBarRectangle MenuBarRect;
  RecordList<MenuBarItem> MenuItems;
  RecordList<MenuBarItemLayout> MenuItemLayout;
  int MenuInvertColour = 0;
  int MenuTextGlow = 0;
  qm::Colour MenuTextColour = 0;
  qm::Colour MenuGlowColour = 0;
  qm::Text MenuFontFace;
  int MenuFontSize = 0;
  RecordList<SkinButtonRecord> Buttons;
  RecordList<SkinEditRecord> Edits;
  RecordList<SkinListRecord> Lists;
  RecordList<SkinTrackbarRecord> Trackbars;
  RecordList<SkinProgressRecord> ProgressBars;
  RecordList<SkinComboRecord> ComboBoxes;
  RecordList<SkinUpDownRecord> UpDowns;
  RecordList<SkinHeaderRecord> Headers;
  RecordList<SkinColorKeyRecord> ColorKeyed;
  RecordList<SkinStaticRecord> Statics;
  int NeedsFullPaint = 0;
  HDC FrameDc = nullptr;
  HDC CaptionSnapshotDc = nullptr;
  HDC MenuSnapshotDc = nullptr;
  int CaptionToolCount = 0;
  int PaintedHotIndex = 0;
  int HotIndex = 0;
  RecordList<SkinPanelRecord> Panels;
  int Ready = 0;
  RecordList<DockedChild> DockedChildren;
  int MouseTracking = 0;
  CaptionButtonFade FadeIn;
  CaptionButtonFade FadeOut;
  int FadeTimerRunning = 0;
  int CloseHot = 0;
  // A skinned dialog: its fade-in has been started (each dialog fades in once, on its own).
  int FadeStarted = 0;
};

// A caption button of the given kind with its width, height and tip.
SkinCaptionButton MakeCaptionButton(CaptionButtonKind kind);

// Width of a caption-button strip: the button widths, a pixel between buttons and 3 more.
int CaptionStripWidthOf(const RecordList<SkinCaptionButton>& buttons);

// The record of a system dialog the skin takes over: one close button, the dialog look.
SkinWindowRecord MakeDialogRecord(HWND dialog);

// What the frame skin is given when it skins a window; the defaults are its own.
struct FrameRecordOptions {
  int CaptionHeight = 25;  // raised to at least 25
  int Draggable = 1;
  int Resizable = 1;
  int HelpButton = 0;
  int MenuButton = 0;
  int ShowTitle = 1;
  int CaptionGloss = 0;
  qm::ByteBuffer BackgroundPicture;
  std::optional<int> BackgroundMode;  // SkinBackgroundMode when not given
};

// The record of a window the frame skin skins; its caption tooltip window is created.
SkinWindowRecord MakeFrameRecord(HWND window, const FrameRecordOptions& options);

}  // namespace skin
