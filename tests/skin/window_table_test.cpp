// The table of skinned windows: the two kinds of record, lookups, removal with its GDI
// clean-up and renumbering, and the small shared routines.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "skin/glyphs.h"
#include "skin/skin_state.h"
#include "skin/skin_util.h"
#include "skin/skin_window_table.h"
#include "tests/support/gui.h"

namespace {

using skin::SkinWindowRecord;
using skin::SkinWindowTable;

// Reads a skin property through the skin's own accessor; the removal test expects 0 from it once a
// property has been cleared.
std::intptr_t Prop(HWND w, const char* name) { return skin::GetSkinProp(w, name); }

HWND MakeTopLevel(DWORD style = WS_POPUP) {
  return testing_support::RequireWindow(
      CreateWindowExA(0, "STATIC", "top", style, 0, 0, 200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr),
      "top-level static");
}

HWND MakeChild(HWND parent) {
  return testing_support::RequireWindow(
      CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, parent, nullptr, GetModuleHandleA(nullptr), nullptr),
      "child static");
}

// Makes a 4×4 bitmap compatible with the screen; the screen DC is released at once and the caller
// owns the bitmap.
HBITMAP SmallBitmap() {
  HDC screen = GetDC(nullptr);
  HBITMAP b = CreateCompatibleBitmap(screen, 4, 4);
  ReleaseDC(nullptr, screen);
  return b;
}

// A skinned top-level window with one control in every list, an edit with its background
// brush and bitmap, a frame image and both snapshots, as the skins leave them.
struct Skinned {
  // Created during member initialisation, before the constructor body runs, so the body can append
  // a record for it straight away.
  HWND window = MakeTopLevel();
  std::vector<HWND> ownerStamped;  // carry "Hw_FuID"
  HWND keyed = nullptr;            // carries "Kj_FuID"
  HWND edit = nullptr;             // carries a background brush and bitmap
  std::vector<HGDIOBJ> gdi;        // everything the record owns

  // Appends a dialog record, stores its id in the window's PropListIndex, then gives each control
  // list one child window, so removal has something to renumber in every list.
  Skinned() {
    int id = skin::AppendSkinWindow(skin::MakeDialogRecord(window));
    skin::SetSkinProp(window, skin::PropListIndex, id);
    // Held only inside this constructor; RecordsStayPutWhileOthersComeAndGo shows that later
    // appends do not move a record.
    auto& r = SkinWindowTable[static_cast<std::size_t>(id)];
    // Works for any list: the element type comes from list[1], since lists count from 1. Each list
    // starts with one empty element and the first Add takes it over, so every child here gets
    // index 1, which the removal test expects to stay 1.
    auto add = [&](auto& list) {
      HWND c = MakeChild(window);
      auto element = typename std::remove_reference_t<decltype(list[1])>{};
      element.Window = c;
      std::size_t index = list.Add(std::move(element));
      skin::SetSkinProp(c, skin::PropListIndex, static_cast<std::intptr_t>(index));
      return c;
    };
    // Writes the owner's current id into the control and remembers the control, so the removal
    // test can check that the id is rewritten after renumbering.
    auto stamp = [&](HWND c) {
      skin::SetSkinProp(c, skin::PropOwnerSkinId, FindId());
      ownerStamped.push_back(c);
    };
    stamp(add(r.Lists));
    stamp(add(r.Buttons));
    edit = add(r.Edits);
    stamp(edit);
    stamp(add(r.ComboBoxes));
    stamp(add(r.Headers));
    stamp(add(r.UpDowns));
    stamp(add(r.Trackbars));
    stamp(add(r.ProgressBars));
    stamp(add(r.Statics));
    stamp(add(r.Panels));
    // The colour-keyed control carries its owner's id under PropKeyedSkinId rather than
    // PropOwnerSkinId, which is why it is kept out of ownerStamped and checked on its own.
    keyed = add(r.ColorKeyed);
    skin::SetSkinProp(keyed, skin::PropKeyedSkinId, FindId());

    // The edit's pattern brush is built on this bitmap; both are stored as properties, which
    // removal must delete and also clear.
    HBITMAP editBitmap = SmallBitmap();
    HBRUSH editBrush = CreatePatternBrush(editBitmap);
    skin::SetSkinProp(edit, skin::PropBackgroundBitmap, reinterpret_cast<std::intptr_t>(editBitmap));
    skin::SetSkinProp(edit, skin::PropBackgroundBrush, reinterpret_cast<std::intptr_t>(editBrush));

    // The frame bitmap is selected into FrameDc and the object it displaced is kept under
    // PropFrameOldObject, matching what the skins leave behind.
    r.FrameDc = CreateCompatibleDC(nullptr);
    HBITMAP frame = SmallBitmap();
    skin::SetSkinProp(window, skin::PropFrameOldObject, reinterpret_cast<std::intptr_t>(SelectObject(r.FrameDc, frame)));
    skin::SetSkinProp(window, skin::PropFrameBitmap, reinterpret_cast<std::intptr_t>(frame));
    r.CaptionSnapshotDc = CreateCompatibleDC(nullptr);
    r.CaptionSnapshotBitmap = SmallBitmap();
    r.CaptionSnapshotOldObject = SelectObject(r.CaptionSnapshotDc, r.CaptionSnapshotBitmap);
    r.MenuSnapshotDc = CreateCompatibleDC(nullptr);
    r.MenuSnapshotBitmap = SmallBitmap();
    r.MenuSnapshotOldObject = SelectObject(r.MenuSnapshotDc, r.MenuSnapshotBitmap);
    // The eight handles the record owns. The objects displaced by SelectObject are left out
    // because they were never created here.
    gdi = {editBitmap, editBrush, r.FrameDc, frame, r.CaptionSnapshotDc, r.CaptionSnapshotBitmap,
           r.MenuSnapshotDc, r.MenuSnapshotBitmap};
  }
  // Destroying the window also destroys its WS_CHILD controls; the GDI objects are not deleted
  // here.
  ~Skinned() { DestroyWindow(window); }
  // 0 means the window is not in the table, as the removal checks expect.
  int FindId() const { return skin::FindSkinWindow(window); }
};

