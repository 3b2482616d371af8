#include "skin/skin_statics.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/graphics.h"
#include "skin/memory_dc_registry.h"
#include "skin/skin_background.h"
#include "skin/skin_buttons.h"
#include "skin/skin_control_install.h"
#include "skin/skin_drawing.h"
#include "skin/skin_geometry.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"

namespace skin {
namespace {

constexpr char kDefaultFace[] = "宋体";
constexpr int kDefaultSize = 12;

int ContentKindOf(LONG style) {
  if ((style & 3) == 3) return StaticIcon;  // SS_ICON, and equally SS_BLACKFRAME, SS_SIMPLE, SS_ENHMETAFILE
  if ((style & 0xE) == 0xE) return StaticBitmap;
  return StaticText;
}

int PlacementOf(LONG style) {
  if (style & SS_CENTERIMAGE) return StaticImageCentred;
  if (style & SS_REALSIZECONTROL) return StaticImageStretched;
  if (style & SS_RIGHTJUST) return StaticImageBottomRight;
  return StaticImageTopLeft;
}

// The text with every ASCII space and every full-width space (GBK A1 A1) taken out is empty.
bool IsBlankText(const qm::Text& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == ' ') continue;
    if (c == 0xA1 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA1) {
      ++i;
      continue;
    }
    return false;
  }
  return true;
}

HANDLE StaticImage(HWND window, bool iconFirst) {
  UINT first = iconFirst ? STM_GETICON : STM_GETIMAGE;
  UINT second = iconFirst ? STM_GETIMAGE : STM_GETICON;
  auto ask = [&](UINT message) {
    return reinterpret_cast<HANDLE>(SendMessageA(window, message, message == STM_GETIMAGE ? IMAGE_BITMAP : 0, 0));
  };
  HANDLE handle = ask(first);
  return handle ? handle : ask(second);
}

void DeletePropObject(HWND window, const char* name) {
  if (auto object = GetSkinPropHandle<HGDIOBJ>(window, name)) {
    DeleteObject(object);
    SetSkinProp(window, name, 0);
  }
}

// The static paints itself into a copy of the skin background, which then goes to the screen.
LRESULT PaintOwnWayOverSkin(HWND window, WPARAM wp, LPARAM lp) {
  RECT rc{};
  GetClientRect(window, &rc);
  ScopedMemoryDc background(SnapshotBackground(window, rc));
  auto previous = GetSkinPropHandle<WNDPROC>(window, PropPreviousProc);
  if (!background) return CallWindowProcA(previous, window, WM_PAINT, wp, lp);
  PAINTSTRUCT ps;
  BeginPaint(window, &ps);
  CallWindowProcA(previous, window, WM_PAINT, reinterpret_cast<WPARAM>(background.Get()), lp);
  BitBlt(ps.hdc, 0, 0, rc.right - rc.left, rc.bottom - rc.top, background.Get(), 0, 0, SRCCOPY);
  EndPaint(window, &ps);
  return DefWindowProcA(window, WM_PAINT, wp, lp);
}

// The text's box: 2 left of the client area, which the layout's own leading space makes up,
// and to the right only as far as its trailing space (a sixth of the font's size), so that a
// line wraps where its last character would pass the client area. No lower than the client.
graphics::RectF TextBox(const RECT& client, int fontSize) {
  return MakeRect(-2, 2, static_cast<float>(client.right + 2 + fontSize / 6), static_cast<float>(client.bottom - 2));
}

HaloTextOptions HaloOptionsOf(const SkinStaticRecord& record) {
  HaloTextOptions options;
  options.Face = record.FontFace;
  options.Style = record.FontStyle;
  options.Size = static_cast<float>(record.FontSize);
  return options;
}

// A direct child of a dialog as the text fit lays it out, in the dialog's client coordinates.
struct FitChild {
  HWND Window = nullptr;
  RECT At{};            // where it is
  RECT To{};            // where it goes
  int Text = -1;        // a text static: its place in the records fitted, else -1
  int Grow = 0;         // a text static: how much taller it gets (less than 0: shorter)
};

