#include "skin/frame/skin_nav_bar.h"

#include "skin/frame/skin_callback.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"

namespace skin {

SkinNavBar::SkinNavBar() { Init(); }
SkinNavBar::~SkinNavBar() { FreeMembers(); }

void SkinNavBar::Init() { WindowProcThunk = BuildMethodThunk(this, &WindowProcEntry, 4); }

void SkinNavBar::FreeMembers() {
  Detach();
  items_.clear();
  separators_.clear();
  rects_.clear();
  fontFace_.clear();
  fadeIn_ = fadeOut_ = {};
  if (font_) DeleteObject(font_);
  font_ = nullptr;
  WindowProcThunk = {};  // after Detach: no window calls it any more
}

void SkinNavBar::Detach() {
  if (window_ && IsWindow(window_)) InvalidateRect(window_, nullptr, TRUE);
  hook_.Remove(WindowProcThunk);
  window_ = nullptr;
}

void SkinNavBar::MakeFont() {
  if (font_) DeleteObject(font_);
  font_ = CreateFontA(-fontSize_, 0, 0, 0, (fontStyle_ & 1) ? FW_BOLD : FW_NORMAL, (fontStyle_ & 2) != 0,
                      (fontStyle_ & 4) != 0, (fontStyle_ & 8) != 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, fontFace_.c_str());
}

void SkinNavBar::Attach(HWND pictureBox, int itemWidth, int itemHeight, std::optional<qm::Colour> colour,
                        std::optional<int> option, std::optional<int> pagesMode, std::optional<int> orientation) {
  if (!IsWindow(pictureBox)) return;
  Detach();
  if (WindowProcThunk.Empty()) Init();  // the old one stayed with a window's chain
  window_ = pictureBox;
  itemWidth_ = itemWidth;
  itemHeight_ = itemHeight;
  colour_ = colour.value_or(0);
  option_ = option.value_or(0);
  pagesMode_ = pagesMode.value_or(0);
  orientation_ = orientation.value_or(0);
  tooltip_.Create(window_);
  fontFace_ = "宋体";
  fontSize_ = 12;
  MakeFont();
  for (auto& item : items_) item.Icon.Load(item.Picture, colour_);
  Layout();
  hook_.Install(window_, WindowProcThunk);
  InvalidateRect(window_, nullptr, TRUE);
}

void SkinNavBar::AddItem(const qm::ByteBuffer& picture, const qm::Text& caption, std::optional<std::int32_t> value,
                         std::optional<qm::Text> tooltip, std::optional<std::int32_t> flags,
                         std::optional<int> checkMark, std::optional<HWND> page) {
  NavBarItem item;
  item.Picture = picture;
  item.Icon.Load(picture, colour_);
  item.Caption = caption;
  item.Value = value.value_or(0);
  item.Tooltip = tooltip.value_or(qm::Text{});
  item.Flags = flags.value_or(0);
  item.CheckMark = checkMark.value_or(0);
  item.Page = page.value_or(nullptr);
  items_.push_back(std::move(item));
  Layout();

  HWND pageWindow = items_.back().Page;
  if (pageWindow && window_ && pagesMode_ && orientation_ == 0) {
    HWND parent = GetParent(window_);
    SetParent(pageWindow, parent);
    RECT bar;
    GetWindowRect(window_, &bar);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&bar), 2);
    RECT client;
    GetClientRect(parent, &client);
    DockedChild docked{pageWindow, bar.bottom};
    bool placed = false;
    if (int id = FindSkinWindow(parent)) {
      SkinWindowTable[static_cast<size_t>(id)].DockedChildren.Add(docked);
      placed = true;
    } else if (int owner = FindSkinAncestor(parent)) {
      if (int panel = FindPanel(owner, parent)) {
        SkinWindowTable[static_cast<size_t>(owner)].Panels[static_cast<size_t>(panel)].DockedChildren.Add(docked);
        placed = true;
      }
    }
    if (placed)
      MoveWindow(pageWindow, 2, bar.bottom, client.right - 4, client.bottom - bar.bottom - 2, FALSE);
  }
  if (window_) {
    if (!items_.back().Tooltip.empty())
      tooltip_.AddTool(rects_.back(), items_.back().Tooltip, static_cast<UINT>(items_.size()));
    InvalidateRect(window_, nullptr, TRUE);
  }
}

