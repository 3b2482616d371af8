/*
 * Skins combo boxes. SkinCombos installs SkinComboProc on each ComboBox child, and a skin edit on
 * its edit child when controls are transparent. The procedure repaints the face through PaintCombo
 * on focus, paint, non-client paint, hover, selection and keystrokes. PaintCombo builds the face
 * on a background snapshot and paints the children's rectangles in a key colour. It then blits the
 * result onto the combo's window DC while skipping that key colour, so the children keep their own
 * pixels. Hover marks live in the owning skinned window's record and are shared with other control
 * kinds.
 */
#include "skin/skin_combos.h"

#include "graphics/font.h"
#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/image.h"
#include "graphics/linear_gradient_brush.h"
#include "graphics/pen.h"
#include "graphics/solid_brush.h"
#include "skin/glyphs.h"
#include "skin/memory_dc_registry.h"
#include "skin/skin_background.h"
#include "skin/skin_control_install.h"
#include "skin/skin_drawing.h"
#include "skin/skin_edits.h"
#include "skin/skin_font.h"
#include "skin/skin_geometry.h"
#include "skin/skin_state.h"
#include "skin/skin_util.h"
#include "skin/skin_window_table.h"

namespace skin {
namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;
constexpr COLORREF kHoleKey = 0xFF00FF;  // magenta: the holes TransparentBlt leaves alone

float F(int v) { return static_cast<float>(v); }

// The object stored before is deleted, so repeated colour replies do not pile up GDI objects. A
// null object just clears the property.
void ReplaceObjectInProp(HWND window, const char* name, HGDIOBJ object) {
  if (auto old = GetSkinPropHandle<HGDIOBJ>(window, name)) DeleteObject(old);
  SetSkinProp(window, name, reinterpret_cast<std::intptr_t>(object));
}

// Leaves the children's own pixels alone: their rectangles are painted in the key colour.
void CutHoles(graphics::Graphics& g, HWND combo, bool everyChild) {
  // Children come in FindWindowExA order; when everyChild is false only the first child gets a
  // hole.
  for (HWND child = FindWindowExA(combo, nullptr, nullptr, nullptr); child;
       child = FindWindowExA(combo, child, nullptr, nullptr)) {
    RECT r = RectInParentWindow(child);
    // A ComboLBox hole is shrunk by 2 on each side, so the face paints over its outer rim.
    if (WindowClassName(child) == "ComboLBox") InflateRect(&r, -2, -2);
    g.SetClipRect(F(r.left), F(r.top), F(r.right - r.left), F(r.bottom - r.top), 0);
    g.Clear(ColorRefToArgb(kHoleKey));
    if (!everyChild) break;
  }
  // Without this reset the outline and button drawn next would be clipped to the last hole.
  g.ResetClip();
}

void PaintDropButton(graphics::Graphics& g, int left, int width, int height, bool hot) {
  graphics::GraphicsPath path;
  path.Create();
  AddRoundRectPath(path, F(left), 2, F(width - 1), F(height - 1), 4);
  graphics::Pen pen;
  pen.Create(hot ? ColorRefToArgb(ThemeColour, 200) : ColorRefToArgb(kBlack, 80), 1, 0);
  g.DrawPath(pen, path);
  path.Reset();
  AddRoundRectPath(path, F(left + 1), 3, F(width - 2), F(height - 2), 1);
  graphics::LinearGradientBrush shade;
  shade.Create(graphics::PointF{F(left + 1), 2}, graphics::PointF{F(left + 1), F(2 + height - 2)},
               hot ? ColorRefToArgb(kWhite, 100) : ColorRefToArgb(ThemeColour, 30),
               ColorRefToArgb(ThemeColour, hot ? 150 : 100));
  g.FillPath(shade, path);
  graphics::Image arrow;
  if (arrow.FromMemory(DownArrowGlyph())) {
    // The arrow is centred in the button: with width 17 and an arrow 9 wide it lands at left + 4.
    g.DrawImage(arrow, F(left) + F(width - arrow.GetWidth()) / 2, 2 + F(height - arrow.GetHeight()) / 2);
    arrow.Dispose();
  }
}

void PaintDropListText(graphics::Graphics& g, HWND combo, int w, int h) {
  qm::Text text = GetWindowTextValue(combo);
  if (text.empty()) return;
  graphics::Font font;
  // A fixed face and size are used rather than the control's own font; if that font cannot be
  // made, no text is drawn.
  if (!MakeSkinFont(font, "宋体", 12, 0, 0)) return;
  graphics::SolidBrush brush;
  brush.Create(ColorRefToArgb(static_cast<COLORREF>(GetSkinProp(combo, PropTextColour))));
  // The text box starts 2 from the left and stops short of the drop button. Its top centres a
  // 12-high line, so a box 24 high puts it at y 6.
  g.DrawString(text, font, brush, graphics::RectF{2, F(h - 12) / 2, F(w - 17), F(h - 4)});
}

// Hot while the pointer is over the box: from the move that marked it to its leave. Every
// paint shows that, so the screen never depends on which paint came last.
bool IsHot(const ControlRef<SkinComboRecord>& ref) { return HoldsHotMark(*ref.Owner, HotComboBox, ref.Index); }

void Repaint(const ControlRef<SkinComboRecord>& ref) { PaintCombo(ref.SkinId, ref.Index, IsHot(ref)); }

// Passes the message on, then paints the skin's face again: the control paints its face
// itself on these (a drop-list's selected text, its focus highlight) and no WM_PAINT follows.
LRESULT PassOnAndRepaint(HWND combo, UINT message, WPARAM wp, LPARAM lp) {
  // The control paints itself first, then the skin face covers it.
  LRESULT result = PassToPreviousProc(combo, message, wp, lp);
  if (auto ref = FindControlRecord(combo, &SkinWindowRecord::ComboBoxes)) Repaint(ref);
  return result;
}

// The face a drop-down list shows is the selected item's text.
void CopySelectionToText(HWND combo) {
  LRESULT selected = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  // A negative answer (no selection) leaves the caption unchanged.
  if (selected < 0) return;
  LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
  if (length < 0) return;
  // The length + 1 leaves room for the null that CB_GETLBTEXT writes. c_str stops at that null, so
  // the filler spaces never reach the caption.
  qm::Text buffer(static_cast<std::size_t>(length) + 1, ' ');
  SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(buffer.data()));
  SendMessageA(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(buffer.c_str()));
}

}  // namespace

