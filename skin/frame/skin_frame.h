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

namespace graphics {
class Graphics;
}  // namespace graphics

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

  // --- Frame painting ---
  // Rebuilds the window's whole frame image; with `copyToWindow` it also shows it.
  void PaintFrame(int skinId, HDC paintDc, bool copyToWindow);
  // Shows the current frame image, children clipped out, without rebuilding it.
  void BlitFrame(int skinId, HDC paintDc);
  // Background fill, picture and caption gloss: the first layers of the image.
  void PaintBackground(graphics::Graphics& graphics, int skinId);
  void PaintBorder(int skinId, graphics::Graphics& graphics);
  // Copies a rectangle (client coordinates) of the caption or menu-bar snapshot back into the image.
  void RestoreCaptionArea(int skinId, int left, int top, int right, int bottom);
  void RestoreMenuBarArea(int skinId, int left, int top, int right, int bottom);
  // Icon and title. With a graphics it only draws into it; without one it repaints the title
  // area in the image and copies it to the window. Without a text the window's text is used.
  void PaintTitle(int skinId, graphics::Graphics* graphics = nullptr, std::optional<qm::Text> text = std::nullopt);

  // --- Caption buttons ---
  // Glues the caption-button strip to the right of the client area and places the buttons and
  // their tips.
  void LayoutCaptionButtons(int skinId);
  // A custom button, left of all others; false for a window that is not skinned.
  bool AddCaptionButton(HWND window, const qm::ByteBuffer& picture, const qm::Text& tip, qm::SkinCallback callback);
  void PaintCaptionSeparator(int skinId, int index, graphics::Graphics& graphics);
  // One button. Without a graphics, and always when pressed, it paints into the frame image on
  // a graphics of its own and copies the button to the window.
  void PaintCaptionButton(int skinId, int index, graphics::Graphics* graphics = nullptr, int pressed = 0,
                          int glowAlpha = 0);
  void PaintCaptionButtonGlow(graphics::Graphics& graphics, int skinId, int index, int glowAlpha);
  // Index of the button at that client point, or 0.
  int HitTestCaptionButton(int skinId, int x, int y);
  int FindMaximizeButton(int skinId);
  RECT GetCaptionButtonsRect(HWND window);
  bool SetCaptionButtonPictures(HWND window, std::optional<qm::ByteBuffer> minimize = std::nullopt,
                                std::optional<qm::ByteBuffer> maximize = std::nullopt,
                                std::optional<qm::ByteBuffer> restore = std::nullopt,
                                std::optional<qm::ByteBuffer> close = std::nullopt);

  // --- Presses and cursors of the window procedure ---
  // Starts a caption drag or a border resize for a press at `lp`, or does nothing.
  void BeginFrameDrag(int skinId, LPARAM lp, const RECT& client);
  void SetSizeCursor(int skinId, LPARAM lp, const RECT& client);

  // --- Panels, colour-keyed controls, docked children ---
  // The panel's index in its skinned window's record (0 when no skinned window holds it).
  int RegisterPanel(HWND container, std::optional<int> fill = std::nullopt,
                    std::optional<qm::Colour> fillColour = std::nullopt, std::optional<int> alpha = std::nullopt,
                    std::optional<int> border = std::nullopt);

  void SetPanelAlpha(HWND panel, int alpha);
  void ColorKeyControl(HWND control, std::optional<qm::Colour> key = std::nullopt, qm::Colour fillColour = 0,
                       int fillAlpha = 0);
  // Stretches the window's docked children over the client width, down to the menu bar.
  void DockChildren(int skinId);
  void SetControlTextColour(HWND control, qm::Colour colour);

  // --- Menu bar ---
  // The menu bar along the bottom of the client area: one cell filling it when no items are given.
  void SetupMenuBar(int skinId, int height, const std::optional<std::vector<MenuBarItem>>& items = std::nullopt);
  // Places the bar and its cells for the current client size.
  void LayoutMenuBar(int skinId);
  // One cell; with no graphics it restores the cell's background and copies the cell to the window.
  void PaintMenuItem(int skinId, graphics::Graphics* graphics, int index = 1);
  int SetMenuItem(HWND window, int index, std::optional<qm::Text> text = std::nullopt,
                  std::optional<qm::ByteBuffer> picture = std::nullopt,
                  std::optional<qm::Colour> textColour = std::nullopt);
  int SetMenuBarStyle(HWND window, std::optional<int> invert = std::nullopt, std::optional<int> glow = std::nullopt,
                      std::optional<qm::Colour> textColour = std::nullopt,
                      std::optional<qm::Colour> glowColour = std::nullopt, std::optional<qm::Text> face = std::nullopt,
                      std::optional<int> size = std::nullopt);

  // --- Icon and picture buttons ---
  bool MakeIconButton(HWND button, const qm::ByteBuffer& picture, int iconLayout, const qm::Text& tip);
  bool MakePictureButton(HWND button, const qm::ByteBuffer& normal, const qm::ByteBuffer& hover,
                         const qm::ByteBuffer& pressed, const qm::ByteBuffer& disabled, const qm::Text& tip);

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
