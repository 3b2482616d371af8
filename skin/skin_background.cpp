/*
 * Renders the background under a control. PaintBackground asks LocateBackgroundOwner what lies
 * above the window and copies the matching slice of that owner's rendered frame DC or host
 * background DC. It then adds the fill of the relevant panel. Target decides whether drawing lands
 * at the origin of a fresh snapshot or at the rectangle in a caller's DC. SnapshotBackground and
 * PlainBackground register the memory DCs they make, so callers free them with ReleaseMemoryDc.
 * PaintBackgroundFromSkin only draws into the DC it is given.
 */
#include "skin/skin_background.h"

#include "graphics/bitmap.h"
#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/solid_brush.h"
#include "skin/memory_dc_registry.h"
#include "skin/skin_drawing.h"
#include "skin/skin_geometry.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"

namespace skin {
namespace {

// Where the background goes: a fresh snapshot (at 0, 0) or a caller's DC at the rectangle.
struct Target {
  HDC dc;
  // Held by reference, so a Target must not outlive its RECT; the callers build it as a temporary
  // for one call.
  const RECT& rect;
  bool snapshot;
  // For a snapshot the rectangle gives only the size. {10,20,60,50} fills a 50x30 area at 0,0 of
  // the snapshot, or at 10,20 of a caller's DC.
  int X() const { return snapshot ? 0 : rect.left; }
  int Y() const { return snapshot ? 0 : rect.top; }
  int W() const { return rect.right - rect.left; }
  int H() const { return rect.bottom - rect.top; }
};

float F(int v) { return static_cast<float>(v); }

void FillShape(const Target& t, graphics::Argb colour, float x, float y, float w, float h, bool rounded) {
  graphics::Graphics g;
  g.FromHDC(t.dc);
  graphics::SolidBrush brush;
  brush.Create(colour);
  graphics::GraphicsPath path;
  path.Create();
  if (rounded)
    AddRoundRectPath(path, x, y, w, h, 5);
  else
    path.AddRectangle(x, y, w, h);
  g.FillPath(brush, path);
}

// Copies from a rendered background at (x, y) of it; a skinned window whose frame image is not
// made yet gives its base colour rather than transparent black.
void CopyFrom(const Target& t, HDC source, int x, int y, bool frame) {
  // A null source means no frame DC or host DC exists yet. Only the frame case paints anything; a
  // missing host DC leaves the target as it was.
  if (source) {
    BitBlt(t.dc, t.X(), t.Y(), t.W(), t.H(), source, x, y, SRCCOPY);
  } else if (frame) {
    FillShape(t, ColorRefToArgb(SkinBaseColour), F(t.X()), F(t.Y()), F(t.W()), F(t.H()), false);
  }
}

graphics::Argb FillColour(const SkinPanelRecord& panel) { return ColorRefToArgb(panel.FillColour, panel.FillAlpha); }

// The window's own shape when it is a panel: a group box is filled from below its caption.
void FillOwnShape(const Target& t, const SkinPanelRecord& panel) {
  // A FillColour of 0 counts as no fill at all.
  if (!panel.FillColour) return;
  const RECT& r = t.rect;
  // The group-box snapshot gets a rounded shape sized from the rectangle's right and bottom. A
  // caller's DC gets a square shape that starts 4 pixels below the rectangle's top.
  if (!panel.GroupBox)
    FillShape(t, FillColour(panel), F(t.X()), F(t.Y()), F(t.W()), F(t.H()), false);
  else if (t.snapshot)
    FillShape(t, FillColour(panel), 0, 5, F(r.right), F(r.bottom - 6), true);
  else
    FillShape(t, FillColour(panel), F(r.left), F(r.top + 4), F(t.W()), F(t.H() - 4), false);
}

// The whole rectangle under the fill of the panel the window sits on.
void FillWhole(const Target& t, const SkinPanelRecord* panel) {
  if (panel && panel->FillColour) FillShape(t, FillColour(*panel), F(t.X()), F(t.Y()), F(t.W()), F(t.H()), false);
}

SkinPanelRecord* PanelAt(int skinId, int index) {
  SkinWindowRecord* r = SkinRecord(skinId);
  // Null for an unknown skin id or a non-positive index.
  return r && index > 0 ? r->Panels.Find(index) : nullptr;
}

HDC FrameDcOf(int skinId) {
  SkinWindowRecord* r = SkinRecord(skinId);
  return r ? r->FrameDc : nullptr;
}

// False when no skinned window lies above the window (and nothing was drawn).
bool PaintBackground(HWND window, const Target& t) {
  int skinId = 0, panelIndex = 0;
  HWND host = nullptr;
  const RECT& r = t.rect;
  // The window lies directly on a skinned frame. The copy starts at the window's place in that
  // frame plus the rectangle's own offset, and only the window's own panel shape is filled.
  if (LocateBackgroundOwner(window, skinId, panelIndex, host, true) == 1) {
    RECT at = RectInSkinWindow(window);
    CopyFrom(t, FrameDcOf(skinId), at.left + r.left, at.top + r.top, true);
    if (SkinPanelRecord* own = PanelAt(skinId, FindPanel(skinId, window))) FillOwnShape(t, *own);
    return true;
  }
  if (host) {
    // A host window copies from the host above it, or else from its skinned ancestor's frame, and
    // gets no panel fill here.
    if (window == host) {
      if (HWND above = GetSkinPropHandle<HWND>(window, PropPanelHost)) {
        RECT at = RelativeRect(above, window);
        CopyFrom(t, GetSkinPropHandle<HDC>(above, PropHostBackgroundDc), at.left + r.left, at.top + r.top, false);
      } else if (int id = FindSkinAncestor(window)) {
        RECT at = RectInRoot(window);
        CopyFrom(t, FrameDcOf(id), at.left + r.left, at.top + r.top, true);
      }
      return true;
    }
    // The offset relative to the host lines the copy up with where the window sits on the host's
    // background.
    RECT at = RelativeRect(host, window);
    CopyFrom(t, GetSkinPropHandle<HDC>(host, PropHostBackgroundDc), at.left + r.left, at.top + r.top, false);
    // A window that is itself a panel fills its own shape. Otherwise the rectangle takes the fill
    // of the panel between the window and the host.
    if (int id = FindSkinAncestor(window)) {
      if (SkinPanelRecord* own = PanelAt(id, FindPanel(id, window)))
        FillOwnShape(t, *own);
      else
        FillWhole(t, PanelAt(id, FindPanelAncestor(id, window, host)));
    }
    return true;
  }
  // A skin id left behind by LocateBackgroundOwner is kept; otherwise the nearest skinned ancestor
  // is used.
  if (!skinId) skinId = FindSkinAncestor(window);
  if (!skinId) return false;
  SkinPanelRecord* panel = PanelAt(skinId, FindPanel(skinId, window));
  // The panel the window itself is comes first, then the panel index LocateBackgroundOwner
  // reported.
  if (!panel) panel = PanelAt(skinId, panelIndex);
  RECT at = RectInRoot(window);
  CopyFrom(t, FrameDcOf(skinId), at.left + r.left, at.top + r.top, true);
  FillWhole(t, panel);
  return true;
}

}  // namespace

HDC SnapshotBackground(HWND window, const RECT& rect) {
  HBITMAP bitmap = nullptr;
  {
    // The GDI+ bitmap is scoped so it is gone right after its HBITMAP is taken.
    graphics::Bitmap picture;
    if (picture.Create(rect.right - rect.left, rect.bottom - rect.top)) bitmap = picture.GetHBITMAP(0);
  }
  HDC dc = CreateCompatibleDC(nullptr);
  // Without a bitmap nothing is selected and the DC keeps its stock one-pixel bitmap. It is
  // registered either way, so ReleaseMemoryDc can delete it.
  HGDIOBJ old = bitmap ? SelectObject(dc, bitmap) : nullptr;
  RegisterMemoryDc(dc, bitmap, old);
  if (!PaintBackground(window, Target{dc, rect, true})) {
    ReleaseMemoryDc(dc);  // nothing above the window: leave no DC behind
    return nullptr;
  }
  return dc;
}

void PaintBackgroundFromSkin(HWND window, HDC dc, const RECT& rect) { PaintBackground(window, Target{dc, rect, false}); }

HDC MakeVeiledBackground(HWND window) {
  RECT area = ClientOffsetInWindow(window);
  HDC dc = SnapshotBackground(window, area);
  if (!dc) return nullptr;
  graphics::Graphics g;
  g.FromHDC(dc);
  graphics::SolidBrush white;
  white.Create(ColorRefToArgb(0xFFFFFF, VeilAlpha));
  g.FillRectangle(white, 0, 0, static_cast<float>(area.right - area.left), static_cast<float>(area.bottom - area.top));
  return dc;
}

HDC PlainBackground(int width, int height, int systemColour) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  // Sizes below 1 are raised to 1 so CreateDIBSection gets a valid size; the negative height makes
  // the DIB top-down.
  info.bmiHeader.biWidth = width > 1 ? width : 1;
  info.bmiHeader.biHeight = -(height > 1 ? height : 1);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // Registered so that ReleaseMemoryDc later restores the old object and deletes the bitmap and
  // the DC together.
  RegisterMemoryDc(dc, bitmap, old);
  // The fill uses the requested size, not the raised one, so a width or height of 0 fills nothing.
  RECT all{0, 0, width, height};
  FillRect(dc, &all, GetSysColorBrush(systemColour));
  return dc;
}

}  // namespace skin
