// The panel skin on the skinned test window: the painted background with fill and border,
// invalidation on moves, the brushes answered to children, group boxes, docked children and
// the children the registration skins.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/memory_dc_registry.h"
#include "skin/skin_drawing.h"
#include "skin/skin_panels.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "skin/window_props.h"
#include "tests/skin/control_skin_test.h"
#include "tests/skin/skinned_test_window.h"
#include "tests/support/control_probe.h"
#include "tests/support/gui.h"

namespace {

using skin_tests::SkinnedTestWindow;
using testing_support::BlendOver;
using testing_support::NearColour;
using testing_support::WindowImage;

// Prints red, green and blue as six hex digits for failure messages.
std::string Show(COLORREF c) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

const char* PanelClass() {
  // The static lambda registers the class once per process.
  static const char* name = [] {
    WNDCLASSA c{};
    c.lpfnWndProc = DefWindowProcA;
    c.hInstance = GetModuleHandleA(nullptr);
    c.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    // A black brush makes any pixel the skin failed to paint stand out against the frame.
    c.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));  // unskinned, a panel is black
    c.lpszClassName = "QmTestPanel";
    RegisterClassA(&c);
    return "QmTestPanel";
  }();
  return name;
}

void Repaint(HWND window) {
  // The window and all its children are invalidated, erased and painted at once, and the queue is
  // pumped so the paints finish before any pixels are read.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  testing_support::Pump(20);
}

skin::SkinPanelRecord& PanelOf(SkinnedTestWindow& w, HWND panel) {
  // A failed lookup is reported through EXPECT_GE, but the index is still used.
  int index = skin::FindPanel(w.SkinId(), panel);
  EXPECT_GE(index, 1);
  return w.Record().Panels[static_cast<std::size_t>(index)];
}

class PanelSkin : public skin_tests::ControlSkinTest {};

TEST_F(PanelSkin, DefaultsShowExactlyTheFrame) {
  SkinnedTestWindow w;
  HWND panel = w.AddChild(PanelClass(), RECT{20, 30, 200, 150});
  skin::SkinPanel(panel);
  Repaint(w.Window());
  WindowImage shown(panel);
  // Every fifth pixel in each direction must equal the frame under the panel at 20,30, which means
  // no fill is drawn by default.
  for (int y = 0; y < shown.Height(); y += 5)
    for (int x = 0; x < shown.Width(); x += 5)
      ASSERT_EQ(shown.At(x, y), SkinnedTestWindow::ExpectedPixel(20 + x, 30 + y))
          << x << "," << y << " " << Show(shown.At(x, y));
  // The whole top row is checked as well, because a default border would show there first.
  for (int x = 0; x < shown.Width(); ++x)
    ASSERT_EQ(shown.At(x, 0), SkinnedTestWindow::ExpectedPixel(20 + x, 30)) << "no line at the top, " << x;
}

TEST_F(PanelSkin, FillAndBorder) {
  SkinnedTestWindow w;
  HWND panel = w.AddChild(PanelClass(), RECT{20, 30, 200, 150});
  skin::SkinPanel(panel, {.Painted = 1, .FillColour = 0x00FF0000, .FillAlpha = 128, .Border = 1});
  Repaint(w.Window());
  WindowImage shown(panel);
  // The fill is blended at alpha 128 over the frame at the panel's position.
  auto filled = [](int x, int y) { return BlendOver(0xFF0000, 128, SkinnedTestWindow::ExpectedPixel(20 + x, 30 + y)); };
  EXPECT_TRUE(NearColour(shown.At(90, 60), filled(90, 60), 2)) << Show(shown.At(90, 60));
  // The border draws black at alpha 40 on the top row and white at alpha 100 on the row below it,
  // over the fill. The left column gets the dark line too.
  EXPECT_TRUE(NearColour(shown.At(90, 0), BlendOver(0, 40, filled(90, 0)), 2)) << "dark line " << Show(shown.At(90, 0));
  EXPECT_TRUE(NearColour(shown.At(90, 1), BlendOver(0xFFFFFF, 100, filled(90, 1)), 2))
      << "light line " << Show(shown.At(90, 1));
  EXPECT_TRUE(NearColour(shown.At(0, 60), BlendOver(0, 40, filled(0, 60)), 2)) << "left " << Show(shown.At(0, 60));
}

