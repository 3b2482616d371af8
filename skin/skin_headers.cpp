/*
 * Skins header controls by subclassing them and painting every item from scratch. Each item's
 * background is snapshotted, covered with a white or veiled fill and theme gradients, then given a
 * separator, an optional icon and the caption before it is blitted onto the header. Mouse messages
 * keep each header's hover, hot, pressed and button-down state, which the painter reads, plus the
 * owner record's hot index and kind, which the other families also use. SkinHeaders finds the
 * headers, Install records each with its font and image list, and SkinHeaderProc drives the
 * repaints.
 */
#include "skin/skin_headers.h"

#include <windows.h>

#include <commctrl.h>

#include "graphics/bitmap.h"
#include "graphics/font.h"
#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/linear_gradient_brush.h"
#include "graphics/pen.h"
#include "graphics/solid_brush.h"
#include "graphics/string_format.h"
#include "skin/memory_dc_registry.h"
#include "skin/skin_background.h"
#include "skin/skin_buttons.h"
#include "skin/skin_control_install.h"
#include "skin/skin_drawing.h"
#include "skin/skin_state.h"
#include "skin/skin_util.h"
#include "skin/skin_window_table.h"

namespace skin {
namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;

// Does nothing for a stale skin id or an already subclassed header, so repeated SkinHeaders passes
// don't install twice. The font and image list are stored after InstallControl, in the record at
// the index it returned.
void Install(int skinId, HWND header) {
  SkinWindowRecord* owner = SkinRecord(skinId);
  if (!owner || AlreadySubclassed(header)) return;
  SkinHeaderRecord record;
  record.Window = header;
  // Only headers with HDS_BUTTONS get the hot and pressed overlays in PaintItem.
  record.ButtonStyle = StyleHas(header, HDS_BUTTONS) ? 1 : 0;
  int index = InstallControl(*owner, &SkinWindowRecord::Headers, skinId, std::move(record), &SkinHeaderProcEntry);
  SkinHeaderRecord& installed = owner->Headers[static_cast<std::size_t>(index)];
  ControlFont font = GetControlFont(header);
  installed.FontFace = font.Face;
  installed.FontStyle = font.Style;
  installed.FontSize = font.Size;
  installed.ImageList = reinterpret_cast<HIMAGELIST>(SendMessageA(header, HDM_GETIMAGELIST, 0, 0));
}

void FillGradient(graphics::Graphics& g, const graphics::GraphicsPath& path, float top, float height,
                  graphics::Argb from, graphics::Argb to) {
  graphics::LinearGradientBrush brush;
  brush.Create(graphics::PointF{0, top}, graphics::PointF{0, top + height}, from, to);
  brush.SetWrapMode(0);
  g.FillPath(brush, path);
}

graphics::GraphicsPath RectanglePath(float x, float y, float width, float height) {
  graphics::GraphicsPath path;
  path.Create();
  path.AddRectangle(x, y, width, height);
  return path;
}

struct HeaderItem {
  RECT Rect{};
  qm::Text Caption;
  int Format = 0;
  int Image = 0;
};

HeaderItem ReadItem(HWND header, int item) {
  HeaderItem result;
  SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&result.Rect));
  char text[260] = {};
  HDITEMA data{};
  data.mask = 0x3F;
  data.pszText = text;
  data.cchTextMax = sizeof text;
  SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&data));
  // Forces termination whatever the header wrote into the buffer.
  text[sizeof text - 1] = 0;
  // A header may point pszText at its own storage instead of filling the buffer; that case gives
  // an empty caption.
  result.Caption = data.pszText == text ? qm::Text(text) : qm::Text();
  result.Format = data.fmt;
  result.Image = data.iImage;
  return result;
}

