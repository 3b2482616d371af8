#pragma once
// The record each control family keeps per skinned control, in the lists of its window's
// record. The first field of each is the control's window (0 in a list's empty element).
#include <windows.h>
#include <commctrl.h>

#include "common/colour.h"
#include "common/text.h"
#include "skin/tooltip_window.h"

namespace skin {

enum ButtonKind : int {
  ButtonPush = 0,
  ButtonIcon = 1,
  ButtonPicture = 3,
  ButtonRadio = 4,
  ButtonCheckBox = 5,
};

struct SkinButtonRecord {
  HWND Window = nullptr;
  WNDPROC PreviousProc = nullptr;
  int Kind = ButtonPush;
  qm::ByteBuffer Picture;
  qm::ByteBuffer HoverPicture;
  qm::ByteBuffer PressedPicture;
  qm::ByteBuffer DisabledPicture;
  int IconLayout = 0;
  qm::Text Caption;
  int Focused = 0;
  int InitialCheck = 0;
  HWND Parent = nullptr;
  TooltipWindow Tooltip;  // its window is made only for icon and picture buttons
  qm::Text FontFace;
  int FontSize = 0;
  int FontStyle = 0;
};

struct SkinEditRecord {
  HWND Window = nullptr;
  WNDPROC PreviousProc = nullptr;
  int Focused = 0;
  int MouseDown = 0;
};

struct SkinListRecord {
  HWND Window = nullptr;
  WNDPROC PreviousProc = nullptr;
  int Focused = 0;
  int Hover = 0;
  int KeyDown = 0;
  // A tree view given the colour key at install: 1 while it has the key, 2 while the key is
  // taken back because TransparentControls is off.
  int TreeKey = 0;
};

struct SkinTrackbarRecord {
  HWND Window = nullptr;
  WNDPROC PreviousProc = nullptr;
  int Vertical = 0;
  int TickSide = 0;
  int Hover = 0;
  int SelectionRange = 0;
};

struct SkinProgressRecord {
  HWND Window = nullptr;
  WNDPROC PreviousProc = nullptr;
  int Vertical = 0;
};

struct SkinComboRecord {
  HWND Window = nullptr;
  WNDPROC PreviousProc = nullptr;
  int Focused = 0;
};

struct SkinUpDownRecord {
  HWND Window = nullptr;
  WNDPROC PreviousProc = nullptr;
  int Hover = 0;
  int HotHalf = 0;
  int Pressed = 0;
  int Horizontal = 0;
  LPARAM LastMousePos = 0;
};

struct SkinHeaderRecord {
  HWND Window = nullptr;
  WNDPROC PreviousProc = nullptr;
  int Hover = 0;
  int HotItem = 0;
  int PaintedHotItem = 0;
  int ButtonStyle = 0;
  int PressedItem = 0;
  int ButtonDown = 0;
  qm::Text FontFace;
  int FontStyle = 0;
  int FontSize = 0;
  HIMAGELIST ImageList = nullptr;
};

struct SkinColorKeyRecord {
  HWND Window = nullptr;
  WNDPROC PreviousProc = nullptr;
  qm::Colour KeyColour = 0;
};

enum StaticContentKind : int { StaticText = 1, StaticBitmap = 2, StaticIcon = 3 };
enum StaticImagePlacement : int {
  StaticImageTopLeft = 0,
  StaticImageBottomRight = 1,
  StaticImageCentred = 2,
  StaticImageStretched = 3,
};

struct SkinStaticRecord {
  HWND Window = nullptr;
  int ImagePlacement = StaticImageTopLeft;
  int ContentKind = 0;
  WNDPROC PreviousProc = nullptr;
  qm::Text FontFace;
  int FontSize = 0;
  int FontStyle = 0;
};

}  // namespace skin