TEST_F(PanelSkin, MovingInvalidatesOnlyATranslucentPanel) {
  SkinnedTestWindow w;
  for (int alpha : {255, 128}) {
    HWND panel = w.AddChild(PanelClass(), RECT{20, 30, 120, 130});
    skin::SkinPanel(panel, {.Painted = 1, .FillColour = 0x00FF0000, .FillAlpha = alpha});
    // Pending paints are cleared first so that any update region found comes from the move.
    UpdateWindow(panel);
    // SWP_NOREDRAW stops the system from invalidating, so only the skin can mark the panel for
    // repainting.
    SetWindowPos(panel, nullptr, 24, 34, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    RECT update{};
    // An opaque panel does not depend on what lies beneath it, so only the alpha 128 panel must
    // repaint after moving.
    EXPECT_EQ(GetUpdateRect(panel, &update, FALSE) != 0, alpha != 255) << "alpha " << alpha;
    DestroyWindow(panel);
  }
}

TEST_F(PanelSkin, ColourMessagesAnswerBrushesOfTheBackground) {
  SkinnedTestWindow w;
  HWND panel = w.AddChild(PanelClass(), RECT{10, 10, 230, 190});
  HWND edit = w.AddChild("Edit", RECT{10, 10, 110, 34}, 0, 0, panel, "text");
  HWND label = w.AddChild("Static", RECT{10, 50, 110, 70}, 0, 0, panel, "label");
  HWND list = w.AddChild("ListBox", RECT{10, 80, 110, 140}, 0, 0, panel);
  HWND owned = w.AddChild("ListBox", RECT{120, 80, 200, 140}, LBS_OWNERDRAWFIXED, 0, panel);
  skin::SkinPanel(panel);
  HDC dc = GetDC(panel);
  auto send = [&](UINT message, HWND child) {
    return reinterpret_cast<HGDIOBJ>(SendMessageA(panel, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(child)));
  };

  // Switched off, the messages reach the panel's own procedure.
  for (auto [message, child] : {std::pair{WM_CTLCOLOREDIT, edit}, std::pair{WM_CTLCOLORSTATIC, label},
                                std::pair{WM_CTLCOLORLISTBOX, list}}) {
    HGDIOBJ own = reinterpret_cast<HGDIOBJ>(
        DefWindowProcA(panel, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(child)));
    // While TransparentControls is off, the panel gives the same answer as DefWindowProcA.
    EXPECT_EQ(send(message, child), own) << "message " << message << " switched off";
  }

  skin::TransparentControls = 1;
  for (auto [message, child] : {std::pair{WM_CTLCOLOREDIT, edit}, std::pair{WM_CTLCOLORSTATIC, label}}) {
    HGDIOBJ first = send(message, child);
    EXPECT_EQ(GetObjectType(first), static_cast<DWORD>(OBJ_BRUSH)) << message;
    // The brush returned is the one stored on the child, and it comes with a bitmap stored on the
    // child as well.
    EXPECT_EQ(first, skin::GetSkinPropHandle<HGDIOBJ>(child, skin::PropBackgroundBrush));
    HGDIOBJ bitmap = skin::GetSkinPropHandle<HGDIOBJ>(child, skin::PropBackgroundBitmap);
    EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP)) << message;
    HGDIOBJ second = send(message, child);
    EXPECT_EQ(GetObjectType(second), static_cast<DWORD>(OBJ_BRUSH)) << message;
    // Each new answer deletes the brush and bitmap stored before it, so repeated paints do not
    // pile up GDI objects.
    EXPECT_EQ(GetObjectType(first), 0u) << "the previous brush is deleted, message " << message;
    EXPECT_EQ(GetObjectType(bitmap), 0u) << "the previous bitmap is deleted, message " << message;
  }
  // A plain list box gets the stock hollow brush, and an owner-drawn list box gets something else.
  EXPECT_EQ(send(WM_CTLCOLORLISTBOX, list), GetStockObject(NULL_BRUSH)) << "a plain list box";
  EXPECT_NE(send(WM_CTLCOLORLISTBOX, owned), GetStockObject(NULL_BRUSH)) << "an owner-drawn list box";
  ReleaseDC(panel, dc);
}

