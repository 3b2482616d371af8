#include "skin/skin_statics.h"

#include <algorithm>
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

// Grows a text static downwards until its text's lines all fit. Whatever lies below it in its
// dialog moves down by as much and the dialog grows with it, kept on its screen.
void GrowToText(const SkinStaticRecord& record) {
  HWND window = record.Window;
  if (record.ContentKind != StaticText || !IsWindow(window)) return;
  qm::Text text = GetWindowTextValue(window);
  if (IsBlankText(text)) return;
  RECT rc{};
  GetClientRect(window, &rc);
  graphics::RectF box = TextBox(rc, record.FontSize);
  if (box.Width <= 0) return;
  float needed = MeasureHaloTextHeight(text, box.Width, HaloOptionsOf(record));
  int grow = static_cast<int>(std::ceil(needed - box.Height));
  if (grow <= 0) return;
  HWND dialog = GetParent(window);
  RECT own{};
  GetWindowRect(window, &own);
  if (dialog) {
    // A dialog never grows past its screen's working area; the text gets what is left.
    RECT frame{};
    GetWindowRect(dialog, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor)) {
      const RECT& area = monitor.rcWork;
      grow = std::min(grow, static_cast<int>((area.bottom - area.top) - (frame.bottom - frame.top)));
      if (grow <= 0) return;
      int top = std::max(area.top, std::min(frame.top, static_cast<LONG>(area.bottom - (frame.bottom - frame.top) - grow)));
      frame.bottom += top - frame.top;
      frame.top = top;
    }
    for (HWND sibling = GetWindow(dialog, GW_CHILD); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
      RECT r{};
      GetWindowRect(sibling, &r);
      if (sibling == window || r.top < own.bottom) continue;
      MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
      SetWindowPos(sibling, nullptr, r.left, r.top + grow, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowPos(dialog, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top + grow,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SetWindowPos(window, nullptr, 0, 0, own.right - own.left, own.bottom - own.top + grow,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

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
    InstallControl(*SkinRecord(skinId), &SkinWindowRecord::Statics, skinId, record, &SkinStaticProcEntry);
    // A hidden dialog may still lay itself out (a message box places its text and buttons
    // after the skin takes it): it grows its statics when it shows.
    if (IsWindowVisible(parent)) GrowToText(record);
  });
}

void GrowStaticsToText(int skinId) {
  SkinWindowRecord* owner = SkinRecord(skinId);
  if (!owner) return;
  // A copy: growing moves and sizes windows, whose messages may change the list.
  std::vector<SkinStaticRecord> statics;
  for (std::size_t i = 1; i <= owner->Statics.Count(); ++i) statics.push_back(owner->Statics[i]);
  for (const SkinStaticRecord& record : statics) GrowToText(record);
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
        PaintStatic(ref.SkinId, ref.Index);
        const SkinStaticRecord record = *ref.Record;
        LRESULT result = PassToPreviousProc(window, message, wp, lp);
        if (IsWindowVisible(GetParent(window))) GrowToText(record);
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
        DrawHaloText(g, GetWindowTextValue(window), box, 0x000000, 0xFFFFFF, 4, options);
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
