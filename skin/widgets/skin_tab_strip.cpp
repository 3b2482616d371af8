#include "skin/widgets/skin_tab_strip.h"

#include "skin/frame/skin_callback.h"
#include "skin/skin_state.h"

namespace skin {
namespace {
const qm::Colour kPlainBack = 0xFFFFFF;
}  // namespace

SkinTabStrip::SkinTabStrip() { Init(); }
SkinTabStrip::~SkinTabStrip() { FreeMembers(); }

void SkinTabStrip::Init() {
  WindowProcThunk = BuildMethodThunk(this, &WindowProcEntry, 4);
  WindowProcAddress = ByteSetAddress(WindowProcThunk);
  fullRepaint_ = 1;
}

void SkinTabStrip::FreeMembers() {
  Detach();
  items_.clear();
  WindowProcThunk = {};  // after Detach: no window calls it any more
  WindowProcAddress = 0;
}

void SkinTabStrip::Detach() {
  if (window_ && IsWindow(window_)) InvalidateRect(window_, nullptr, TRUE);
  hook_.Remove(WindowProcThunk);
  window_ = nullptr;
}

qm::Colour SkinTabStrip::TabColour() const {
  // The tab colour laid over white at the strip's alpha.
  auto mix = [this](int c) { return (c * alpha_ + 255 * (255 - alpha_)) / 255; };
  return RGB(mix(GetRValue(colour_)), mix(GetGValue(colour_)), mix(GetBValue(colour_)));
}

void SkinTabStrip::Attach(HWND pictureBox, std::optional<int> itemWidth, std::optional<int> look,
                          std::optional<int> gap, std::optional<int> selectionMode, std::optional<qm::Colour> colour,
                          std::optional<int> alpha, std::optional<qm::ByteBuffer> picture) {
  if (!IsWindow(pictureBox)) return;
  Detach();
  if (WindowProcThunk.Empty()) Init();  // the old one stayed with a window's chain
  window_ = pictureBox;
  itemWidth_ = itemWidth.value_or(60);
  look_ = look.value_or(1);
  gap_ = gap.value_or(3);
  selectionMode_ = selectionMode.value_or(1);
  colour_ = colour.value_or(0x00DDCA22);
  alpha_ = alpha.value_or(160) & 0xFF;
  picture_ = picture.value_or(qm::ByteBuffer{});
  margin_ = 2;
  RECT client;
  GetClientRect(window_, &client);
  height_ = client.bottom;
  fullRepaint_ = 1;
  for (auto& item : items_) item.SelectedIcon.Load(item.Picture, TabColour());
  hook_.Install(window_, WindowProcThunk);
  InvalidateRect(window_, nullptr, TRUE);
}

void SkinTabStrip::AddItem(const qm::Text& text, const qm::ByteBuffer& picture, std::int32_t value) {
  TabStripItem item;
  item.Text = text;
  item.Picture = picture;
  item.Icon.Load(picture, kPlainBack);
  item.SelectedIcon.Load(picture, TabColour());
  item.Value = value;
  items_.push_back(std::move(item));
  if (selectionMode_ && items_.size() == 1) selected_ = 1;
  fullRepaint_ = 1;
  if (window_) InvalidateRect(window_, nullptr, TRUE);
}

void SkinTabStrip::SetClickCallback(qm::SkinCallback callback) { clickCallback_ = callback; }

RECT SkinTabStrip::ItemRect(int item) const {
  if (item < 1 || item > ItemCount()) return RECT{0, 0, 0, 0};
  int left = margin_ + (item - 1) * (itemWidth_ + gap_);
  return RECT{left, 0, left + itemWidth_, height_};
}

int SkinTabStrip::HitTest(int x, int y) const {
  POINT pt{x, y};
  for (int i = 1; i <= ItemCount(); ++i) {
    RECT r = ItemRect(i);
    if (PtInRect(&r, pt)) return i;
  }
  return 0;
}

void SkinTabStrip::Paint(HDC dc) {
  RECT client;
  GetClientRect(window_, &client);
  HBRUSH back = CreateSolidBrush(kPlainBack);
  FillRect(dc, &client, back);
  DeleteObject(back);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  HBRUSH selectedBrush = CreateSolidBrush(TabColour());
  HBRUSH edge = CreateSolidBrush(colour_);
  for (int i = 1; i <= ItemCount(); ++i) {
    RECT r = ItemRect(i);
    auto& item = items_[static_cast<size_t>(i - 1)];
    if (i == selected_) FillRect(dc, &r, selectedBrush);
    FrameRect(dc, &r, edge);
    int textLeft = r.left + 4;
    const PlainPicture& icon = i == selected_ ? item.SelectedIcon : item.Icon;
    if (!icon.Empty()) {
      icon.Draw(dc, r.left + 4, r.top + (r.bottom - r.top - icon.Height()) / 2);
      textLeft += icon.Width() + 4;
    }
    RECT text{textLeft, r.top, r.right - 2, r.bottom};
    SetTextColor(dc, 0);
    DrawTextA(dc, item.Text.c_str(), static_cast<int>(item.Text.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  DeleteObject(selectedBrush);
  DeleteObject(edge);
  SelectObject(dc, oldFont);
  fullRepaint_ = 0;
}

LRESULT CALLBACK SkinTabStrip::WindowProcEntry(SkinTabStrip* const* self, HWND hwnd, UINT msg, WPARAM wp,
                                               LPARAM lp) {
  return (*self)->WindowProc(hwnd, msg, wp, lp);
}

LRESULT SkinTabStrip::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Paint(dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SIZE:
      height_ = static_cast<short>(HIWORD(lp));
      break;
    case WM_LBUTTONDOWN: {
      int tab = HitTest(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
      if (selectionMode_ && tab && tab != selected_) {
        selected_ = tab;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      if (clickCallback_) InvokeSkinCallback(clickCallback_, {tab});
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
