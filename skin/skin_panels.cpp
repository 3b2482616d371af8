/*
 * Registers container windows as panels of their nearest skinned window, subclasses them and
 * paints them from a snapshot of the skin background. SkinPanel adds a record to the owner's
 * Panels list and runs the family installers over the panel's children. It then swaps in
 * SkinPanelProcEntry and stores the previous procedure, list index and owner id as window
 * properties, which SkinPanelProc reads back on every message. The image comes from PanelImage:
 * the snapshot plus a group-box frame or a rounded border. PaintPanel or PaintPanelNow copies that
 * image to the screen, and WM_PAINT picks the first after a size change. While SkinControlsEnabled
 * and TransparentControls are both on, the procedure answers children's colour messages with
 * see-through brushes and invalidates controls whose notifications leave them stale.
 */
#include "skin/skin_panels.h"

#include "graphics/font.h"
#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/pen.h"
#include "graphics/solid_brush.h"
#include "graphics/string_format.h"
#include "skin/memory_dc_registry.h"
#include "skin/skin_background.h"
#include "skin/skin_buttons.h"
#include "skin/skin_combos.h"
#include "skin/skin_control_install.h"
#include "skin/skin_drawing.h"
#include "skin/skin_edits.h"
#include "skin/skin_geometry.h"
#include "skin/skin_headers.h"
#include "skin/skin_lists.h"
#include "skin/skin_progress.h"
#include "skin/skin_state.h"
#include "skin/skin_trackbar.h"
#include "skin/skin_updown.h"
#include "skin/skin_util.h"
#include "skin/skin_window_table.h"

namespace skin {
namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;

// Looks the record up anew on every call and answers null when the owner is gone, the index is not
// in the list or the record's window is cleared, so callers can fetch again after anything that
// may run other window procedures.
SkinPanelRecord* PanelRecord(int skinId, int panelIndex) {
  SkinWindowRecord* owner = SkinRecord(skinId);
  if (!owner) return nullptr;
  SkinPanelRecord* record = owner->Panels.Find(panelIndex);
  return record && record->Window ? record : nullptr;
}

// One rounded outline one pixel wide, in the colour at that alpha; panels and group boxes draw two
// of these, a faint dark one outside and a whiter one a pixel inside, for the double border.
void StrokeRoundRect(graphics::Graphics& g, float x, float y, float width, float height, int corner,
                     COLORREF colour, int alpha) {
  graphics::GraphicsPath path;
  path.Create();
  AddRoundRectPath(path, x, y, width, height, corner);
  graphics::Pen pen;
  pen.Create(ColorRefToArgb(colour, alpha), 1, 0);
  g.DrawPath(pen, path);
}

// The panel's background with its fill (from the snapshot), its border or group box drawn in.
// Answers the registered memory DC, 0 when nothing skinned lies above the panel.
HDC PanelImage(int skinId, int panelIndex, const SkinPanelRecord& record, RECT& rc) {
  GetClientRect(record.Window, &rc);
  HDC memory = SnapshotBackground(record.Window, rc);
  if (!memory) return nullptr;
  if (record.GroupBox) {
    PaintGroupBox(skinId, panelIndex, memory);
  } else if (record.Border) {
    graphics::Graphics g;
    g.FromHDC(memory);
    // The outer ring reaches the last pixel and the inner one sits one pixel in with a smaller
    // corner; for a 100×50 client: 0,0,99,49 with corner 5, then 1,1,97,47 with corner 3.
    StrokeRoundRect(g, 0, 0, static_cast<float>(rc.right - 1), static_cast<float>(rc.bottom - 1), 5, kBlack, 40);
    StrokeRoundRect(g, 1, 1, static_cast<float>(rc.right - 3), static_cast<float>(rc.bottom - 3), 3, kWhite, 100);
  }
  return memory;
}

}  // namespace

LRESULT HollowBrush(HWND control, HDC dc) {
  SetTextColor(dc, static_cast<COLORREF>(GetSkinProp(control, PropTextColour)));
  SetBkMode(dc, TRANSPARENT);
  // A pattern brush handed before goes with its bitmap; a stock brush survives DeleteObject.
  DeleteControlBrush(control);
  HGDIOBJ brush = GetStockObject(NULL_BRUSH);
  SetSkinProp(control, PropBackgroundBrush, reinterpret_cast<std::intptr_t>(brush));
  // The hollow brush fills nothing, so the skin already drawn behind the control stays visible
  // under its items.
  return reinterpret_cast<LRESULT>(brush);
}