// A window listed in SkinWindowTable answers an empty rectangle. Any other window answers its
// window rectangle relative to its parent's window rectangle: at 110,220 under a parent at 100,200
// it gives left 10, top 20.
RECT RectInParentWindow(HWND window) {
  for (auto& record : SkinWindowTable)
    if (record.Window == window) return RECT{};
  RECT r{}, parent{};
  GetWindowRect(window, &r);
  GetWindowRect(GetParent(window), &parent);
  OffsetRect(&r, -parent.left, -parent.top);
  return r;
}

// Takes over memoryDc: its pixels go into a new bitmap and the registered DC is released, so the
// caller owns only the returned bitmap. A null DC gives null.
HBITMAP CopyDcToBitmap(HDC memoryDc, int width, int height) {
  if (!memoryDc) return nullptr;
  HDC copy = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(memoryDc, width, height);
  HGDIOBJ old = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, width, height, memoryDc, 0, 0, SRCCOPY);
  SelectObject(copy, old);
  DeleteDC(copy);
  ReleaseMemoryDc(memoryDc);
  return bitmap;
}

HBITMAP MakeBackgroundBitmap(HWND control) {
  RECT area = ClientOffsetInWindow(control);
  return CopyDcToBitmap(MakeVeiledBackground(control), area.right - area.left, area.bottom - area.top);
}

