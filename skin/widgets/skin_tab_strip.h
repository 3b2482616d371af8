#pragma once
// The tab strip hosted in a picture box: tabs with a picture and a text; a press reports the
// 1-based tab (0 for no tab). Plain drawing for now.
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

namespace skin {

struct TabStripItem {
  qm::Text Text;
  qm::ByteBuffer Picture;
  PlainPicture Icon;          // over the strip's background
  PlainPicture SelectedIcon;  // over the selected tab's colour
  std::int32_t Value = 0;
};

class SkinTabStrip {
 public:
  SkinTabStrip();   // runs Init
  ~SkinTabStrip();  // runs FreeMembers
  SkinTabStrip(const SkinTabStrip&) = delete;
  SkinTabStrip& operator=(const SkinTabStrip&) = delete;

  void Init();  // builds the window-procedure thunk
  void FreeMembers();

  void Attach(HWND pictureBox, std::optional<int> itemWidth = std::nullopt, std::optional<int> look = std::nullopt,
              std::optional<int> gap = std::nullopt, std::optional<int> selectionMode = std::nullopt,
              std::optional<qm::Colour> colour = std::nullopt, std::optional<int> alpha = std::nullopt,
              std::optional<qm::ByteBuffer> picture = std::nullopt);
  void AddItem(const qm::Text& text, const qm::ByteBuffer& picture, std::int32_t value);
  void SetClickCallback(qm::SkinCallback callback);

  HWND Window() const { return window_; }
  int ItemCount() const { return static_cast<int>(items_.size()); }
  int SelectedItem() const { return selected_; }
  RECT ItemRect(int item) const;

 private:
  static LRESULT CALLBACK WindowProcEntry(SkinTabStrip* const* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void Paint(HDC dc);
  int HitTest(int x, int y) const;
  void Detach();
  qm::Colour TabColour() const;

  MethodThunk WindowProcThunk;
  std::uintptr_t WindowProcAddress = 0;
  WindowProcHook hook_;
  HWND window_ = nullptr;
  int itemWidth_ = 60;
  int look_ = 1;
  int gap_ = 3;
  int selectionMode_ = 1;
  qm::Colour colour_ = 0x00DDCA22;
  int alpha_ = 160;
  qm::ByteBuffer picture_;
  int margin_ = 2;
  int height_ = 0;
  int fullRepaint_ = 0;
  std::vector<TabStripItem> items_;
  qm::SkinCallback clickCallback_ = nullptr;
  int selected_ = 0;
};

}  // namespace skin