// Matches on class name first, because the same numeric code means a different notification in
// each class; any other class never asks for a repaint.
bool InvalidatesOnCommand(HWND control, int code) {
  qm::Text name = WindowClassName(control);
  if (name == "Edit") return code == EN_VSCROLL || code == EN_HSCROLL || code == EN_CHANGE || code == EN_UPDATE;
  if (name == "ListBox") return code == LBN_SELCHANGE || code == LBN_SELCANCEL;
  if (name == "ComboBox") return code == CBN_KILLFOCUS || code == CBN_SELCHANGE;
  return false;
}

bool IsGroupBox(HWND window) { return WindowClassName(window) == "Button" && StyleHas(window, 0x4); }

HWND FindBackgroundHost(HWND window) {
  for (HWND parent = GetParent(window); parent; parent = GetParent(parent))
    if (GetSkinProp(parent, PropIsBackgroundHost) == 1) return parent;
  return nullptr;
}

void SkinChildControls(int skinId, HWND window) {
  SkinPushButtons(skinId, window);
  SkinCheckAndRadioButtons(skinId, window);
  SkinEditsAndCombos(skinId, window);
  SkinTrackbars(skinId, window);
  SkinProgressBars(skinId, window);
  SkinListControls(skinId, window);
  SkinUpDowns(skinId, window);
  SkinHeaders(skinId, window);
}

void SkinPanel(HWND window, const PanelOptions& options) {
  int skinId = FindSkinAncestor(window);
  SkinWindowRecord* owner = SkinRecord(skinId);
  // A missing owner record or an existing panel entry (index 1 or above) ends the call with
  // nothing changed.
  if (!owner || FindPanel(skinId, window) >= 1) return;
  // A control a family already skinned: a second subclass would make the panel procedure pass
  // on to itself.
  if (AlreadySubclassed(window)) return;
  SkinPanelRecord record;
  record.Window = window;
  record.FillColour = options.FillColour;
  // Only the low byte is kept, so 256 turns into 0; WM_MOVE skips its repaint only when this is
  // 255.
  record.FillAlpha = options.FillAlpha & 0xFF;
  record.Border = options.Border;
  record.Painted = options.Painted;
  // The group box's font is read once here, so PaintGroupBox can measure and draw the caption
  // later without asking the window.
  if (IsGroupBox(window)) {
    record.GroupBox = 1;
    ControlFont font = GetControlFont(window);
    record.FontFace = font.Face;
    record.FontSize = font.Size;
    record.FontStyle = font.Style;
  }
  // The index Add answers is the panel's identity from here on: it goes into PropListIndex and is
  // what PanelRecord looks up.
  int index = static_cast<int>(owner->Panels.Add(std::move(record)));
  // Children are skinned before the subclass goes in, so messages the installers trigger reach the
  // panel's original procedure.
  SkinChildControls(skinId, window);
  // The installers may have grown other lists, never this one; look the record up again anyway.
  SkinPanelRecord* panel = PanelRecord(skinId, index);
  if (!panel) return;
  // Makes the first WM_PAINT draw through PaintPanel on the paint DC.
  panel->SizeChanged = 1;
  auto previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SkinPanelProcEntry)));
  // The previous procedure is kept in the record and in PropPreviousProc; the next three
  // properties are what SkinPanelProc reads to find this record again. The background host may be
  // null.
  panel->PreviousProc = previous;
  SetSkinProp(window, PropPreviousProc, reinterpret_cast<std::intptr_t>(previous));
  SetSkinProp(window, PropListIndex, index);
  SetSkinProp(window, PropOwnerSkinId, skinId);
  SetSkinProp(window, PropPanelHost, reinterpret_cast<std::intptr_t>(FindBackgroundHost(window)));
}