// A pattern brush and its bitmap handed to a skinned control go with the control; a hollow
// brush that replaces a pattern brush takes the old bitmap along too.
TEST_F(PanelSkin, BrushesHandedToControlsGoWithThem) {
  SkinnedTestWindow w;
  HWND panel = w.AddChild(PanelClass(), RECT{10, 10, 230, 190});
  struct Row {
    const char* what;
    const char* cls;
    DWORD style;
    RECT at;
  };
  // The group box row comes last, so controls.back() is the group box.
  const Row rows[] = {
      {"list box", "ListBox", 0, {10, 10, 100, 60}},
      {"combo box", "ComboBox", CBS_DROPDOWNLIST, {110, 10, 200, 110}},
      {"check box", "Button", BS_AUTOCHECKBOX, {10, 70, 100, 90}},
      {"radio button", "Button", BS_AUTORADIOBUTTON, {10, 95, 100, 115}},
      {"group box", "Button", BS_GROUPBOX, {10, 120, 200, 170}},
  };
  std::vector<HWND> controls;
  for (const Row& row : rows) controls.push_back(w.AddChild(row.cls, row.at, row.style, 0, panel, row.what));
  skin::SkinPanel(panel);
  skin::SkinPanel(controls.back());  // a group box is skinned as a panel
  skin::TransparentControls = 1;
  HDC dc = GetDC(panel);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    HWND control = controls[i];
    // A control counts as skinned when it has a previous window procedure stored.
    ASSERT_NE(skin::GetSkinProp(control, skin::PropPreviousProc), 0) << rows[i].what << " is not skinned";
    auto brush = reinterpret_cast<HGDIOBJ>(SendMessageA(panel, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                        reinterpret_cast<LPARAM>(control)));
    HGDIOBJ bitmap = skin::GetSkinPropHandle<HGDIOBJ>(control, skin::PropBackgroundBitmap);
    ASSERT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH)) << rows[i].what;
    ASSERT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP)) << rows[i].what;
    if (i == 0) {
      // The hollow brush a list box gets later replaces the pattern brush and its bitmap.
      SendMessageA(panel, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
      EXPECT_EQ(GetObjectType(brush), 0u) << "the replaced pattern brush";
      EXPECT_EQ(GetObjectType(bitmap), 0u) << "the replaced brush's bitmap";
      EXPECT_EQ(skin::GetSkinProp(control, skin::PropBackgroundBitmap), 0);
      // A fresh pattern brush is taken so the destroy check below has live objects to watch.
      brush = reinterpret_cast<HGDIOBJ>(SendMessageA(panel, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(control)));
      bitmap = skin::GetSkinPropHandle<HGDIOBJ>(control, skin::PropBackgroundBitmap);
    }
    // Destroying the control must delete the brush and bitmap stored on it.
    DestroyWindow(control);
    EXPECT_EQ(GetObjectType(brush), 0u) << rows[i].what << ": its brush outlived it";
    EXPECT_EQ(GetObjectType(bitmap), 0u) << rows[i].what << ": its brush's bitmap outlived it";
  }
  ReleaseDC(panel, dc);
}