// The table is global, so it is cleared before and after each test; ids then start from 1.
class WindowTable : public ::testing::Test {
 protected:
  void SetUp() override { SkinWindowTable.Clear(); }
  void TearDown() override { SkinWindowTable.Clear(); }
};

TEST_F(WindowTable, RemovalFreesTheRecordsGdiObjectsAndRenumbersTheOthers) {
  // Values 1 to 3 remove that Skinned window; 4 removes a window the table never held, which must
  // leave all three records as they were. Every pass rebuilds the table so the ids start as 1, 2,
  // 3.
  for (int removed = 1; removed <= 4; ++removed) {  // 4: a window that is not in the table
    SkinWindowTable.Clear();
    std::array<std::unique_ptr<Skinned>, 3> windows;
    for (auto& w : windows) w = std::make_unique<Skinned>();
    HWND stranger = MakeTopLevel();
    // For example, removed = 2 picks windows[1], and the survivors (ids 1 and 3) should become 1
    // and 2.
    HWND gone = removed <= 3 ? windows[static_cast<std::size_t>(removed - 1)]->window : stranger;
    skin::RemoveSkinWindow(gone);

    // Two records remain after a member is removed, three after the stranger is.
    ASSERT_EQ(SkinWindowTable.Count(), removed <= 3 ? 2u : 3u) << "removed " << removed;
    // Counts the survivors in order. For removed = 2, window 1 keeps id 1 and window 3 moves from
    // 3 to 2.
    int expected = 0;
    for (int i = 1; i <= 3; ++i) {
      auto& w = *windows[static_cast<std::size_t>(i - 1)];
      if (i == removed) {
        EXPECT_EQ(w.FindId(), 0);
        // GetObjectType gives 0 for a handle that has been deleted, so every owned object must be
        // gone.
        for (std::size_t k = 0; k < w.gdi.size(); ++k)
          EXPECT_EQ(GetObjectType(w.gdi[k]), 0u) << "removed " << removed << ", object " << k;
        // Nothing that runs later (the edit's own clean-up) can delete the same handles again.
        EXPECT_EQ(Prop(w.edit, skin::PropBackgroundBrush), 0);
        EXPECT_EQ(Prop(w.edit, skin::PropBackgroundBitmap), 0);
        EXPECT_EQ(Prop(w.window, skin::PropFrameBitmap), 0);
        continue;
      }
      ++expected;
      EXPECT_EQ(w.FindId(), expected) << "removed " << removed;
      // Renumbering must also rewrite the id stored on the window itself.
      EXPECT_EQ(Prop(w.window, skin::PropListIndex), expected) << "removed " << removed;
      for (std::size_t k = 0; k < w.ownerStamped.size(); ++k) {
        // Every stamped control in every list must follow its owner's new id.
        EXPECT_EQ(Prop(w.ownerStamped[k], skin::PropOwnerSkinId), expected) << "removed " << removed << ", list " << k;
        EXPECT_EQ(Prop(w.ownerStamped[k], skin::PropListIndex), 1) << "a control's own place never changes";
      }
      // The colour-keyed control's separate id property must be renumbered too.
      EXPECT_EQ(Prop(w.keyed, skin::PropKeyedSkinId), expected) << "removed " << removed;
      // A survivor's GDI objects are left alone.
      for (HGDIOBJ object : w.gdi) EXPECT_NE(GetObjectType(object), 0u) << "removed " << removed;
    }
    // The Skinned windows are destroyed when the array goes out of scope at the end of each pass.
    DestroyWindow(stranger);
  }
}