// A row of text statics whose vertical extents overlap, one after the other.
using Band = std::vector<std::size_t>;

// The window height at which a text static of that window width shows every line of its text.
int HeightForText(const SkinStaticRecord& record, int windowWidth) {
  RECT window{}, client{};
  GetWindowRect(record.Window, &window);
  GetClientRect(record.Window, &client);
  client.right += windowWidth - (window.right - window.left);
  graphics::RectF box = TextBox(client, record.FontSize);
  int height = window.bottom - window.top;
  if (box.Width <= 0) return height;
  float needed = MeasureHaloTextHeight(GetWindowTextValue(record.Window), box.Width, HaloOptionsOf(record));
  return std::max(height, height + static_cast<int>(std::ceil(needed - box.Height)));
}

// How far the band moves what lies at `top` or below: from the lowest bottom of its statics
// above that to where that bottom goes. False when none of them lies above it.
bool ShiftBelow(const std::vector<FitChild>& children, const Band& band, int top, int& shift) {
  int now = INT_MIN, then = INT_MIN;
  for (std::size_t i : band) {
    const FitChild& s = children[i];
    if (s.At.bottom > top) continue;
    now = std::max(now, static_cast<int>(s.At.bottom));
    then = std::max(then, static_cast<int>(s.At.bottom) + s.Grow);
  }
  shift = then - now;
  return now != INT_MIN;
}

// How much the band makes its dialog taller: as much as it moves anything below it, and at
// least as much as its lowest edge moves. Statics side by side thus count once, by the most
// any of them grows.
int BandGrowth(const std::vector<FitChild>& children, const Band& band) {
  int growth = 0;
  ShiftBelow(children, band, INT_MAX, growth);
  for (std::size_t i = 0; i < children.size(); ++i) {
    int shift = 0;
    if (std::find(band.begin(), band.end(), i) == band.end() && ShiftBelow(children, band, children[i].At.top, shift))
      growth = std::max(growth, shift);
  }
  return growth;
}

// A dialog wider than its work area gives up the difference from its text statics, whose
// lines then wrap (a word longer than a line breaks inside it). What lies near a side keeps
// its margin to that side; what lies in the middle, as a row of buttons does, stays centred.
void Narrow(std::vector<FitChild>& children, int clientWidth, int cut) {
  int textRight = INT_MIN;
  for (const FitChild& c : children)
    if (c.Text >= 0) textRight = std::max(textRight, static_cast<int>(c.At.right));
  const int limit = textRight - cut, width = clientWidth - cut;
  for (FitChild& c : children) {
    if (c.Text >= 0) {
      c.To.right = std::max(c.To.left + 1, std::min(c.To.right, static_cast<LONG>(limit)));
      continue;
    }
    const int centre = (c.At.left + c.At.right) / 2;
    const int shift = centre < clientWidth / 3 ? 0 : centre > clientWidth * 2 / 3 ? cut : cut / 2;
    const int left = std::clamp(static_cast<int>(c.At.left) - shift, 0,
                                std::max(0, width - static_cast<int>(c.At.right - c.At.left)));
    OffsetRect(&c.To, left - c.At.left, 0);
  }
}

// The start of a span of that length placed as near `at` as the range allows; the range's
// start when the span is longer.
int KeepWithin(int at, int length, int from, int to) { return std::max(from, std::min(at, to - length)); }

bool IsTransparentLabel(HWND window) {
  auto ref = FindControlRecord(window, &SkinWindowRecord::Statics);
  return ref && ref.Record->ContentKind == StaticTransparentLabel;
}