// item is 1-based and count is the item total, so item == count is the last column. screen is
// created on the first item that actually draws and is shared across calls, so PaintHeader
// releases a single DC.
void PaintItem(const SkinHeaderRecord& record, int item, int count, int margin, HeaderItem data, HDC& screen) {
  HWND header = record.Window;
  RECT r = data.Rect;
  int w = r.right - r.left, h = r.bottom - r.top, fw = w;
  // The last column of a list view's header is stretched to the list's client width, so the empty
  // strip to its right is painted too. For example, a last item spanning 300..400 in a 500-wide
  // list gives fw = 200.
  if (item == count) {
    HWND parent = GetParent(header);
    RECT parentClient{};
    if (parent && WindowClassName(parent) == "SysListView32" && GetClientRect(parent, &parentClient) &&
        r.right < parentClient.right) {
      fw = parentClient.right - r.left;
      r.right = r.left + fw;
    }
  }
  // Zero-width or zero-height items are skipped before any icon or memory DC is made.
  if (fw <= 0 || h <= 0) return;
  HICON icon = nullptr;
  // ImageList_GetIcon creates a new icon, so every exit below destroys it.
  if ((data.Format & HDF_IMAGE) && record.ImageList) icon = ImageList_GetIcon(record.ImageList, data.Image, ILD_TRANSPARENT);
  // The drawing below uses x from 0, the item's own left edge, and the final blit copies from (0,
  // 0) of this DC to the corner of r.
  ScopedMemoryDc memory(SnapshotBackground(header, r));
  if (!memory) {
    if (icon) DestroyIcon(icon);
    return;
  }
  {
    graphics::Graphics g;
    g.FromHDC(memory.Get());
    float top = static_cast<float>(r.top), fh = static_cast<float>(h), fwf = static_cast<float>(fw),
          wf = static_cast<float>(w);
    // base spans fw, the possibly stretched width, while the hot and pressed overlays and the
    // separator use only the item's own width w.
    graphics::GraphicsPath base = RectanglePath(0, top, fwf, fh);
    graphics::SolidBrush white;
    // With TransparentControls the white fill is only VeilAlpha opaque, so the snapshotted
    // background shows through.
    white.Create(TransparentControls ? ColorRefToArgb(kWhite, VeilAlpha) : ColorRefToArgb(kWhite));
    g.FillPath(white, base);
    if (record.ButtonStyle)
      FillGradient(g, base, top, fh, ColorRefToArgb(kWhite, 80), ColorRefToArgb(ThemeColour, 120));
    else
      FillGradient(g, base, top, fh, ColorRefToArgb(ThemeColour, 60), ColorRefToArgb(ThemeColour, 10));
    // The hot overlay is drawn only while hovering, and only on the item recorded as hot.
    if (record.ButtonStyle && record.Hover == 1 && item == record.HotItem)
      FillGradient(g, RectanglePath(0, top, wf, fh), top, fh, ColorRefToArgb(ThemeColour, 60), ColorRefToArgb(kBlack, 30));
    if (record.ButtonStyle && item == record.PressedItem)
      FillGradient(g, RectanglePath(0, top, wf, fh), top, fh, ColorRefToArgb(kBlack, 30), ColorRefToArgb(kWhite, 120));
    {
      graphics::LinearGradientBrush fade;
      // A pen built from a vertical gradient, so the separator on the item's right edge fades from
      // dark at the top to light at the bottom.
      fade.Create(graphics::PointF{wf - 1, top}, graphics::PointF{wf - 1, top + fh}, ColorRefToArgb(kBlack, 60),
                  ColorRefToArgb(kWhite, 50));
      graphics::Pen separator;
      separator.CreateFromBrush(fade, 1, 0);
      g.DrawLine(separator, wf - 1, top, wf - 1, top + fh);
    }
    graphics::Bitmap picture;
    int iw = 0, ih = 0;
    if (icon && picture.FromHICON(icon)) {
      iw = picture.GetWidth();
      ih = picture.GetHeight();
    }
    int tw = MeasureTextWidth(data.Caption, record.FontFace, record.FontSize, record.FontStyle);
    // Alignment is applied only when the icon, margin and caption fit inside w; otherwise the text
    // starts at the margin and is trimmed. For example, with w 100, margin 3, no icon and a
    // caption 40 wide, right alignment puts x0 at 60 and centring puts it at (100-3-40)/2 = 28.
    bool fits = iw + margin + tw < w;
    int x0 = margin;
    if (fits && (data.Format & HDF_RIGHT))
      x0 = w - iw - tw;
    else if (fits && (data.Format & HDF_CENTER))
      x0 = (w - iw - margin - tw) / 2;
    if (iw) g.DrawImage(picture, static_cast<float>(x0), static_cast<float>(h - ih) / 2);
    graphics::Font font;
    // If the face fails to load, the caption is left out and the item keeps only its background.
    if (font.FromName(record.FontFace, static_cast<float>(record.FontSize), record.FontStyle, 0)) {
      graphics::StringFormat format;
      format.Create(0, 0);
      format.SetTrimming(3);
      graphics::SolidBrush black;
      black.Create(ColorRefToArgb(kBlack));
      g.DrawString(data.Caption, font, black,
                   MakeRect(static_cast<float>(x0 + iw), 0, static_cast<float>(w - iw - 2 * margin), fh), &format);
    }
  }
  if (icon) DestroyIcon(icon);
  if (!screen) screen = GetDC(header);
  // Copies fw pixels wide, so a stretched last column also covers the list's right side.
  BitBlt(screen, r.left, r.top, fw, h, memory.Get(), 0, 0, SRCCOPY);
}

// Runs on every mouse move. It marks the owner's hot index, hit-tests the item, and repaints when
// the hot item changes while no button is held. It also repaints when the pointer is on a
// divider's dead zone or past the last item, which clears the hover.
void TrackHot(HWND header, ControlRef<SkinHeaderRecord>& ref, LPARAM lp) {
  TrackMouseLeave(header);
  SkinWindowRecord& owner = *ref.Owner;
  SkinHeaderRecord& record = *ref.Record;
  owner.HotIndex = ref.Index;
  if (owner.HotIndex > 0 || owner.HotKind != HotHeader) {
    record.Hover = 1;
    record.HotItem = HitTestHeaderItem(ref.SkinId, ref.Index, lp);
    owner.HotKind = HotHeader;
    // PaintedHotItem remembers the item last drawn hot, so moving within one item does not
    // repaint.
    if (record.HotItem >= 1 && record.HotItem != record.PaintedHotItem && record.ButtonDown == 0) {
      PaintHeader(ref.SkinId, ref.Index);
      record.PaintedHotItem = record.HotItem;
    } else if (record.HotItem == 0) {
      record.PaintedHotItem = 0;
      record.Hover = 0;
      PaintHeader(ref.SkinId, ref.Index);
    }
  }
  owner.PaintedHotIndex = owner.HotIndex;
}

}  // namespace