// Removing the only record empties the table. After that, neither the window nor a null handle is
// found, and a second removal of the same window does nothing.
TEST_F(WindowTable, RemovingTheLastRecordEmptiesTheTable) {
  HWND w = MakeTopLevel();
  skin::AppendSkinWindow(skin::MakeDialogRecord(w));
  EXPECT_EQ(skin::FindSkinWindow(w), 1);
  skin::RemoveSkinWindow(w);
  EXPECT_EQ(SkinWindowTable.Count(), 0u);
  EXPECT_EQ(skin::FindSkinWindow(w), 0);
  EXPECT_EQ(skin::FindSkinWindow(nullptr), 0);
  skin::RemoveSkinWindow(w);  // twice: nothing happens
  DestroyWindow(w);
}

// Pointers to record 1 and to its first panel element must stay valid while 40 more records are
// appended and one is removed.
TEST_F(WindowTable, RecordsStayPutWhileOthersComeAndGo) {
  HWND first = MakeTopLevel();
  skin::AppendSkinWindow(skin::MakeDialogRecord(first));
  SkinWindowRecord* held = &SkinWindowTable[1];
  skin::SkinPanelRecord* panel = &held->Panels[1];
  std::vector<HWND> more;
  for (int i = 0; i < 40; ++i) {
    more.push_back(MakeTopLevel());
    skin::AppendSkinWindow(skin::MakeDialogRecord(more.back()));
  }
  EXPECT_EQ(&SkinWindowTable[1], held);
  EXPECT_EQ(&held->Panels[1], panel);
  // more.front() holds id 2; removing it renumbers the records after it, but record 1 keeps its
  // address.
  skin::RemoveSkinWindow(more.front());
  EXPECT_EQ(&SkinWindowTable[1], held);
  for (HWND w : more) DestroyWindow(w);
  DestroyWindow(first);
}

// Cases: the true id and index are found. Owner ids 0, 2 (no such record) and -1 are rejected, and
// so are index 0 (lists count from 1) and index 2 (past the single element).
TEST_F(WindowTable, AStaleIdOrIndexFindsNoControlRecord) {
  HWND top = MakeTopLevel();
  int id = skin::AppendSkinWindow(skin::MakeDialogRecord(top));
  HWND control = MakeChild(top);
  skin::SkinEditRecord edit;
  edit.Window = control;
  // The Edits list is fresh, so this Add takes over index 1.
  auto index = SkinWindowTable[1].Edits.Add(edit);
  struct Case {
    std::intptr_t skinId, listIndex;
    bool found;
  } cases[] = {{id, static_cast<std::intptr_t>(index), true}, {0, 1, false}, {2, 1, false}, {-1, 1, false},
               {id, 0, false}, {id, 2, false}};
  for (const auto& c : cases) {
    skin::SetSkinProp(control, skin::PropOwnerSkinId, c.skinId);
    skin::SetSkinProp(control, skin::PropListIndex, c.listIndex);
    auto ref = skin::FindControlRecord(control, &SkinWindowRecord::Edits);
    EXPECT_EQ(static_cast<bool>(ref), c.found) << c.skinId << "/" << c.listIndex;
  }
  // The window's own id, stale or another window's.
  for (std::intptr_t stored : {std::intptr_t{1}, std::intptr_t{0}, std::intptr_t{5}}) {
    // SkinRecordOf follows the window's PropListIndex: only 1, its real id, yields the record; 0
    // and 5 yield null.
    skin::SetSkinProp(top, skin::PropListIndex, stored);
    EXPECT_EQ(skin::SkinRecordOf(top), stored == 1 ? &SkinWindowTable[1] : nullptr) << stored;
  }
  // The last case above left the control's PropListIndex at 2, and the table holds one record.
  EXPECT_EQ(skin::SkinRecordOf(control), nullptr);
  // The right place but another control's record.
  HWND other = MakeChild(top);
  skin::SetSkinProp(other, skin::PropOwnerSkinId, id);
  // Edits[1] exists but its Window is the first control, so a lookup from a different control must
  // also fail.
  skin::SetSkinProp(other, skin::PropListIndex, 1);
  EXPECT_FALSE(skin::FindControlRecord(other, &SkinWindowRecord::Edits));
  DestroyWindow(top);
}

