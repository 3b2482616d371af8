#pragma once
// The icon navigation bar hosted in a picture box: items with a picture and a caption; a
// click on an item selects it and reports its 1-based index. Plain drawing for now.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "common/colour.h"
#include "common/skin_callback.h"
#include "common/text.h"
#include "skin/frame/method_thunk.h"
#include "skin/frame/window_proc_hook.h"
#include "skin/plain_picture.h"
#include "skin/tooltip_window.h"

namespace skin {

struct NavBarItem {
  qm::ByteBuffer Picture;
  PlainPicture Icon;
  qm::Text Caption;
  std::int32_t Value = 0;
  qm::Text Tooltip;
  std::int32_t Flags = 0;
  int CheckMark = 0;
  HWND Page = nullptr;
};

struct NavBarFade {
  int Item = 0;
  int Step = 0;
};

class SkinNavBar {
 public:
  SkinNavBar();   // runs Init
  ~SkinNavBar();  // runs FreeMembers
  SkinNavBar(const SkinNavBar&) = delete;
  SkinNavBar& operator=(const SkinNavBar&) = delete;

  void Init();  // builds the window-procedure thunk
  void FreeMembers();

  void Attach(HWND pictureBox, int itemWidth, int itemHeight, std::optional<qm::Colour> colour = std::nullopt,
              std::optional<int> option = std::nullopt, std::optional<int> pagesMode = std::nullopt,
              std::optional<int> orientation = std::nullopt);
  void AddItem(const qm::ByteBuffer& picture, const qm::Text& caption, std::optional<std::int32_t> value = std::nullopt,
               std::optional<qm::Text> tooltip = std::nullopt, std::optional<std::int32_t> flags = std::nullopt,
               std::optional<int> checkMark = std::nullopt, std::optional<HWND> page = std::nullopt);
  void SetFont(std::optional<qm::Text> face = std::nullopt, std::optional<int> size = std::nullopt,
               std::optional<qm::Colour> textColour = std::nullopt, std::optional<qm::Colour> glowColour = std::nullopt,
               std::optional<int> style = std::nullopt);
  void SetSelectCallback(qm::SkinCallback callback);

  HWND Window() const { return window_; }
  int ItemCount() const { return static_cast<int>(items_.size()); }
  int SelectedItem() const { return selected_; }
  // Client rectangle of a 1-based item; empty when there is no such item.
  RECT ItemRect(int item) const;

 private:
  static LRESULT CALLBACK WindowProcEntry(SkinNavBar* const* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void Layout();
  void Paint(HDC dc);
  int HitTest(int x, int y) const;
  void Click(int item);
  void Detach();
  void MakeFont();

  MethodThunk WindowProcThunk;
  WindowProcHook hook_;
  HWND window_ = nullptr;
  int itemWidth_ = 0;
  int itemHeight_ = 0;
  qm::Colour colour_ = 0;
  int option_ = 0;
  int pagesMode_ = 0;
  int orientation_ = 0;
  std::vector<NavBarItem> items_;
  std::vector<int> separators_;
  std::vector<RECT> rects_;
  TooltipWindow tooltip_;
  NavBarFade fadeIn_;
  NavBarFade fadeOut_;
  qm::Text fontFace_ = "宋体";
  int fontSize_ = 12;
  qm::Colour textColour_ = 0;
  qm::Colour glowColour_ = 0xFFFFFF;
  int fontStyle_ = 0;
  HFONT font_ = nullptr;
  qm::SkinCallback selectCallback_ = nullptr;
  int selected_ = 0;
  int pressed_ = 0;
};

}  // namespace skin