TEST_F(PanelSkin, GroupBoxCaptionSitsOnAPatchCutIntoTheFrame) {
  SkinnedTestWindow w;
  HWND box = w.AddChild("Button", RECT{20, 40, 220, 140}, BS_GROUPBOX, 0, nullptr, "Group");
  skin::SkinPanel(box);
  skin::SkinPanelRecord& record = PanelOf(w, box);
  ASSERT_EQ(record.GroupBox, 1);
  ASSERT_GT(record.FontSize, 0) << "the box's font";
  // The caption is measured with the font recorded for the box, which is the width the painter
  // uses.
  int tw = skin::MeasureTextWidth("Group", record.FontFace, record.FontSize, record.FontStyle);
  struct Row {
    const char* name;
    DWORD alignment;
    float x;
  };
  const Row rows[] = {
      {"no alignment", 0, 200.0f - tw - 10},
      {"left", BS_LEFT, 10},
      {"centre", BS_CENTER, (200.0f - tw) / 2},
  };
  int skinId = w.SkinId(), index = skin::FindPanel(skinId, box);
  for (const Row& row : rows) {
    // BS_CENTER is BS_LEFT | BS_RIGHT, so masking it out clears both bits before the row's
    // alignment is set.
    SetWindowLongA(box, GWL_STYLE, (GetWindowLongA(box, GWL_STYLE) & ~BS_CENTER) | row.alignment);
    skin::PaintPanel(skinId, index);
    WindowImage shown(box);
    auto frame = [&](int x, int y) { return SkinnedTestWindow::ExpectedPixel(20 + x, 40 + y); };
    int start = static_cast<int>(row.x);
    // The frame line is drawn at row 5. Where the patch starts, the frame shows through, while 3
    // pixels before and after it the line is still drawn.
    EXPECT_EQ(shown.At(start, 5), frame(start, 5)) << row.name << ": the patch starts at " << start;
    EXPECT_NE(shown.At(start - 3, 5), frame(start - 3, 5)) << row.name << ": the frame line before the patch";
    EXPECT_NE(shown.At(start + tw + 3, 5), frame(start + tw + 3, 5)) << row.name << ": the frame line after it";
    EXPECT_EQ(shown.At(start - 3, 3), frame(start - 3, 3)) << row.name << ": nothing above the frame";
    // The box is 100 high, so its bottom line is at row 98.
    EXPECT_NE(shown.At(100, 99 - 1), frame(100, 98)) << row.name << ": the bottom line";
  }
}

TEST_F(PanelSkin, RadioButtonRegisteredAsPanelIsAGroupBox) {
  SkinnedTestWindow w;
  HWND radio = w.AddChild("Button", RECT{20, 40, 220, 140}, BS_RADIOBUTTON | BS_LEFT, 0, nullptr, "");
  skin::SkinPanel(radio);
  // A radio button registered as a panel is recorded as a group box.
  EXPECT_EQ(PanelOf(w, radio).GroupBox, 1);
  skin::PaintPanel(w.SkinId(), skin::FindPanel(w.SkinId(), radio));
  WindowImage shown(radio);
  EXPECT_NE(shown.At(100, 5), SkinnedTestWindow::ExpectedPixel(120, 45)) << "the frame line at y 5";
  // As with a group box, the line is drawn at row 5 and row 2 above it shows the frame.
  EXPECT_EQ(shown.At(100, 2), SkinnedTestWindow::ExpectedPixel(120, 42)) << "the background above it";
}