// The two records are compared field by field: rows holds the actual values and want the expected
// ones, in the same order, and static_assert keeps the two tables the same length.
TEST_F(WindowTable, DialogAndFrameRecordsDifferAsTheirColumnsSay) {
  HWND dialog = MakeTopLevel();
  // This window has WS_MINIMIZEBOX and no WS_MAXIMIZEBOX; the frame record is expected to want a
  // minimize button but no maximize button.
  HWND frame = MakeTopLevel(WS_POPUP | WS_MINIMIZEBOX);
  SkinWindowRecord d = skin::MakeDialogRecord(dialog);
  skin::FrameRecordOptions options;
  options.CaptionHeight = 20;
  // Checked as WantHelpButton = 7 in the frame column below.
  options.HelpButton = 7;
  SkinWindowRecord f = skin::MakeFrameRecord(frame, options);

  struct Row {
    const char* field;
    std::int64_t dialog, frame;
  } rows[] = {
      {"CaptionHeight", d.CaptionHeight, f.CaptionHeight},
      {"WantHelpButton", d.WantHelpButton, f.WantHelpButton},
      {"WantMinimizeButton", d.WantMinimizeButton, f.WantMinimizeButton},
      {"WantMaximizeButton", d.WantMaximizeButton, f.WantMaximizeButton},
      {"WantCloseButton", d.WantCloseButton, f.WantCloseButton},
      {"ShowTitle", d.ShowTitle, f.ShowTitle},
      {"CaptionButtons", static_cast<std::int64_t>(d.CaptionButtons.Count()),
       static_cast<std::int64_t>(f.CaptionButtons.Count())},
      {"CaptionStripWidth", d.CaptionStripWidth, f.CaptionStripWidth},
      {"CaptionStripHeight", d.CaptionStripHeight, f.CaptionStripHeight},
      {"MinTrackWidth", d.MinTrackWidth, f.MinTrackWidth},
      {"MinTrackHeight", d.MinTrackHeight, f.MinTrackHeight},
      {"MaxTrackWidth", d.MaxTrackWidth, f.MaxTrackWidth > 0},
      {"Resizable", d.Resizable, f.Resizable},
      {"Draggable", d.Draggable, f.Draggable},
      {"TitleColour", d.TitleColour, f.TitleColour},
      {"TitleGlowColour", d.TitleGlowColour, f.TitleGlowColour},
      {"TitleFontSize", d.TitleFontSize, f.TitleFontSize},
      {"TitleGlow", d.TitleGlow, f.TitleGlow},
      {"MenuGlowColour", d.MenuGlowColour, f.MenuGlowColour},
      {"MenuFontSize", d.MenuFontSize, f.MenuFontSize},
      {"NeedsFullPaint", d.NeedsFullPaint, f.NeedsFullPaint},
      {"Tooltip window made", d.Tooltip.GetWindow() != nullptr, f.Tooltip.GetWindow() != nullptr},
  };
  // MaxTrackWidth is compared only as "greater than zero" for the frame. The frame's
  // CaptionStripWidth is written as a five-term sum, 95 in all; its 38 equals the close-button
  // width checked below.
  Row want[] = {
      {"CaptionHeight", 25, 25},        {"WantHelpButton", 0, 7},       {"WantMinimizeButton", 0, 1},
      {"WantMaximizeButton", 0, 0},     {"WantCloseButton", 1, 1},      {"ShowTitle", 1, 1},
      {"CaptionButtons", 1, 3},         {"CaptionStripWidth", 41, 26 + 26 + 38 + 2 + 3},
      {"CaptionStripHeight", 22, 22},   {"MinTrackWidth", 0, 200},      {"MinTrackHeight", 0, 150},
      {"MaxTrackWidth", 0, 1},          {"Resizable", 0, 1},            {"Draggable", 1, 1},
      {"TitleColour", 0xFFFFFF, 0xFFFFFF}, {"TitleGlowColour", 0x808080, 0x808080},
      {"TitleFontSize", 13, 12},        {"TitleGlow", 0, 1},            {"MenuGlowColour", 0, 0xFFFFFF},
      {"MenuFontSize", 0, 12},          {"NeedsFullPaint", 1, 1},       {"Tooltip window made", 0, 1},
  };
  static_assert(std::size(rows) == std::size(want));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(rows[i].dialog, want[i].dialog) << "dialog " << rows[i].field;
    EXPECT_EQ(rows[i].frame, want[i].frame) << "frame " << rows[i].field;
  }
  EXPECT_EQ(d.TitleFontFace, "宋体");
  // MakeTopLevel makes windows 200 wide, so the dialog's caption strip starts 36 in from the right
  // edge.
  EXPECT_EQ(d.CaptionStripX, 200 - 36);
  const auto& close = d.CaptionButtons[1];
  EXPECT_EQ(close.Kind, skin::CaptionClose);
  EXPECT_EQ(close.Width, 38);
  EXPECT_EQ(close.TipText, "关闭");
  EXPECT_EQ(close.Picture, skin::DialogCloseGlyph());
  // Checking that the picture is non-empty keeps the equality above from passing merely because
  // both sides are empty.
  EXPECT_FALSE(close.Picture.empty());
  // Help, minimize, close in that order.
  EXPECT_EQ(f.CaptionButtons[1].Kind, skin::CaptionHelp);
  EXPECT_EQ(f.CaptionButtons[1].TipText, "帮助");
  EXPECT_EQ(f.CaptionButtons[2].Kind, skin::CaptionMinimize);
  EXPECT_EQ(f.CaptionButtons[3].Kind, skin::CaptionClose);
  // Every list starts with one empty element.
  EXPECT_EQ(d.Buttons.Count(), 1u);
  EXPECT_EQ(d.Buttons[1].Window, nullptr);
  EXPECT_EQ(f.Panels.Count(), 1u);
  EXPECT_EQ(f.DockedChildren.Count(), 1u);
  DestroyWindow(dialog);
  DestroyWindow(frame);
}

