#pragma once
// The frame skin: the object through which the application configures all skinning of a
// top-level window. This plain form keeps the settings it is given and paints nothing.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "common/colour.h"
#include "common/text.h"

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
  SkinFrame(const SkinFrame&) = delete;
  SkinFrame& operator=(const SkinFrame&) = delete;

  void Init();
  // Cleanup first (GDI+ ends with it), then the object's own members; runs once.
  void FreeMembers();
  // Destroys the caption icon and shuts GDI+ down.
  static void Cleanup();

  void SetSkin(std::optional<qm::Text> fileName, std::optional<qm::ByteBuffer> picture,
               std::optional<qm::Colour> baseColour = std::nullopt,
               std::optional<qm::Colour> themeColour = std::nullopt,
               std::optional<int> backgroundMode = std::nullopt);

  void SkinWindow(HWND window, int captionHeight, std::optional<int> draggable = std::nullopt,
                  std::optional<int> resizable = std::nullopt, std::optional<int> helpValue = std::nullopt,
                  std::optional<int> mainMenuValue = std::nullopt, std::optional<int> showTitle = std::nullopt,
                  std::optional<int> captionGloss = std::nullopt, std::optional<int> menuBarHeight = std::nullopt,
                  std::optional<std::vector<qm::Text>> menuTexts = std::nullopt,
                  std::optional<qm::ByteBuffer> backgroundPicture = std::nullopt,
                  std::optional<int> backgroundMode = std::nullopt);

  // The panel's index in its skinned window's record (0 when no skinned window holds it).
  int RegisterPanel(HWND container, std::optional<int> fill = std::nullopt,
                    std::optional<qm::Colour> fillColour = std::nullopt, std::optional<int> alpha = std::nullopt,
                    std::optional<int> border = std::nullopt);

  void SetOptions(int skinControls, std::optional<int> veilAlpha = std::nullopt,
                  std::optional<int> trackbarPlate = std::nullopt);

  void SetTitleFont(HWND window, std::optional<qm::Text> face = std::nullopt, std::optional<int> size = std::nullopt,
                    std::optional<qm::Colour> titleColour = std::nullopt,
                    std::optional<qm::Colour> glowColour = std::nullopt, std::optional<int> glow = std::nullopt);

  void SetControlTextColour(HWND control, qm::Colour colour);
  bool MakeIconButton(HWND button, const qm::ByteBuffer& picture, int iconLayout, const qm::Text& tip);
  bool MakePictureButton(HWND button, const qm::ByteBuffer& normal, const qm::ByteBuffer& hover,
                         const qm::ByteBuffer& pressed, const qm::ByteBuffer& disabled, const qm::Text& tip);
  void ColorKeyControl(HWND control, qm::Colour key);

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 private:
  bool freed_ = false;
};

}  // namespace skin