// Answers a pattern brush of the veiled background under the child. The brush and its bitmap stay
// in window properties until the next call replaces them. When nothing lies above, both properties
// are cleared and the answer is null.
HBRUSH TransparentChildBrush(HWND control, HDC dc) {
  SetTextColor(dc, static_cast<COLORREF>(GetSkinProp(control, PropTextColour)));
  SetBkMode(dc, TRANSPARENT);
  HBITMAP bitmap = MakeBackgroundBitmap(control);
  HBRUSH brush = bitmap ? CreatePatternBrush(bitmap) : nullptr;
  ReplaceObjectInProp(control, PropBackgroundBrush, brush);
  ReplaceObjectInProp(control, PropBackgroundBitmap, bitmap);
  return brush;
}

void SkinCombos(int skinId, HWND parent) {
  if (!SkinControlsEnabled) return;
  ForEachChildOfClass(parent, "ComboBox", [&](HWND combo) {
    SkinWindowRecord* owner = SkinRecord(skinId);
    // A box already subclassed is skipped, so the skin procedure is never stored as its own
    // previous procedure.
    if (!owner || AlreadySubclassed(combo)) return;
    // The caption is set before the install, so this WM_SETTEXT never reaches SkinComboProc.
    CopySelectionToText(combo);
    SkinComboRecord record;
    record.Window = combo;
    InstallControl(*owner, &SkinWindowRecord::ComboBoxes, skinId, std::move(record), &SkinComboProcEntry);
    HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
    if (edit && TransparentControls && !AlreadySubclassed(edit)) InstallSkinEdit(skinId, edit);
  });
}

void PaintCombo(int skinId, int index, bool hot) {
  SkinWindowRecord* owner = SkinRecord(skinId);
  SkinComboRecord* record = owner ? owner->ComboBoxes.Find(index) : nullptr;
  if (!record || !record->Window) return;
  HWND combo = record->Window;
  bool focused = record->Focused != 0;
  // CBS_DROPDOWNLIST holds both the CBS_SIMPLE and CBS_DROPDOWN bits, so a drop list passes all
  // three tests and CutHoles gives each of its children a hole.
  bool dropDown = StyleHas(combo, CBS_DROPDOWN), simpleBit = StyleHas(combo, CBS_SIMPLE);
  bool dropList = StyleHas(combo, CBS_DROPDOWNLIST);
  SIZE s = WindowSize(combo);
  // For a 120x24 drop list the button is 17 wide at left 101 and 20 high.
  int buttonWidth = dropList ? 17 : 18, buttonHeight = s.cy - 4;
  int buttonLeft = s.cx - buttonWidth - 2;
  // The snapshot is freed when the function returns. With no skinned window above, nothing is
  // painted at all.
  ScopedMemoryDc memory(SnapshotBackground(combo, RECT{0, 0, s.cx, s.cy}));
  if (!memory) return;
  {
    graphics::Graphics g;
    g.FromHDC(memory.Get());
    graphics::SolidBrush face;
    // The face is opaque white, or veiled white when controls are transparent.
    face.Create(ColorRefToArgb(kWhite, TransparentControls ? VeilAlpha : 255));
    g.FillRectangle(face, 0, 0, F(s.cx), F(s.cy));
    CutHoles(g, combo, simpleBit);
    graphics::Pen outline;
    outline.Create(hot || focused ? ColorRefToArgb(ThemeColour, 200) : ColorRefToArgb(kBlack, 80), 1, 0);
    g.DrawRectangle(outline, 0, 0, F(s.cx - 1), F(s.cy - 1));
    if (dropDown) {
      PaintDropButton(g, buttonLeft, buttonWidth, buttonHeight, hot);
      if (dropList) PaintDropListText(g, combo, s.cx, s.cy);
    }
  }
  // The whole-window DC without the children clipped out: the list of a simple combo box
  // loses its outer pixels to the face, and the holes keep every child's own pixels.
  HDC dc = GetDCEx(combo, nullptr, DCX_WINDOW | DCX_CACHE | DCX_CLIPSIBLINGS);
  // Key-colour pixels are skipped, so the holes show the children as they are on screen.
  TransparentBlt(dc, 0, 0, s.cx, s.cy, memory.Get(), 0, 0, s.cx, s.cy, kHoleKey);
  ReleaseDC(combo, dc);
}