// Fresh holds before any Add. The first Add replaces the empty element and returns 1, the next
// returns 2. Find rejects 0 and anything past Count, and returns the element's own address
// otherwise.
TEST(RecordList, TheFirstAddTakesOverTheEmptyElement) {
  skin::RecordList<skin::DockedChild> list;
  EXPECT_TRUE(list.Fresh());
  // The handles are just distinct integers; they are never used as windows.
  EXPECT_EQ(list.Add({reinterpret_cast<HWND>(1), 5}), 1u);
  EXPECT_EQ(list.Add({reinterpret_cast<HWND>(2), 6}), 2u);
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list[1].Top, 5);
  EXPECT_EQ(list.Find(0), nullptr);
  EXPECT_EQ(list.Find(3), nullptr);
  EXPECT_EQ(list.Find(2), &list[2]);
}

// LowWord reads as unsigned and HighWord as signed: 0xFFFFFFFF gives 65535 and -1, and 0x8000FFFF
// gives 65535 and -32768.
TEST(SkinUtil, WordsClassNamesAndLayering) {
  struct Case {
    std::uint32_t value;
    int low, high;
  } cases[] = {{0xFFFFFFFFu, 65535, -1}, {0xFFFF0000u, 0, -1}, {0x7FFF0000u, 0, 32767},
               {0x00010002u, 2, 1},      {0x8000FFFFu, 65535, -32768}};
  for (const auto& c : cases) {
    EXPECT_EQ(skin::LowWord(c.value), c.low) << std::hex << c.value;
    EXPECT_EQ(skin::HighWord(c.value), c.high) << std::hex << c.value;
  }
  HWND w = MakeTopLevel();
  // The name is reported as the system has it, "Static", not as passed to CreateWindowExA; a null
  // window gives an empty string.
  EXPECT_EQ(skin::WindowClassName(w), "Static");
  EXPECT_EQ(skin::WindowClassName(nullptr), "");
  // With 0 only WS_EX_LAYERED is set; with 1 WS_EX_TRANSPARENT is added.
  skin::MakeLayered(w, 0);
  EXPECT_EQ(GetWindowLongA(w, GWL_EXSTYLE) & (WS_EX_LAYERED | WS_EX_TRANSPARENT), WS_EX_LAYERED);
  skin::MakeLayered(w, 1);
  EXPECT_EQ(GetWindowLongA(w, GWL_EXSTYLE) & (WS_EX_LAYERED | WS_EX_TRANSPARENT), WS_EX_LAYERED | WS_EX_TRANSPARENT);
  DestroyWindow(w);
}

}  // namespace
