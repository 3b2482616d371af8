#pragma once
// The frame skin: the object through which the application configures all skinning of a
// top-level window and the process-wide skin settings.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "common/colour.h"
#include "common/skin_callback.h"
#include "common/text.h"
#include "skin/frame/method_thunk.h"
#include "skin/skin_window_record.h"

namespace skin {

// Layout of a window's background picture.
enum BackgroundMode : int {
  BackgroundTopLeft = 0,
  BackgroundTopRight = 1,
  BackgroundCentred = 2,
  BackgroundStretched = 3,
  BackgroundRepeated = 4,
};

class SkinFrame {
 public:
  SkinFrame();   // runs Init
  ~SkinFrame();  // runs FreeMembers
  // A copy would share the process-wide skin it ends in its clean-up; there is one frame object.
  SkinFrame(const SkinFrame&) = delete;
  SkinFrame& operator=(const SkinFrame&) = delete;

  // Builds the window-procedure and caption-click thunks and takes the system button face as
  // the skin's base colour.
  void Init();
  // Cleanup first (GDI+ ends with it), then the object's own members; runs once. Windows
  // still skinned get their replaced procedures back before the thunks go.
  void FreeMembers();
  // Destroys the caption icon and shuts GDI+ down.
  static void Cleanup();

  // The process-wide skin: picture (a file before bytes; empty means not given), base colour
  // (the picture's average when not given), theme colour (-1: the base colour; 0x00DDCA22 when
  // not given) and the picture's layout (4 when not given). Repaints every visible skinned window.
  void SetSkin(std::optional<qm::Text> fileName, std::optional<qm::ByteBuffer> picture,
               std::optional<qm::Colour> baseColour = std::nullopt,
               std::optional<qm::Colour> themeColour = std::nullopt,
               std::optional<int> backgroundMode = std::nullopt);

  // Makes a top-level window a skinned window: its record, caption buttons by style, their
  // tips, the optional menu bar, the control skins of its children and its new procedure.
  // A window that is already skinned is left as it is.
  void SkinWindow(HWND window, int captionHeight, std::optional<int> draggable = std::nullopt,
                  std::optional<int> resizable = std::nullopt, std::optional<int> helpButton = std::nullopt,
                  std::optional<int> mainMenuButton = std::nullopt, std::optional<int> showTitle = std::nullopt,
                  std::optional<int> captionGloss = std::nullopt, int menuBarHeight = 0,
                  std::optional<std::vector<MenuBarItem>> menuItems = std::nullopt,
                  std::optional<qm::ByteBuffer> backgroundPicture = std::nullopt,
                  std::optional<int> backgroundMode = std::nullopt);

  // The panel's index in its skinned window's record (0 when no skinned window holds it).
  int RegisterPanel(HWND container, std::optional<int> fill = std::nullopt,
                    std::optional<qm::Colour> fillColour = std::nullopt, std::optional<int> alpha = std::nullopt,
                    std::optional<int> border = std::nullopt);

  void SetOptions(int skinControls, std::optional<int> veilAlpha = std::nullopt,
                  std::optional<int> trackbarPlate = std::nullopt);

  // False, changing nothing, for a window that is not skinned.
  bool SetTitleFont(HWND window, std::optional<qm::Text> face = std::nullopt, std::optional<int> size = std::nullopt,
                    std::optional<qm::Colour> titleColour = std::nullopt,
                    std::optional<qm::Colour> glowColour = std::nullopt, std::optional<int> glow = std::nullopt);
  // The window's own background picture; false for a window that is not skinned or an empty picture.
  bool SetWindowBackground(HWND window, const qm::ByteBuffer& picture, std::optional<int> backgroundMode = std::nullopt);
  // Routines run by the help and main-menu caption buttons; a window that is not skinned is left alone.
  void SetHelpCallback(HWND window, qm::SkinCallback callback);
  void SetMainMenuCallback(HWND window, qm::SkinCallback callback);
  static qm::Colour GetSkinColour();

  // Glues the caption-button strip to the right of the client area and places the buttons and
  // their tips.
  void LayoutCaptionButtons(int skinId);
  // The menu bar along the bottom of the client area: one cell filling it when no items are given.
  void SetupMenuBar(int skinId, int height, const std::optional<std::vector<MenuBarItem>>& items = std::nullopt);
  // Places the bar and its cells for the current client size.
  void LayoutMenuBar(int skinId);

  void SetControlTextColour(HWND control, qm::Colour colour);
  bool MakeIconButton(HWND button, const qm::ByteBuffer& picture, int iconLayout, const qm::Text& tip);
  bool MakePictureButton(HWND button, const qm::ByteBuffer& normal, const qm::ByteBuffer& hover,
                         const qm::ByteBuffer& pressed, const qm::ByteBuffer& disabled, const qm::Text& tip);
  void ColorKeyControl(HWND control, qm::Colour key);

  // Window procedure of every window this object skins, reached through WindowProcThunk.
  LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  // Carries out caption button `index` of skinned window `skinId`; an index outside the
  // window's buttons does nothing.
  void OnCaptionButtonClick(int skinId, int index);

 private:
  static LRESULT CALLBACK WindowProcEntry(SkinFrame* const* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static void CALLBACK CaptionClickEntry(SkinFrame* const* self, int skinId, int index);

  MethodThunk WindowProcThunk;

 public:
  // Depth of the resize zones and right inset of the caption strip; 3 once a window is skinned.
  int BorderInset = 0;
  // Caption button under the mouse or being pressed.
  int HotCaptionButton = 0;

 private:
  MethodThunk CaptionClickThunk;

 public:
  std::uintptr_t CaptionClickAddress = 0;

 private:
  std::vector<std::pair<HWND, WNDPROC>> hooked_;  // windows this object skinned, with the procedure replaced
  bool freed_ = false;
};

// Invalidates every skinned header control of the skinned window.
void InvalidateHeaders(int skinId);

}  // namespace skin
