// The combo-box skin on the skinned test window: the face with its holes, drop button and
// drop-list text for each style, a face that survives selection changes the control paints
// itself, and the pattern brush of a transparent inner edit.
#include <gtest/gtest.h>

#include <string>

#include "skin/memory_dc_registry.h"
#include "skin/skin_combos.h"
#include "skin/skin_edits.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "tests/skin/control_skin_test.h"
#include "tests/skin/skinned_test_window.h"
#include "tests/support/control_probe.h"
#include "tests/support/gui.h"

namespace {

using skin_tests::SkinnedTestWindow;
using testing_support::BlendOver;
using testing_support::NearColour;
using testing_support::WindowImage;

// White is the face's ground: the pixel just left of a drop button and the simple list's edge rows
// and columns must be exactly this colour.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// The resting outline colour is black blended at 80 over white. The left edge and the drop
// button's left edge must match it within 2 per channel.
const COLORREF kRestLine = BlendOver(0, 80, kWhite);

std::string Show(COLORREF c) {
  char text[16];
  // COLORREF keeps red in its lowest byte, so the channels are printed in R, G, B order; RGB(255,
  // 0, 255) shows as "FF00FF".
  std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

// All three channels must be below 0x60, so text ink counts and the light grey of the outline does
// not. For example, 50,50,50 is dark while 50,50,70 is not.
bool Dark(COLORREF c) { return GetRValue(c) < 0x60 && GetGValue(c) < 0x60 && GetBValue(c) < 0x60; }
// The theme colour's tint: much more blue than red.
bool Tinted(COLORREF c) { return GetBValue(c) > GetRValue(c) + 40; }

// WS_VSCROLL is always added to the style. With no CBS_SORT the items keep this order, so index 0
// is the first item, 1 is "second" and 2 is "third", which the selection steps below rely on.
HWND AddCombo(SkinnedTestWindow& w, DWORD style, RECT at) {
  HWND combo = w.AddChild("ComboBox", at, style | WS_VSCROLL);
  for (const char* item : {"甲乙丙", "second", "third"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  return combo;
}

// Any pixel in the rectangle for which `test` holds.
template <class Test>
bool AnyIn(const WindowImage& image, RECT r, Test test) {
  // Scans row by row and returns at the first match; an empty or inverted rectangle returns false.
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (test(image.At(x, y))) return true;
  return false;
}

// The base fixture clears the skin tables before each test and, after it, expects no memory DC
// left registered.
class ComboSkin : public skin_tests::ControlSkinTest {};

TEST_F(ComboSkin, EachStyleGetsItsFaceHolesAndButton) {
  struct Row {
    const char* name;
    DWORD style;
    int selection;
    // With a button, its left outline sits at W - button - 2. For a 130-wide face and a drop-list
    // that is 130 - 17 - 2 = 111: outline at 111, white at 110, tinted face at 114.
    int button;  // drop-button width, 0 for none
  } rows[] = {
      {"simple", CBS_SIMPLE, -1, 0},
      {"drop-down", CBS_DROPDOWN, 0, 18},
      {"drop-list", CBS_DROPDOWNLIST, 0, 17},
      {"drop-list, nothing selected", CBS_DROPDOWNLIST, -1, 17},
  };
  for (const Row& row : rows) {
    SkinnedTestWindow w;
    HWND combo = AddCombo(w, row.style, RECT{40, 20, 170, 120});
    // A selection of -1 clears the current selection, which gives the "nothing selected" row.
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(row.selection), 0);
    skin::SkinEditsAndCombos(w.SkinId(), w.Window());
    // Exactly one record proves this skinning call took the combo.
    ASSERT_EQ(w.Record().ComboBoxes.Count(), 1u) << row.name;
    testing_support::FullRepaint(combo, 20);
    // Painted last, as a hover or focus paint does: children that paint later may cover it again.
    skin::PaintCombo(w.SkinId(), 1, false);
    WindowImage face(combo);
    int W = face.Width(), H = face.Height();
    EXPECT_FALSE(AnyIn(face, RECT{0, 0, W, H}, [](COLORREF c) { return c == kMagenta; })) << row.name;
    EXPECT_TRUE(NearColour(face.At(0, H / 2), kRestLine, 2)) << row.name << " outline " << Show(face.At(0, H / 2));
    HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
    HWND list = FindWindowExA(combo, nullptr, "ComboLBox", nullptr);
    if (row.button) {
      int left = W - row.button - 2;
      EXPECT_TRUE(NearColour(face.At(left, H / 2), kRestLine, 2)) << row.name << " button edge";
      EXPECT_EQ(face.At(left - 1, H / 2), kWhite) << row.name << " left of the button";
      EXPECT_TRUE(Tinted(face.At(left + 3, H - 5))) << row.name << " button face " << Show(face.At(left + 3, H - 5));
    } else {
      EXPECT_FALSE(AnyIn(face, RECT{0, 0, W, H}, Tinted)) << row.name << " has a button";
    }
    if (row.style == CBS_DROPDOWNLIST) {
      // A null class matches any child: a drop-list has neither an inner edit nor an inner list,
      // so the edit and list found above are null here.
      EXPECT_EQ(FindWindowExA(combo, nullptr, nullptr, nullptr), nullptr) << "a drop-list has no child";
      // Ink between x 2 and 60 must appear exactly when an item is selected.
      bool text = AnyIn(face, RECT{2, 2, 60, H - 2}, Dark);
      EXPECT_EQ(text, row.selection >= 0) << row.name << " text";
      EXPECT_FALSE(AnyIn(face, RECT{1, 1, 4, H - 1}, Dark)) << row.name << " text starts at x 2 after its bearing";
    }
    if (row.style == CBS_DROPDOWN) {
      ASSERT_NE(edit, nullptr);
      // The edit's rectangle in the combo's coordinates, which is the hole in the face where its
      // text must show.
      RECT r = skin::RectInParentWindow(edit);
      EXPECT_TRUE(AnyIn(face, r, Dark)) << "the edit's text shows through its hole";
    }
    if (row.style == CBS_SIMPLE) {
      ASSERT_NE(list, nullptr);
      // Rows top, top + 1, bottom - 2 and bottom - 1 belong to the face. Columns are checked at
      // left + 1 and right - 2 only, and items are looked for two pixels in from every side.
      RECT r = skin::RectInParentWindow(list);
      // The list's outer two pixels are the face's; inside them the list shows its items.
      for (int y : {r.top, r.top + 1, r.bottom - 2, r.bottom - 1})
        EXPECT_EQ(face.At(W / 2, y), kWhite) << "list edge row " << y;
      for (int x : {r.left + 1, r.right - 2})
        EXPECT_EQ(face.At(x, (r.top + r.bottom) / 2), kWhite) << "list edge column " << x;
      EXPECT_TRUE(AnyIn(face, RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, Dark)) << "the list's items";
    }
  }
}

// The control repaints a drop-list's face itself when its selection changes; the skin's face
// must come back each time.
TEST_F(ComboSkin, ADropListKeepsItsFaceWhenTheSelectionChanges) {
  SkinnedTestWindow w;
  HWND combo = AddCombo(w, CBS_DROPDOWNLIST, RECT{40, 20, 170, 120});
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  skin::SkinEditsAndCombos(w.SkinId(), w.Window());
  testing_support::FullRepaint(combo, 20);
  struct Step {
    const char* name;
    void (*act)(HWND combo);
    // Each step starts from the one before: 0 becomes 1, then "third" gives 2, up gives 1, picking
    // item 0 gives 0, two face clicks keep 0, and down gives 1.
    int selection;  // afterwards
  } steps[] = {
      {"CB_SETCURSEL", [](HWND c) { SendMessageA(c, CB_SETCURSEL, 1, 0); }, 1},
      {"CB_SELECTSTRING", [](HWND c) { SendMessageA(c, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("third")); }, 2},
      {"arrow key",
       [](HWND c) {
         // The pump lets the focus change finish before the keys are sent.
         SetFocus(c);
         testing_support::Pump(20);
         SendMessageA(c, WM_KEYDOWN, VK_UP, 0);
         SendMessageA(c, WM_KEYUP, VK_UP, 0);
       },
       1},
      {"list pick",
       [](HWND c) {
         // The list is opened so its item rectangle can be read. That rectangle is in list client
         // coordinates; its centre goes to the screen and then has the list's screen origin taken
         // off, so ClickAt gets window-relative coordinates.
         SendMessageA(c, CB_SHOWDROPDOWN, TRUE, 0);
         testing_support::Pump(50);
         COMBOBOXINFO info{};
         info.cbSize = sizeof info;
         GetComboBoxInfo(c, &info);
         RECT item{}, frame{};
         SendMessageA(info.hwndList, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
         POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
         ClientToScreen(info.hwndList, &at);
         GetWindowRect(info.hwndList, &frame);
         testing_support::ClickAt(info.hwndList, at.x - frame.left, at.y - frame.top);
         // Moving the pointer off keeps a hover left over from the click out of the next capture.
         testing_support::MovePointerAway();
       },
       0},
      {"click on the face opens the list", [](HWND c) { testing_support::ClickAt(c, 40, 10); }, 0},
      {"click on the face closes it", [](HWND c) { testing_support::ClickAt(c, 40, 10); }, 0},
      {"key while hot", [](HWND c) {
         SendMessageA(c, WM_KEYDOWN, VK_DOWN, 0);
         SendMessageA(c, WM_KEYUP, VK_DOWN, 0);
       }, 1},
  };
  for (const Step& step : steps) {
    step.act(combo);
    testing_support::Pump(30);
    // The steps build on each other, so a wrong selection stops the test.
    ASSERT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), step.selection) << step.name;
    // The screen is captured before PaintCombo overwrites it with the skin's own faces.
    WindowImage shown(combo);
    // Hot or not (a paint for any other reason than a move paints it not hot), but the skin's.
    skin::PaintCombo(w.SkinId(), 1, false);
    WindowImage skinned(combo);
    skin::PaintCombo(w.SkinId(), 1, true);
    WindowImage skinnedHot(combo);
    // The test passes if the screen matches either the plain or the hot skin face.
    EXPECT_TRUE(shown.Differences(skinned).empty() || shown.Differences(skinnedHot).empty())
        << step.name << ": the face on screen is not the skin's at " << shown.Differences(skinned);
    EXPECT_TRUE(AnyIn(shown, RECT{2, 2, 60, shown.Height() - 2}, Dark)) << step.name << " text";
  }
}

TEST_F(ComboSkin, ATransparentInnerEditIsSkinnedAndGetsAFreshBrushEachTime) {
  SkinnedTestWindow w;
  // The switch must be on before skinning; TearDown sets it back to 0.
  skin::TransparentControls = 1;
  HWND combo = AddCombo(w, CBS_DROPDOWN, RECT{40, 20, 170, 120});
  skin::SkinEditsAndCombos(w.SkinId(), w.Window());
  HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(skin::FindSkinEdit(w.SkinId(), edit), 1) << "the inner edit is skinned";
  EXPECT_NE(GetPropA(edit, "Hw_hProc"), nullptr);

  HDC dc = GetDC(edit);
  // The combo is asked as the edit's parent would be, with the edit's own DC.
  auto brushOf = [&] { return reinterpret_cast<HBRUSH>(SendMessageA(combo, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit))); };
  HBRUSH first = brushOf();
  auto firstBitmap = static_cast<HGDIOBJ>(GetPropA(edit, "Kj_wtjb"));
  ASSERT_NE(first, nullptr);
  // The returned brush is kept as a property of the edit.
  EXPECT_EQ(GetPropA(edit, "Kj_dxjb"), first);
  EXPECT_EQ(GetObjectType(firstBitmap), static_cast<DWORD>(OBJ_BITMAP));
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  // A second request must delete the first brush and bitmap, which GetObjectType then reports as
  // 0.
  HBRUSH second = brushOf();
  auto secondBitmap = static_cast<HGDIOBJ>(GetPropA(edit, "Kj_wtjb"));
  ReleaseDC(edit, dc);
  EXPECT_EQ(GetObjectType(first), 0u) << "the previous brush is deleted";
  EXPECT_EQ(GetObjectType(firstBitmap), 0u) << "the previous bitmap is deleted";
  EXPECT_EQ(GetObjectType(second), static_cast<DWORD>(OBJ_BRUSH));
  // Destroying the combo takes its inner edit with it, and with it the last brush and bitmap.
  DestroyWindow(combo);
  EXPECT_EQ(GetObjectType(second), 0u) << "the last brush goes with the edit";
  EXPECT_EQ(GetObjectType(secondBitmap), 0u) << "the last bitmap goes with the edit";
}

TEST_F(ComboSkin, WithoutTransparentControlsTheInnerEditIsLeftToTheSystem) {
  SkinnedTestWindow w;
  HWND combo = AddCombo(w, CBS_DROPDOWN, RECT{40, 20, 170, 120});
  skin::SkinEditsAndCombos(w.SkinId(), w.Window());
  HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
  // FindSkinEdit returns 0 when the edit has no skin entry.
  EXPECT_EQ(skin::FindSkinEdit(w.SkinId(), edit), 0);
  HDC dc = GetDC(edit);
  auto answer = SendMessageA(combo, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit));
  ReleaseDC(edit, dc);
  // Passed on to the parent, whose default answer is the system's window brush.
  EXPECT_EQ(answer, reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW)));
  EXPECT_EQ(GetPropA(edit, "Kj_dxjb"), nullptr);

  // A second run takes nothing more; a combo box another skin holds is left alone.
  HWND held = AddCombo(w, CBS_DROPDOWNLIST, RECT{40, 60, 170, 160});
  // Setting this property with the combo's own window procedure marks it as held elsewhere.
  SetPropA(held, "Hw_hProc", reinterpret_cast<HANDLE>(GetWindowLongPtrA(held, GWLP_WNDPROC)));
  // An unchanged procedure after the second run shows the combo was not subclassed twice.
  auto proc = GetWindowLongPtrA(combo, GWLP_WNDPROC);
  skin::SkinEditsAndCombos(w.SkinId(), w.Window());
  // Still one record: the first combo is not added again and the held one is not taken.
  EXPECT_EQ(w.Record().ComboBoxes.Count(), 1u);
  EXPECT_EQ(GetWindowLongPtrA(combo, GWLP_WNDPROC), proc);
  EXPECT_EQ(GetPropA(held, "Hw_lbID"), nullptr);
}

}  // namespace