// Leaves every visible sibling the label overlaps out of its DC: the label's box reaches into
// the edit boxes beside it on some pages, and those must stay whole and readable.
void ExcludeOverlappedSiblings(HWND label, HDC dc) {
  HWND parent = GetParent(label);
  if (!parent) return;
  RECT own{};
  GetWindowRect(label, &own);
  for (HWND sibling = FindWindowExA(parent, nullptr, nullptr, nullptr); sibling;
       sibling = FindWindowExA(parent, sibling, nullptr, nullptr)) {
    if (sibling == label || !IsWindowVisible(sibling) || HasTransparentExStyle(sibling) ||
        IsTransparentLabel(sibling))
      continue;
    RECT r{}, overlap{};
    GetWindowRect(sibling, &r);
    if (!IntersectRect(&overlap, &r, &own)) continue;
    MapWindowPoints(nullptr, label, reinterpret_cast<POINT*>(&overlap), 2);
    ExcludeClipRect(dc, overlap.left, overlap.top, overlap.right, overlap.bottom);
  }
}

// The label draws its own caption into a copy of the skin under it, never over what the screen
// held before (another page's controls). False when no skinned window lies above it.
bool PaintLabelInto(HWND label, HDC target) {
  RECT rc{};
  GetClientRect(label, &rc);
  ScopedMemoryDc background(SnapshotBackground(label, rc));
  if (!background) return false;
  CallWindowProcA(GetSkinPropHandle<WNDPROC>(label, PropPreviousProc), label, WM_PRINTCLIENT,
                  reinterpret_cast<WPARAM>(background.Get()), PRF_CLIENT);
  int saved = SaveDC(target);
  ExcludeOverlappedSiblings(label, target);
  BitBlt(target, 0, 0, rc.right, rc.bottom, background.Get(), 0, 0, SRCCOPY);
  RestoreDC(target, saved);
  return true;
}

LRESULT PaintLabel(HWND label, WPARAM wp, LPARAM lp) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(label, &ps);
  bool painted = PaintLabelInto(label, dc);
  EndPaint(label, &ps);
  if (!painted) {
    // No skin above it any more: its own painting, on an update region made anew.
    InvalidateRect(label, nullptr, FALSE);
    return CallWindowProcA(GetSkinPropHandle<WNDPROC>(label, PropPreviousProc), label, WM_PAINT, wp, lp);
  }
  return 0;
}

}  // namespace