void PaintGroupBox(int skinId, int panelIndex, HDC memoryDc) {
  SkinPanelRecord* record = PanelRecord(skinId, panelIndex);
  if (!record || !memoryDc) return;
  HWND box = record->Window;
  RECT rc{};
  GetClientRect(box, &rc);
  float w = static_cast<float>(rc.right), h = static_cast<float>(rc.bottom);
  graphics::Graphics g;
  g.FromHDC(memoryDc);
  // The frame starts 5 pixels down to leave a band for the caption above it; the inner line again
  // sits one pixel inside.
  StrokeRoundRect(g, 0, 5, w - 1, h - 6, 5, kBlack, 40);
  StrokeRoundRect(g, 1, 6, w - 3, h - 8, 3, kWhite, 90);
  qm::Text caption = GetWindowTextValue(box);
  int tw = MeasureTextWidth(caption, record->FontFace, record->FontSize, record->FontStyle);
  LONG style = GetWindowLongA(box, GWL_STYLE);
  float x;
  // BS_CENTER is two bits that include BS_LEFT, so it is tested whole first; neither bit puts the
  // caption on the right. With w 200 and tw 60: centred x 70, left x 10, right x 130.
  if ((style & BS_CENTER) == BS_CENTER)
    x = (w - static_cast<float>(tw)) / 2;
  else if (style & BS_LEFT)
    x = 10;
  else
    x = w - static_cast<float>(tw) - 10;
  float size = static_cast<float>(record->FontSize);
  // The skin background is painted back over the caption's box, from 1 down to font size + 4,
  // wiping the frame lines there so the text sits in a gap.
  PaintBackgroundFromSkin(box, memoryDc,
                          RECT{static_cast<LONG>(x), 1, static_cast<LONG>(x + static_cast<float>(tw)),
                               static_cast<LONG>(size + 4)});
  graphics::Font font;
  // Without the font the frame stays drawn and the gap stays empty.
  if (!font.FromName(record->FontFace, size, record->FontStyle, 0)) return;
  graphics::StringFormat format;
  format.Create(0, 0);
  format.SetAlignment(1);
  graphics::SolidBrush brush;
  brush.Create(ColorRefToArgb(static_cast<COLORREF>(GetSkinProp(box, PropTextColour))));
  g.DrawString(caption, font, brush, MakeRect(x, 1, static_cast<float>(tw), size + 3), &format);
}

void PaintPanel(int skinId, int panelIndex, std::optional<HDC> dc) {
  SkinPanelRecord* record = PanelRecord(skinId, panelIndex);
  if (!record) return;
  RECT rc{};
  // ScopedMemoryDc releases the image on leaving; a null image ends the call with SizeChanged
  // still set.
  ScopedMemoryDc memory(PanelImage(skinId, panelIndex, *record, rc));
  if (!memory) return;
  // A given DC, such as the one from BeginPaint, is used as is; otherwise a clipped window DC is
  // fetched here and released after the copy.
  HDC target = dc ? *dc : GetClippedDc(record->Window);
  BitBlt(target, 0, 0, rc.right, rc.bottom, memory.Get(), 0, 0, SRCCOPY);
  if (!dc) ReleaseDC(record->Window, target);
  record->SizeChanged = 0;
}

void PaintPanelNow(int skinId, int panelIndex, HWND panel) {
  SkinPanelRecord* record = PanelRecord(skinId, panelIndex);
  // The record must still hold this very window. Unlike PaintPanel, this path leaves SizeChanged
  // untouched.
  if (!record || record->Window != panel) return;
  RECT rc{};
  {
    ScopedMemoryDc memory(PanelImage(skinId, panelIndex, *record, rc));
    if (!memory) return;
    HDC target = GetClippedDc(panel);
    BitBlt(target, 0, 0, rc.right - rc.left, rc.bottom - rc.top, memory.Get(), 0, 0, SRCCOPY);
    ReleaseDC(panel, target);
  }
  InvalidateTransparentChildren(panel);
}

void InvalidateTransparentChildren(HWND window) {
  for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
       child = FindWindowExA(window, child, nullptr, nullptr))
    if (HasTransparentExStyle(child)) InvalidateRect(child, nullptr, FALSE);
}

void LayoutDockedChildren(int skinId, int panelIndex) {
  SkinPanelRecord* record = PanelRecord(skinId, panelIndex);
  if (!record) return;
  RECT rc{};
  GetClientRect(record->Window, &rc);
  for (const DockedChild& docked : record->DockedChildren)
    if (docked.Window) MoveWindow(docked.Window, 2, docked.Top, rc.right - 4, rc.bottom - docked.Top, TRUE);
}