void SkinNavBar::SetFont(std::optional<qm::Text> face, std::optional<int> size, std::optional<qm::Colour> textColour,
                         std::optional<qm::Colour> glowColour, std::optional<int> style) {
  fontFace_ = face.value_or("宋体");
  fontSize_ = size.value_or(13);
  textColour_ = textColour.value_or(0);
  glowColour_ = glowColour.value_or(0xFFFFFF);
  if (style) fontStyle_ = *style;
  MakeFont();
  if (window_) InvalidateRect(window_, nullptr, TRUE);
}

void SkinNavBar::SetSelectCallback(qm::SkinCallback callback) { selectCallback_ = callback; }

void SkinNavBar::Layout() {
  rects_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    int n = static_cast<int>(i);
    RECT r = orientation_ == 0 ? RECT{n * itemWidth_, 0, (n + 1) * itemWidth_, itemHeight_}
                               : RECT{0, n * itemHeight_, itemWidth_, (n + 1) * itemHeight_};
    rects_.push_back(r);
  }
}

RECT SkinNavBar::ItemRect(int item) const {
  if (item < 1 || item > static_cast<int>(rects_.size())) return RECT{0, 0, 0, 0};
  return rects_[static_cast<size_t>(item - 1)];
}

int SkinNavBar::HitTest(int x, int y) const {
  POINT pt{x, y};
  for (size_t i = 0; i < rects_.size(); ++i)
    if (PtInRect(&rects_[i], pt)) return static_cast<int>(i + 1);
  return 0;
}

void SkinNavBar::Click(int item) {
  if (item < 1 || item > ItemCount()) return;
  selected_ = item;
  InvalidateRect(window_, nullptr, TRUE);
  if (selectCallback_) InvokeSkinCallback(selectCallback_, {item});
}

void SkinNavBar::Paint(HDC dc) {
  RECT client;
  GetClientRect(window_, &client);
  HBRUSH back = CreateSolidBrush(colour_);
  FillRect(dc, &client, back);
  DeleteObject(back);
  HGDIOBJ oldFont = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, textColour_);
  for (size_t i = 0; i < items_.size(); ++i) {
    RECT r = rects_[i];
    auto& item = items_[i];
    if (static_cast<int>(i + 1) == selected_) {
      HBRUSH frame = CreateSolidBrush(ThemeColour);
      FrameRect(dc, &r, frame);
      DeleteObject(frame);
    }
    int iconTop = r.top + 4;
    if (!item.Icon.Empty()) {
      item.Icon.Draw(dc, r.left + (r.right - r.left - item.Icon.Width()) / 2, iconTop);
      iconTop += item.Icon.Height();
    }
    RECT text{r.left, iconTop, r.right, r.bottom};
    DrawTextA(dc, item.Caption.c_str(), static_cast<int>(item.Caption.size()), &text,
              DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
  }
  SelectObject(dc, oldFont);
}

LRESULT CALLBACK SkinNavBar::WindowProcEntry(SkinNavBar* const* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return (*self)->WindowProc(hwnd, msg, wp, lp);
}

LRESULT SkinNavBar::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Paint(dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      pressed_ = HitTest(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
      break;
    case WM_LBUTTONUP: {
      int item = HitTest(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
      int wasPressed = pressed_;
      pressed_ = 0;
      if (item && item == wasPressed) Click(item);
      break;
    }
    case WM_NCDESTROY: {
      LRESULT r = hook_.PassOn(hwnd, msg, wp, lp);
      hook_.Forget();
      window_ = nullptr;
      return r;
    }
  }
  return hook_.PassOn(hwnd, msg, wp, lp);
}

}  // namespace skin