LRESULT SkinComboProc(HWND combo, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_DESTROY) DeleteControlBrush(combo);  // its face's brush from the parent
  auto ref = FindControlRecord(combo, &SkinWindowRecord::ComboBoxes);
  if (!ref) return PassToPreviousProc(combo, message, wp, lp);
  switch (message) {
    case WM_MOVE:
      Repaint(ref);
      break;
    case WM_SETFOCUS:
      ref.Record->Focused = 1;
      return PassOnAndRepaint(combo, message, wp, lp);
    case WM_KILLFOCUS:
      ref.Record->Focused = 0;
      return PassOnAndRepaint(combo, message, wp, lp);
    case WM_SETTEXT:
      // A combo with an edit child is invalidated so that the next WM_PAINT redraws its face.
      if (FindWindowExA(combo, nullptr, "Edit", nullptr)) InvalidateRect(combo, nullptr, TRUE);
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(combo, &ps);
      // The previous procedure never sees WM_PAINT; the skin face takes the place of its painting.
      Repaint(ref);
      EndPaint(combo, &ps);
      return DefWindowProcA(combo, WM_PAINT, wp, lp);
    }
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
      // Answering 1 marks the background as erased without painting anything.
      return 1;
    case WM_NCPAINT:
      Repaint(ref);
      return DefWindowProcA(combo, WM_NCPAINT, static_cast<WPARAM>(-1), lp);
    case WM_COMMAND: {
      HWND sender = reinterpret_cast<HWND>(lp);
      WORD code = HIWORD(wp);
      // Scrolling and text changes in the edit invalidate it, so its transparent background is
      // redrawn under the new text.
      if (TransparentControls && SkinControlsEnabled && sender && WindowClassName(sender) == "Edit" &&
          (code == EN_VSCROLL || code == EN_HSCROLL || code == EN_CHANGE || code == EN_UPDATE))
        InvalidateRect(sender, nullptr, TRUE);
      return PassOnAndRepaint(combo, message, wp, lp);  // a pick in the list
    }
    case WM_CTLCOLOREDIT:
      if (TransparentControls) {
        // With no brush made, the message goes on to the previous procedure.
        if (HBRUSH brush = TransparentChildBrush(reinterpret_cast<HWND>(lp), reinterpret_cast<HDC>(wp)))
          return reinterpret_cast<LRESULT>(brush);
      }
      break;
    case WM_MOUSEMOVE: {
      TrackMouseLeave(combo);
      SkinWindowRecord& owner = *ref.Owner;
      owner.HotIndex = ref.Index;
      // Only a change of hot control, by index or by kind, triggers a paint; further moves over
      // the same box paint nothing.
      if (owner.HotIndex != owner.PaintedHotIndex || owner.HotKind != HotComboBox)
        PaintCombo(ref.SkinId, ref.Index, true);
      owner.PaintedHotIndex = owner.HotIndex;
      owner.HotKind = HotComboBox;
      break;
    }
    case WM_MOUSELEAVE:
      // The mark is dropped so that later paints through Repaint also show the resting look.
      DropHotMark(*ref.Owner, HotComboBox, ref.Index);
      PaintCombo(ref.SkinId, ref.Index, false);
      break;
    // These change the face text with no WM_PAINT to follow.
    case CB_SETCURSEL:
    case CB_SELECTSTRING:
    case WM_KEYDOWN:
    case WM_CHAR:
      return PassOnAndRepaint(combo, message, wp, lp);
  }
  return PassToPreviousProc(combo, message, wp, lp);
}

LRESULT CALLBACK SkinComboProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  return SkinComboProc(window, message, wp, lp);
}

}  // namespace skin