TEST_F(PanelSkin, DockedChildFollowsThePanelSize) {
  // The window is made large enough to hold the 400 x 300 panel.
  SkinnedTestWindow w({.Width = 420, .Height = 320});
  HWND panel = w.AddChild(PanelClass(), RECT{0, 0, 300, 200});
  HWND page = w.AddChild(PanelClass(), RECT{0, 0, 10, 10}, 0, 0, panel);
  skin::SkinPanel(panel);
  // The page is docked with a top of 30.
  PanelOf(w, panel).DockedChildren.Add(skin::DockedChild{page, 30});
  // The resize alone must lay the page out again.
  SetWindowPos(panel, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
  RECT r{};
  GetWindowRect(page, &r);
  MapWindowPoints(HWND_DESKTOP, panel, reinterpret_cast<POINT*>(&r), 2);
  // In the 400 x 300 panel, the page keeps 2 pixels at the left and right, since 2 + 396 = 398. It
  // starts at 30 and its height of 270 runs to the bottom at 300.
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right - r.left, 396);
  EXPECT_EQ(r.bottom - r.top, 270);
}

TEST_F(PanelSkin, RegistrationSkinsButtonsAndEditsButNotStaticsOnce) {
  SkinnedTestWindow w;
  HWND panel = w.AddChild(PanelClass(), RECT{10, 10, 230, 190});
  HWND button = w.AddChild("Button", RECT{10, 10, 110, 40}, BS_PUSHBUTTON, 0, panel, "Go");
  HWND edit = w.AddChild("Edit", RECT{10, 50, 110, 74}, 0, WS_EX_CLIENTEDGE, panel, "text");
  HWND label = w.AddChild("Static", RECT{10, 90, 110, 110}, 0, 0, panel, "label");
  HWND outside = w.AddChild("Edit", RECT{10, 195, 110, 199});
  skin::SkinPanel(panel);
  // Registration subclasses the panel's buttons and edits, but not its statics or windows outside
  // the panel.
  EXPECT_NE(skin::GetSkinProp(button, skin::PropPreviousProc), 0);
  EXPECT_NE(skin::GetSkinProp(edit, skin::PropPreviousProc), 0);
  EXPECT_EQ(skin::GetSkinProp(label, skin::PropPreviousProc), 0) << "a static keeps its system look";
  EXPECT_EQ(skin::GetSkinProp(outside, skin::PropPreviousProc), 0) << "not a child of the panel";
  // The panel records which skin it belongs to, and it has no host here.
  EXPECT_EQ(skin::GetSkinProp(panel, skin::PropOwnerSkinId), w.SkinId());
  EXPECT_EQ(skin::GetSkinProp(panel, skin::PropPanelHost), 0);

  // The owner-drawn button is painted through the panel's WM_DRAWITEM.
  Repaint(w.Window());
  COLORREF face = WindowImage(button).At(50, 15);
  // The button's face no longer shows the system button colour.
  EXPECT_NE(face, GetSysColor(COLOR_BTNFACE)) << "painted by the skin, " << Show(face);

  std::intptr_t proc = skin::GetSkinProp(panel, skin::PropPreviousProc);
  std::size_t panels = w.Record().Panels.Count(), buttons = w.Record().Buttons.Count();
  // A second registration with other options adds no records and keeps the first subclass. Painted
  // stays 1 and FillColour stays 0, so the first call's settings are kept.
  skin::SkinPanel(panel, {.Painted = 0, .FillColour = 0xFF, .FillAlpha = 10, .Border = 1});
  EXPECT_EQ(w.Record().Panels.Count(), panels);
  EXPECT_EQ(w.Record().Buttons.Count(), buttons);
  EXPECT_EQ(skin::GetSkinProp(panel, skin::PropPreviousProc), proc);
  EXPECT_EQ(PanelOf(w, panel).Painted, 1);
  EXPECT_EQ(PanelOf(w, panel).FillColour, 0u);
}

