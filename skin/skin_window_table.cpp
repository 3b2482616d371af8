/*
 * Keeps the table of skinned windows and answers lookups into it. A window's skin id is its
 * 1-based place, stored as a property on the window and its controls. Removing a record shifts
 * later places down, so removal frees the record's GDI objects and then restamps every id. The
 * ancestor and panel searches walk parents upward until a match, a stop window or the top.
 */
#include "skin/skin_window_table.h"

namespace skin {

OwnedList<SkinWindowRecord> SkinWindowTable;

int FindSkinWindow(HWND window) {
  if (!window) return 0;
  for (std::size_t i = 1; i <= SkinWindowTable.Count(); ++i)
    if (SkinWindowTable[i].Window == window) return static_cast<int>(i);
  return 0;
}

int AppendSkinWindow(SkinWindowRecord record) {
  // Ready is set before the record enters the table, so the record is ready as soon as its id
  // exists.
  record.Ready = 1;
  return static_cast<int>(SkinWindowTable.Append(std::move(record)));
}

SkinWindowRecord* SkinRecord(std::intptr_t skinId) { return SkinWindowTable.Find(skinId); }

SkinWindowRecord* SkinRecordOf(HWND window) {
  SkinWindowRecord* r = SkinRecord(GetSkinProp(window, PropListIndex));
  // The stored id may be stale after a removal; matching the record's window turns that case into
  // null.
  return r && window && r->Window == window ? r : nullptr;
}

namespace {

// Deletes a GDI object named by a property and leaves 0 there, so no later reader deletes it again.
void DeleteObjectInProp(HWND window, const char* name) {
  if (auto object = GetSkinPropHandle<HGDIOBJ>(window, name)) {
    DeleteObject(object);
    SetSkinProp(window, name, 0);
  }
}

void FreeSnapshot(HDC& dc, HGDIOBJ& old, HBITMAP& bitmap) {
  if (!dc) return;
  // The original object is selected back before the bitmap is deleted, because GDI does not delete
  // a bitmap still selected into a DC; zeroing the fields makes a second call do nothing.
  if (old) SelectObject(dc, old);
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(dc);
  dc = nullptr;
  old = nullptr;
  bitmap = nullptr;
}

void FreeGdiObjects(SkinWindowRecord& r) {
  for (auto& edit : r.Edits) {
    if (!edit.Window) continue;
    DeleteObjectInProp(edit.Window, PropBackgroundBitmap);
    DeleteObjectInProp(edit.Window, PropBackgroundBrush);
  }
  if (r.FrameDc) {
    if (auto old = GetSkinPropHandle<HGDIOBJ>(r.Window, PropFrameOldObject)) SelectObject(r.FrameDc, old);
    DeleteObjectInProp(r.Window, PropFrameBitmap);
    DeleteDC(r.FrameDc);
    r.FrameDc = nullptr;
  }
  FreeSnapshot(r.CaptionSnapshotDc, r.CaptionSnapshotOldObject, r.CaptionSnapshotBitmap);
  FreeSnapshot(r.MenuSnapshotDc, r.MenuSnapshotOldObject, r.MenuSnapshotBitmap);
}

template <class T>
void StampOwner(RecordList<T>& list, const char* prop, int skinId) {
  for (auto& element : list)
    if (element.Window) SetSkinProp(element.Window, prop, skinId);
}

}  // namespace

void RemoveSkinWindow(HWND window) {
  if (int p = FindSkinWindow(window)) {
    FreeGdiObjects(SkinWindowTable[static_cast<std::size_t>(p)]);
    SkinWindowTable.Remove(static_cast<std::size_t>(p));
  }
  // For example, removing id 2 of four turns the old 3 and 4 into 2 and 3, so the ids stored on
  // every remaining window and control are rewritten; the colour-keyed list uses its own property.
  for (std::size_t j = 1; j <= SkinWindowTable.Count(); ++j) {
    auto& r = SkinWindowTable[j];
    int id = static_cast<int>(j);
    if (r.Window) SetSkinProp(r.Window, PropListIndex, id);
    StampOwner(r.Lists, PropOwnerSkinId, id);
    StampOwner(r.Buttons, PropOwnerSkinId, id);
    StampOwner(r.Edits, PropOwnerSkinId, id);
    StampOwner(r.ComboBoxes, PropOwnerSkinId, id);
    StampOwner(r.Headers, PropOwnerSkinId, id);
    StampOwner(r.UpDowns, PropOwnerSkinId, id);
    StampOwner(r.Trackbars, PropOwnerSkinId, id);
    StampOwner(r.ProgressBars, PropOwnerSkinId, id);
    StampOwner(r.Statics, PropOwnerSkinId, id);
    StampOwner(r.Panels, PropOwnerSkinId, id);
    StampOwner(r.ColorKeyed, PropKeyedSkinId, id);
  }
}

int FindSkinAncestor(HWND window) {
  if (!window) return 0;
  for (HWND w = GetParent(window); w; w = GetParent(w))
    if (int id = FindSkinWindow(w)) return id;
  return 0;
}

int FindPanel(int skinId, HWND window) {
  SkinWindowRecord* r = SkinRecord(skinId);
  if (!r || !window) return 0;
  for (std::size_t i = 1; i <= r->Panels.Count(); ++i)
    if (r->Panels[i].Window == window) return static_cast<int>(i);
  return 0;
}

int FindPanelAncestor(int skinId, HWND window, HWND stop) {
  SkinWindowRecord* r = SkinRecord(skinId);
  if (!r || !window) return 0;
  for (HWND w = GetParent(window); w && w != stop; w = GetParent(w))
    if (int i = FindPanel(skinId, w); i && r->Panels[static_cast<std::size_t>(i)].Painted) return i;
  return 0;
}

}  // namespace skin