void FitDialogToText(int skinId, bool placeOnScreen) {
  SkinWindowRecord* owner = SkinRecord(skinId);
  if (!owner || !IsWindow(owner->Window)) return;
  HWND dialog = owner->Window;
  // Copies: moving and sizing windows runs their procedures, which may change the list.
  std::vector<SkinStaticRecord> texts;
  for (std::size_t i = 1; i <= owner->Statics.Count(); ++i) {
    const SkinStaticRecord& r = owner->Statics[i];
    if (r.ContentKind == StaticText && IsWindow(r.Window) && GetParent(r.Window) == dialog &&
        (GetWindowLongA(r.Window, GWL_STYLE) & WS_VISIBLE) && !IsBlankText(GetWindowTextValue(r.Window)))
      texts.push_back(r);
  }
  std::vector<FitChild> children;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    FitChild c;
    c.Window = child;
    GetWindowRect(child, &c.At);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&c.At), 2);
    c.To = c.At;
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (texts[i].Window == child) c.Text = static_cast<int>(i);
    children.push_back(c);
  }

  RECT frame{}, client{};
  GetWindowRect(dialog, &frame);
  GetClientRect(dialog, &client);
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  const bool onMonitor = GetMonitorInfoA(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& area = monitor.rcWork;
  const int areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;

  if (onMonitor && width > areaWidth && !texts.empty()) {
    Narrow(children, client.right, width - areaWidth);
    width = areaWidth;
  }

  // The bands, top to bottom, and how much each of their statics needs to grow.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < children.size(); ++i) {
    FitChild& c = children[i];
    if (c.Text < 0) continue;
    c.Grow = HeightForText(texts[static_cast<std::size_t>(c.Text)], c.To.right - c.To.left) - (c.At.bottom - c.At.top);
    order.push_back(i);
  }
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return children[a].At.top < children[b].At.top; });
  std::vector<Band> bands;
  int bandBottom = INT_MIN;
  for (std::size_t i : order) {
    if (bands.empty() || children[i].At.top >= bandBottom) bands.emplace_back();
    bands.back().push_back(i);
    bandBottom = std::max(bandBottom, static_cast<int>(children[i].At.bottom));
  }
  auto totalGrowth = [&] {
    int total = 0;
    for (const Band& band : bands) total += BandGrowth(children, band);
    return total;
  };

  // Never taller than the work area: the tallest bands give up the rest, their text showing
  // what fits.
  int growth = totalGrowth();
  if (onMonitor && height + growth > areaHeight) {
    std::vector<std::size_t> tallest(bands.size());
    for (std::size_t i = 0; i < bands.size(); ++i) tallest[i] = i;
    auto tallestIn = [&](const Band& band) {
      int most = 0;
      for (std::size_t i : band) most = std::max(most, static_cast<int>(children[i].At.bottom - children[i].At.top) + children[i].Grow);
      return most;
    };
    std::sort(tallest.begin(), tallest.end(), [&](std::size_t a, std::size_t b) { return tallestIn(bands[a]) > tallestIn(bands[b]); });
    int excess = height + growth - areaHeight;
    for (std::size_t b : tallest) {
      int room = INT_MAX;
      for (std::size_t i : bands[b]) room = std::min(room, static_cast<int>(children[i].At.bottom - children[i].At.top) + children[i].Grow - 1);
      const int cut = std::min(excess, std::max(room, 0));
      for (std::size_t i : bands[b]) children[i].Grow -= cut;
      excess -= cut;
      if (excess <= 0) break;
    }
    growth = totalGrowth();
  }

  for (std::size_t i = 0; i < children.size(); ++i) {
    FitChild& c = children[i];
    int shift = 0;
    for (const Band& band : bands) {
      int by = 0;
      if (std::find(band.begin(), band.end(), i) == band.end() && ShiftBelow(children, band, c.At.top, by)) shift += by;
    }
    OffsetRect(&c.To, 0, shift);
    c.To.bottom += c.Grow;
  }
  // What stands beside a band that was cut (a message box's icon) keeps its place within the
  // band's height: at its top, centred or at its bottom, so it stays inside the cut box.
  for (const Band& band : bands) {
    int oldTop = INT_MAX, oldBottom = INT_MIN, newTop = INT_MAX, newBottom = INT_MIN;
    for (std::size_t i : band) {
      oldTop = std::min(oldTop, static_cast<int>(children[i].At.top));
      oldBottom = std::max(oldBottom, static_cast<int>(children[i].At.bottom));
      newTop = std::min(newTop, static_cast<int>(children[i].To.top));
      newBottom = std::max(newBottom, static_cast<int>(children[i].To.bottom));
    }
    if (newBottom - newTop >= oldBottom - oldTop) continue;
    for (FitChild& c : children) {
      const int h = c.At.bottom - c.At.top;
      if (c.Text >= 0 || c.At.top < oldTop || c.At.bottom > oldBottom || h >= oldBottom - oldTop) continue;
      const long long room = std::max(0, newBottom - newTop - h);
      const int top = newTop + static_cast<int>((c.At.top - oldTop) * room / (oldBottom - oldTop - h));
      OffsetRect(&c.To, 0, top - c.To.top);
    }
  }
  height += growth;

  RECT to{frame.left, frame.top, frame.left + width, frame.top + height};
  if (onMonitor && (placeOnScreen || width != frame.right - frame.left || height != frame.bottom - frame.top)) {
    OffsetRect(&to, KeepWithin(to.left, width, area.left, area.right) - to.left,
               KeepWithin(to.top, height, area.top, area.bottom) - to.top);
  }
  for (const FitChild& c : children) {
    if (EqualRect(&c.At, &c.To) || !IsWindow(c.Window)) continue;
    SetWindowPos(c.Window, nullptr, c.To.left, c.To.top, c.To.right - c.To.left, c.To.bottom - c.To.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (!EqualRect(&to, &frame))
    SetWindowPos(dialog, nullptr, to.left, to.top, to.right - to.left, to.bottom - to.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool SkinTransparentLabel(HWND label) {
  if (!label || !IsWindow(label) || AlreadySubclassed(label)) return false;
  const int skinId = FindSkinAncestor(label);
  SkinWindowRecord* owner = SkinRecord(skinId);
  if (!owner || FindSkinStatic(skinId, label)) return false;
  ControlFont font = GetControlFont(label);
  SkinStaticRecord record;
  record.Window = label;
  record.FontFace = font.Face.empty() ? qm::Text(kDefaultFace) : font.Face;
  record.FontSize = font.Size ? font.Size : kDefaultSize;
  record.FontStyle = font.Style;
  record.ContentKind = StaticTransparentLabel;
  InstallControl(*owner, &SkinWindowRecord::Statics, skinId, std::move(record), &SkinStaticProcEntry);
  // Under its siblings: a box it reaches into is no longer clipped by it and paints all of itself.
  SetWindowPos(label, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  InvalidateRect(label, nullptr, FALSE);
  return true;
}

int FindSkinStatic(int skinId, HWND window) {
  SkinWindowRecord* owner = SkinRecord(skinId);
  if (!owner || !window) return 0;
  for (std::size_t i = 1; i <= owner->Statics.Count(); ++i)
    if (owner->Statics[i].Window == window) return static_cast<int>(i);
  return 0;
}

void SkinStatics(int skinId, HWND parent) {
  if (!SkinControlsEnabled || !SkinRecord(skinId)) return;
  ForEachChildOfClass(parent, "Static", [&](HWND child) {
    LONG style = GetWindowLongA(child, GWL_STYLE);
    if (FindSkinStatic(skinId, child) || AlreadySubclassed(child)) return;
    ControlFont font = GetControlFont(child);
    if (font.Face.empty()) font = GetControlFont(parent);
    SkinStaticRecord record;
    record.Window = child;
    record.FontFace = font.Face.empty() ? qm::Text(kDefaultFace) : font.Face;
    record.FontSize = font.Size ? font.Size : kDefaultSize;
    record.FontStyle = font.Style;
    record.ContentKind = ContentKindOf(style);
    record.ImagePlacement = record.ContentKind == StaticText ? StaticImageTopLeft : PlacementOf(style);
    InstallControl(*SkinRecord(skinId), &SkinWindowRecord::Statics, skinId, std::move(record), &SkinStaticProcEntry);
  });
  // A hidden dialog may still lay itself out (a message box places its text and buttons after
  // the skin takes it): the dialog skin fits it to its text when it shows.
  if (SkinRecord(skinId) && SkinRecord(skinId)->Window == parent && IsWindowVisible(parent))
    FitDialogToText(skinId, false);
}

LRESULT SkinStaticProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  auto ref = FindControlRecord(window, &SkinWindowRecord::Statics);
  if (!ref) return PassToPreviousProc(window, message, wp, lp);
  switch (message) {
    case WM_DESTROY:
      DeletePropObject(window, PropBackgroundBrush);
      DeletePropObject(window, PropBackgroundBitmap);
      break;
    case WM_MOVE:
      InvalidateRect(window, nullptr, TRUE);
      break;
    case WM_SETTEXT:
      // Still the old text; the static then repaints the new one. A label invalidates itself.
      if (ref.Record->ContentKind != StaticTransparentLabel) {
        const int skinId = ref.SkinId;
        PaintStatic(skinId, ref.Index);
        LRESULT result = PassToPreviousProc(window, message, wp, lp);
        SkinWindowRecord* owner = SkinRecord(skinId);
        if (owner && owner->Window == GetParent(window) && IsWindowVisible(owner->Window)) FitDialogToText(skinId, false);
        return result;
      }
      break;
    case WM_ERASEBKGND: {
      auto dc = reinterpret_cast<HDC>(wp);
      SetBkMode(dc, TRANSPARENT);
      return static_cast<LRESULT>(SetTextColor(dc, static_cast<COLORREF>(GetSkinProp(window, PropTextColour))));
    }
    case WM_PAINT: {
      int kind = ref.Record->ContentKind;
      if (kind == StaticTransparentLabel) return PaintLabel(window, wp, lp);
      bool ownWay = kind == StaticText
                        ? IsBlankText(GetWindowTextValue(window))
                        : StaticImage(window, true) == nullptr;
      if (ownWay) return PaintOwnWayOverSkin(window, wp, lp);
      PAINTSTRUCT ps;
      BeginPaint(window, &ps);
      PaintStatic(ref.SkinId, ref.Index);
      EndPaint(window, &ps);
      return DefWindowProcA(window, message, wp, lp);
    }
    default:
      break;
  }
  return PassToPreviousProc(window, message, wp, lp);
}

LRESULT CALLBACK SkinStaticProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  return SkinStaticProc(window, message, wp, lp);
}

void PaintStatic(int skinId, int index) {
  SkinWindowRecord* owner = SkinRecord(skinId);
  SkinStaticRecord* found = owner ? owner->Statics.Find(index) : nullptr;
  if (!found || !found->Window) return;
  const SkinStaticRecord record = *found;  // painting may run other code; keep what it needs
  HWND window = record.Window;
  if (record.ContentKind == StaticTransparentLabel) {
    HDC screen = GetDC(window);
    PaintLabelInto(window, screen);
    ReleaseDC(window, screen);
    return;
  }
  RECT rc{};
  GetClientRect(window, &rc);
  ScopedMemoryDc memory(SnapshotBackground(window, rc));
  if (!memory) return;
  {
    graphics::Graphics g;
    g.FromHDC(memory.Get());
    auto f = [](LONG v) { return static_cast<float>(v); };
    if (record.ContentKind == StaticText) {
      HaloTextOptions options = HaloOptionsOf(record);
      graphics::RectF box = TextBox(rc, record.FontSize);
      if (box.Width > 0 && box.Height > 0)
        DrawHaloText(g, HaloTextThatFits(GetWindowTextValue(window), box.Width, box.Height, options), box, 0x000000,
                     0xFFFFFF, 4, options);
    } else if (record.ContentKind == StaticBitmap) {
      HANDLE handle = StaticImage(window, false);
      if (!handle) return;  // nothing to show: the screen stays as it was
      graphics::Bitmap picture;
      if (!picture.FromHBITMAP(static_cast<HBITMAP>(handle))) {
        picture.Dispose();
        picture.FromHICON(static_cast<HICON>(handle));
      }
      float iw = f(picture.GetWidth()), ih = f(picture.GetHeight());
      switch (record.ImagePlacement) {
        case StaticImageStretched: g.DrawImageRect(picture, 0, 0, f(rc.right), f(rc.bottom)); break;
        case StaticImageCentred: g.DrawImage(picture, (f(rc.right) - iw) / 2, (f(rc.bottom) - ih) / 2); break;
        case StaticImageBottomRight: g.DrawImage(picture, f(rc.right) - iw, f(rc.bottom) - ih); break;
        default: g.DrawImage(picture, 0, 0); break;
      }
    } else {
      g.Flush(1);
      auto icon = reinterpret_cast<HICON>(SendMessageA(window, STM_GETICON, 0, 0));
      if (record.ImagePlacement == StaticImageStretched)
        DrawIconEx(memory.Get(), 0, 0, icon, rc.right, rc.bottom, 0, nullptr, DI_NORMAL);
      else
        DrawIcon(memory.Get(), 0, 0, icon);
    }
  }
  HDC screen = GetClippedDc(window);
  BitBlt(screen, 0, 0, rc.right, rc.bottom, memory.Get(), 0, 0, SRCCOPY);
  ReleaseDC(window, screen);
}

}  // namespace skin