// A list view's column header is the list view's own child, not the parent's, so each direct list
// view is searched as well.
void SkinHeaders(int skinId, HWND parent) {
  if (!SkinControlsEnabled || !SkinRecord(skinId)) return;
  ForEachChildOfClass(parent, "SysHeader32", [&](HWND header) { Install(skinId, header); });
  ForEachChildOfClass(parent, "SysListView32", [&](HWND view) {
    if (HWND header = FindWindowExA(view, nullptr, "SysHeader32", nullptr)) Install(skinId, header);
  });
}

int HitTestHeaderItem(int skinId, int listIndex, LPARAM mousePosition) {
  SkinWindowRecord* owner = SkinRecord(skinId);
  SkinHeaderRecord* record = owner ? owner->Headers.Find(listIndex) : nullptr;
  if (!record || !record->Window) return 0;
  // The x coordinate is a signed low word, so positions left of the header come out negative.
  int x = static_cast<short>(LowWord(static_cast<std::uint32_t>(mousePosition)));
  int count = static_cast<int>(SendMessageA(record->Window, HDM_GETITEMCOUNT, 0, 0));
  for (int i = 1; i <= count; ++i) {
    RECT r{};
    SendMessageA(record->Window, HDM_GETITEMRECT, static_cast<WPARAM>(i - 1), reinterpret_cast<LPARAM>(&r));
    // A 5-pixel band inside each edge counts as no item, so hovering over a divider lights
    // nothing. For example, an item spanning 0..100 is hit only for x from 5 to 95.
    if (r.left + 5 <= x && x <= r.right - 5) return i;
  }
  return 0;
}

void PaintHeader(int skinId, int listIndex) {
  SkinWindowRecord* owner = SkinRecord(skinId);
  SkinHeaderRecord* record = owner ? owner->Headers.Find(listIndex) : nullptr;
  if (!record || !record->Window) return;
  HWND header = record->Window;
  int count = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
  int margin = static_cast<int>(SendMessageA(header, HDM_GETBITMAPMARGIN, 0, 0));
  HDC screen = nullptr;
  // HDM item indexes are 0-based; the painter gets the 1-based number so it can compare with
  // HotItem and PressedItem.
  for (int i = 1; i <= count; ++i) PaintItem(*record, i, count, margin, ReadItem(header, i - 1), screen);
  if (screen) ReleaseDC(header, screen);
}

// Messages for windows without a record go straight to the previous procedure. Most cases only
// update state and then fall through to it; WM_PAINT and WM_ERASEBKGND return without calling it.
LRESULT SkinHeaderProc(HWND header, UINT message, WPARAM wp, LPARAM lp) {
  auto ref = FindControlRecord(header, &SkinWindowRecord::Headers);
  if (!ref) return PassToPreviousProc(header, message, wp, lp);
  SkinHeaderRecord& record = *ref.Record;
  switch (message) {
    case WM_MOVE:
      PaintHeader(ref.SkinId, ref.Index);
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      // BeginPaint validates the update region. The drawing goes through PaintHeader's own DC, and
      // DefWindowProc finishes the message in place of the header's own painting.
      BeginPaint(header, &paint);
      PaintHeader(ref.SkinId, ref.Index);
      EndPaint(header, &paint);
      return DefWindowProcA(header, message, wp, lp);
    }
    case WM_ERASEBKGND:
      // Returning 1 claims the erase, so the header's default background is not painted under the
      // skinned items.
      SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
      return 1;
    case WM_NCDESTROY:
      // The image list belongs to the header's owner (a list view hands its own); it is not ours
      // to destroy.
      record.ImageList = nullptr;
      break;
    case WM_MOUSEMOVE:
      TrackHot(header, ref, lp);
      break;
    case WM_LBUTTONDOWN:
      record.ButtonDown = 1;
      // A press on a divider's dead zone or past the last item leaves PressedItem as it was.
      if (record.HotItem >= 1) record.PressedItem = record.HotItem;
      break;
    case WM_LBUTTONUP:
      record.ButtonDown = 0;
      record.PressedItem = 0;
      break;
    case WM_MOUSELEAVE:
      // Clears the owner's hot mark and this header's hover state, then repaints so no item stays
      // lit.
      DropHotMark(*ref.Owner, HotHeader, ref.Index);
      record.PaintedHotItem = 0;
      record.HotItem = 0;
      record.Hover = 0;
      PaintHeader(ref.SkinId, ref.Index);
      break;
  }
  return PassToPreviousProc(header, message, wp, lp);
}

LRESULT CALLBACK SkinHeaderProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  return SkinHeaderProc(window, message, wp, lp);
}

}  // namespace skin