TEST_F(PanelSkin, ContentChangesInvalidateTransparentChildren) {
  SkinnedTestWindow w;
  HWND panel = w.AddChild(PanelClass(), RECT{10, 10, 230, 190});
  HWND edit = w.AddChild("Edit", RECT{10, 10, 110, 34}, 0, 0, panel, "text");
  HWND list = w.AddChild("ListBox", RECT{10, 50, 110, 110}, 0, 0, panel);
  HWND tree = w.AddChild("Static", RECT{120, 50, 200, 110}, 0, 0, panel);  // any sender of the notification
  skin::SkinPanel(panel);
  struct Row {
    const char* name;
    HWND control;
    UINT message;
    UINT code;
    bool transparentOnly;  // TransparentControls must be on
    bool invalidates;
  };
  // Each row names the message, whether it should invalidate the control, and whether that depends
  // on TransparentControls.
  const Row rows[] = {
      {"edit changed", edit, WM_COMMAND, EN_CHANGE, true, true},
      {"edit scrolled", edit, WM_COMMAND, EN_VSCROLL, true, true},
      {"edit focused", edit, WM_COMMAND, EN_SETFOCUS, true, false},
      {"list selection", list, WM_COMMAND, LBN_SELCHANGE, true, true},
      {"list double click", list, WM_COMMAND, LBN_DBLCLK, true, false},
      {"tree expanded", tree, WM_NOTIFY, TVN_ITEMEXPANDEDA, false, true},
      {"tree selection", tree, WM_NOTIFY, TVN_SELCHANGEDA, false, false},
  };
  for (int transparent : {0, 1}) {
    skin::TransparentControls = transparent;
    for (const Row& row : rows) {
      // Pending paints are flushed and the control is validated, so only the message can leave an
      // update region.
      UpdateWindow(w.Window());
      ValidateRect(row.control, nullptr);
      if (row.message == WM_COMMAND) {
        SendMessageA(panel, WM_COMMAND, MAKEWPARAM(1, row.code), reinterpret_cast<LPARAM>(row.control));
      } else {
        NMHDR header{row.control, 1, row.code};
        // The header carries the sender, id 1 and the notification code.
        SendMessageA(panel, WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&header));
      }
      RECT update{};
      // With transparency off, the edit's EN_CHANGE does not invalidate, because it is
      // transparent-only. TVN_ITEMEXPANDEDA invalidates in both passes.
      bool expected = row.invalidates && (transparent || !row.transparentOnly);
      EXPECT_EQ(GetUpdateRect(row.control, &update, FALSE) != 0, expected) << row.name << ", transparent " << transparent;
    }
  }
  // A WM_NOTIFY with a null lParam must be passed on without its header being read.
  SendMessageA(panel, WM_NOTIFY, 1, 0);  // no header to read: passed on
}

TEST_F(PanelSkin, BackgroundHostAndTransparentChildren) {
  SkinnedTestWindow w;
  HWND host = w.AddChild(PanelClass(), RECT{10, 10, 230, 190});
  HWND middle = w.AddChild(PanelClass(), RECT{0, 0, 200, 170}, 0, 0, host);
  HWND panel = w.AddChild(PanelClass(), RECT{0, 0, 180, 150}, 0, 0, middle);
  HWND clear = w.AddChild(PanelClass(), RECT{10, 10, 60, 60}, 0, WS_EX_TRANSPARENT, panel);
  HWND solid = w.AddChild(PanelClass(), RECT{70, 10, 120, 60}, 0, 0, panel);
  // The host property is set directly, not through SetSkinProp.
  SetPropA(host, skin::PropIsBackgroundHost, reinterpret_cast<HANDLE>(1));
  // The search climbs past the middle window to the host, but the host does not find itself.
  EXPECT_EQ(skin::FindBackgroundHost(panel), host);
  EXPECT_EQ(skin::FindBackgroundHost(host), nullptr);
  UpdateWindow(w.Window());
  // Only the child with WS_EX_TRANSPARENT is invalidated, and the solid child stays valid.
  skin::InvalidateTransparentChildren(panel);
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(clear, &update, FALSE));
  EXPECT_FALSE(GetUpdateRect(solid, &update, FALSE));
  // The clear child's update region is emptied again once it has been checked.
  ValidateRect(clear, nullptr);
  // A window of the panel class is not a group box.
  EXPECT_FALSE(skin::IsGroupBox(panel));
}

}  // namespace