LRESULT SkinPanelProc(HWND panel, UINT message, WPARAM wp, LPARAM lp) {
  // A group box is handed pattern brushes by its own parent like any control.
  if (message == WM_DESTROY) DeleteControlBrush(panel);
  int skinId = static_cast<int>(GetSkinProp(panel, PropOwnerSkinId));
  int index = static_cast<int>(GetSkinProp(panel, PropListIndex));
  SkinPanelRecord* record = PanelRecord(skinId, index);
  // A missing record, or one that now holds another window, sends every message straight to the
  // previous procedure.
  if (!record || record->Window != panel) return PassToPreviousProc(panel, message, wp, lp);
  bool live = SkinControlsEnabled && TransparentControls;
  HWND control = reinterpret_cast<HWND>(lp);
  HDC dc = reinterpret_cast<HDC>(wp);
  switch (message) {
    case WM_SHOWWINDOW:
      // Hiding passes straight through; on showing, the previous procedure draws first and the
      // skin is painted over it afterwards.
      if (!wp) break;
      PassToPreviousProc(panel, message, wp, lp);
      // The previous procedure may have changed the table; look the record up again.
      if (SkinPanelRecord* shown = PanelRecord(skinId, index); shown && shown->Window == panel && shown->Painted)
        PaintPanel(skinId, index);
      return DefWindowProcA(panel, message, wp, lp);
    case WM_MOVE:
      // Only a translucent fill depends on what lies behind the panel, so an opaque panel needs no
      // repaint when it moves.
      if (record->Painted && (record->FillAlpha & 0xFF) != 255) InvalidateRect(panel, nullptr, FALSE);
      break;
    case WM_SIZE:
      // Marks the image stale, so the next WM_PAINT draws through the paint DC, and stretches the
      // docked children to the new client size.
      record->SizeChanged = 1;
      LayoutDockedChildren(skinId, index);
      break;
    case WM_PAINT: {
      if (!record->Painted) break;
      PAINTSTRUCT paint{};
      HDC paintDc = BeginPaint(panel, &paint);
      if (record->SizeChanged)
        PaintPanel(skinId, index, paintDc);
      else
        PaintPanelNow(skinId, index, panel);
      EndPaint(panel, &paint);
      return DefWindowProcA(panel, message, wp, lp);
    }
    case WM_ERASEBKGND:
      // Answering 1 reports the background as erased, so nothing is filled before WM_PAINT draws
      // the skin.
      if (!record->Painted) break;
      SetBkMode(dc, TRANSPARENT);
      return 1;
    case WM_DRAWITEM:
      if (lp) DispatchOwnerDrawButton(skinId, *reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
      break;
    case WM_NOTIFY:
      if (lp) {
        NMHDR header = *reinterpret_cast<const NMHDR*>(lp);
        // Expanding or collapsing a tree item repaints the whole tree, background included.
        if (header.code == TVN_ITEMEXPANDEDA || header.code == TVN_ITEMEXPANDINGA)
          InvalidateRect(header.hwndFrom, nullptr, TRUE);
      }
      break;
    case WM_COMMAND:
      if (live && control && InvalidatesOnCommand(control, HIWORD(wp))) InvalidateRect(control, nullptr, TRUE);
      break;
    case WM_CTLCOLOREDIT:
      // Edits whose parent is a combo box get no transparent brush here.
      if (live && WindowClassName(GetParent(control)) != "ComboBox")
        if (HBRUSH brush = TransparentChildBrush(control, dc)) return reinterpret_cast<LRESULT>(brush);
      break;
    case WM_CTLCOLORSTATIC:
      if (live)
        if (HBRUSH brush = TransparentChildBrush(control, dc)) return reinterpret_cast<LRESULT>(brush);
      break;
    case WM_CTLCOLORLISTBOX:
      // Owner-drawn list boxes are not handed the hollow brush.
      if (live && WindowClassName(control) == "ListBox" && !IsOwnerDrawnListBox(control))
        return HollowBrush(control, dc);
      break;
    case WM_CTLCOLORBTN:
      if (live) return HollowBrush(control, dc);
      break;
  }
  // Every case that breaks out of the switch also reaches the previous procedure.
  return PassToPreviousProc(panel, message, wp, lp);
}

LRESULT CALLBACK SkinPanelProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  return SkinPanelProc(window, message, wp, lp);
}

}  // namespace skin
