// The frame skin's panel operations: registering panels, their fill alpha, colour-keyed
// controls, text colours and the docked children kept fitted to the skinned window.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/frame/skin_frame.h"
#include "skin/skin_buttons.h"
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
using testing_support::Pump;
using testing_support::WindowPixelOf;

// Registers the black-backed container class on the first call only, through the static
// initialiser, and returns its name for every later call.
const char* ContainerClass() {
  static const char* name = [] {
    WNDCLASSA c{};
    c.lpfnWndProc = DefWindowProcA;
    c.hInstance = GetModuleHandleA(nullptr);
    c.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    c.lpszClassName = "QmFramePanelsBox";
    RegisterClassA(&c);
    return "QmFramePanelsBox";
  }();
  return name;
}

// The child's rectangle in its parent's client coordinates.
RECT PlaceOf(HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  // A RECT is laid out as two POINTs, so mapping two points converts both corners from screen to
  // parent client coordinates at once.
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Formats a colour for the failure messages below.
std::string Hex(COLORREF c) { return testing_support::ColourHex(c); }

// A top-level window that no skin holds, with one child.
class LooseWindow {
 public:
  // The popup is created outside any skin, so the frame operations below must find no skinned
  // ancestor for it or its child.
  LooseWindow() {
    window_ = testing_support::RequireWindow(CreateWindowExA(0, ContainerClass(), "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr), "panel container");
    child_ = CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 20, 20, window_, nullptr, GetModuleHandleA(nullptr),
                             nullptr);
  }
  // Destroying the popup also destroys its child, so the child needs no cleanup of its own.
  ~LooseWindow() { DestroyWindow(window_); }
  HWND Window() const { return window_; }
  HWND Child() const { return child_; }

 private:
  HWND window_;
  HWND child_;
};

class FramePanels : public skin_tests::ControlSkinTest {
 protected:
  // Invalidates, erases and paints the window and all its children synchronously, then pumps
  // queued messages, so no update region is left pending before a test looks at pixels or update
  // rectangles.
  static void PaintNow(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump(20);
  }
  // The fixture is built again for each test, so each test starts with its own frame.
  skin::SkinFrame frame;
};

// The window is resized to 300×220 with a 20-pixel menu bar, so each docked child spans x 2 to 298
// and reaches down to 220 − 20 − 3 = 197, whatever its top.
TEST_F(FramePanels, DockedChildrenFitTheResizedWindowAboveTheMenuBar) {
  SkinnedTestWindow w({.Width = 240, .Height = 200});
  HWND first = w.AddChild("Static", RECT{0, 0, 10, 10});
  HWND second = w.AddChild("Static", RECT{0, 0, 10, 10});
  HWND tall = w.AddChild("Static", RECT{0, 0, 10, 10});
  auto& record = w.Record();
  record.MenuBarHeight = 20;
  record.DockedChildren.Add({first, 30});
  record.DockedChildren.Add({nullptr, 0});  // an empty entry is skipped
  record.DockedChildren.Add({second, 60});
  record.DockedChildren.Add({tall, 210});
  // Only the size changes; DockChildren is then called explicitly, so the fit is computed from the
  // new 300×220 size.
  SetWindowPos(w.Window(), nullptr, 0, 0, 300, 220, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  frame.DockChildren(w.SkinId());

  struct Row {
    HWND child;
    RECT expected;
  };
  // Worked: first is docked at 30, so bottom = 30 + 220 − 30 − 20 − 3 = 197. tall is docked at
  // 210, below 197, so it gets zero height at its own top.
  const Row rows[] = {
      {first, {2, 30, 2 + 296, 30 + 220 - 30 - 20 - 3}},
      {second, {2, 60, 2 + 296, 60 + 220 - 60 - 20 - 3}},
      {tall, {2, 210, 2 + 296, 210}},  // below the menu bar's top: empty, not inverted
  };
  for (const Row& row : rows) {
    RECT r = PlaceOf(row.child);
    EXPECT_TRUE(EqualRect(&r, &row.expected)) << "child docked at " << row.expected.top << ": " << r.left << ","
                                              << r.top << " " << r.right << "," << r.bottom;
  }
  // Ids that name no skinned window do nothing.
  frame.DockChildren(0);
  frame.DockChildren(w.SkinId() + 1);
  // first still ends at 197, so the two calls with unknown ids moved nothing.
  RECT r = PlaceOf(first);
  EXPECT_EQ(r.bottom, 197);
}

// Here no explicit DockChildren call is made: the skinned window's own handling of the resize must
// dock the page.
TEST_F(FramePanels, ResizingASkinnedWindowDocksItsChildren) {
  // The skin is started only when no GDI+ token is held yet, so it is never started twice in one
  // process.
  if (!skin::GdiPlusToken) skin::SkinStartup();
  HWND window = CreateWindowExA(0, ContainerClass(), "docked", WS_POPUP | WS_VISIBLE, 30, 30, 400, 300, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  HWND page = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, window, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  frame.SkinWindow(window, 30);
  int id = skin::FindSkinWindow(window);
  ASSERT_GT(id, 0);
  // The docked entry is added straight into the window's table record, found by the id that
  // FindSkinWindow returned.
  skin::SkinWindowTable[static_cast<std::size_t>(id)].DockedChildren.Add({page, 40});
  SetWindowPos(window, nullptr, 0, 0, 500, 350, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump(20);
  RECT r = PlaceOf(page);
  // No menu bar height is set on this record, so only 3 is subtracted: 350 − 3 = 347 for the
  // bottom, and 2 + 496 = 498 for the right edge.
  const RECT expected{2, 40, 2 + 496, 40 + 350 - 40 - 3};
  EXPECT_TRUE(EqualRect(&r, &expected)) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
  // The pump afterwards lets the destroy messages be handled before the next test runs.
  DestroyWindow(window);
  Pump(10);
}

TEST_F(FramePanels, APanelIsRegisteredOnceAndOnlyUnderASkinnedWindow) {
  SkinnedTestWindow w;
  HWND box = w.AddChild(ContainerClass(), RECT{10, 10, 200, 150});
  auto original = GetWindowLongPtrA(box, GWLP_WNDPROC);
  // A fill alpha of 0x180 is stored as 0x80, only its low byte; the second call returns the same
  // index 1 and changes nothing.
  EXPECT_EQ(frame.RegisterPanel(box, 1, 0x0000FF, 0x180, 1), 1);
  EXPECT_EQ(frame.RegisterPanel(box, 0, 0x00FF00, 10, 0), 1);
  auto& panels = w.Record().Panels;
  ASSERT_EQ(panels.Count(), 1u);
  EXPECT_EQ(panels[1].FillColour, 0x0000FFu) << "the first registration stays";
  EXPECT_EQ(panels[1].FillAlpha, 0x80);
  EXPECT_EQ(panels[1].Border, 1);
  // The stored previous procedure is still the class's own one, so the panel procedure was
  // installed only once; a second install would have stored the first subclass instead.
  EXPECT_EQ(skin::GetSkinProp(box, skin::PropPreviousProc), original) << "subclassed once";
  // WM_SETTEXT still passes through the panel procedure to the original one and succeeds.
  EXPECT_EQ(SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("面板")), TRUE);

  // Refused: the skinned window itself, and a window under no skinned window.
  EXPECT_EQ(frame.RegisterPanel(w.Window()), 0);
  LooseWindow loose;
  // The loose child has no skinned ancestor, so it is neither registered nor subclassed.
  EXPECT_EQ(frame.RegisterPanel(loose.Child()), 0);
  EXPECT_EQ(skin::GetSkinProp(loose.Child(), skin::PropPreviousProc), 0);
  EXPECT_EQ(frame.RegisterPanel(nullptr), 0);
  EXPECT_EQ(panels.Count(), 1u);
}

TEST_F(FramePanels, PanelAlphaChangesOnlyARegisteredPanelWithAFill) {
  SkinnedTestWindow w;
  HWND filled = w.AddChild(ContainerClass(), RECT{10, 10, 110, 80});
  HWND plain = w.AddChild(ContainerClass(), RECT{120, 10, 220, 80});
  HWND button = w.AddChild("Button", RECT{10, 100, 110, 130}, BS_PUSHBUTTON, 0, nullptr, "按钮");
  // Panel 1 gets a fill with alpha 200; panel 2 has no fill and keeps alpha 255, as the rows below
  // expect.
  ASSERT_EQ(frame.RegisterPanel(filled, 1, 0x00FF0000, 200), 1);
  ASSERT_EQ(frame.RegisterPanel(plain), 2);
  // The button gets the same index and owner id properties as panel 1, so SetPanelAlpha must not
  // take it for panel 1.
  skin::SkinPushButtons(w.SkinId(), w.Window());
  // The button carries the same two properties as panel 1 does, with its own list's meaning.
  ASSERT_EQ(skin::GetSkinProp(button, skin::PropListIndex), 1);
  ASSERT_EQ(skin::GetSkinProp(button, skin::PropOwnerSkinId), w.SkinId());
  LooseWindow loose;

  struct Row {
    const char* name;
    HWND window;
    int alpha;
    int filledAlpha, plainAlpha;  // what the two panels hold afterwards
    bool repaints;
  };
  // 0x140 keeps only its low byte, 0x40. No later row may change either panel or invalidate its
  // window.
  const Row rows[] = {
      {"panel with a fill, low byte only", filled, 0x140, 0x40, 255, true},
      {"panel without a fill", plain, 7, 0x40, 255, false},
      {"skinned button", button, 9, 0x40, 255, false},
      {"window under no skin", loose.Child(), 9, 0x40, 255, false},
      {"no window", nullptr, 9, 0x40, 255, false},
  };
  auto& panels = w.Record().Panels;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Clearing pending paints first means any update rectangle found afterwards comes only from
    // SetPanelAlpha.
    PaintNow(w.Window());
    frame.SetPanelAlpha(row.window, row.alpha);
    EXPECT_EQ(panels[1].FillAlpha, row.filledAlpha);
    EXPECT_EQ(panels[2].FillAlpha, row.plainAlpha);
    if (row.window) {
      EXPECT_EQ(GetUpdateRect(row.window, nullptr, FALSE) != FALSE, row.repaints);
    }
  }
}

TEST_F(FramePanels, ColorKeyingShowsTheBackgroundThroughTheFaceColourOnce) {
  SkinnedTestWindow w;
  // Plain push buttons (no button skin): they paint their face in the system face colour.
  HWND keyed = w.AddChild("Button", RECT{20, 60, 120, 90});
  HWND offKey = w.AddChild("Button", RECT{20, 110, 120, 140});
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  frame.ColorKeyControl(keyed);
  // face ^ 0x01 differs from the face colour in one low bit, so no face pixel of this button
  // matches its key.
  frame.ColorKeyControl(offKey, face ^ 0x01);
  auto& keyedList = w.Record().ColorKeyed;
  ASSERT_EQ(keyedList.Count(), 2u);
  // With no key given, the key defaults to the system button face colour.
  EXPECT_EQ(keyedList[1].KeyColour, face);
  EXPECT_EQ(skin::GetSkinProp(keyed, skin::PropKeyedIndex), 1);
  EXPECT_EQ(skin::GetSkinProp(keyed, skin::PropKeyedSkinId), w.SkinId());
  EXPECT_EQ(skin::FindPanel(w.SkinId(), keyed), 0) << "no children, no panel";

  PaintNow(w.Window());
  for (HWND b : {keyed, offKey}) {
    // Green is painted straight onto the screen before the repaint, so any green left afterwards
    // would be old screen content.
    testing_support::FillWindowSolid(b, RGB(0, 255, 0));
    InvalidateRect(b, nullptr, TRUE);
    UpdateWindow(b);
    Pump(10);
  }
  // The button's pixel (50, 15) lies at (70, 75) in the skinned window: there the skin background
  // should show, with white blended over it at the veil alpha.
  COLORREF veiled = BlendOver(0xFFFFFF, skin::VeilAlpha, SkinnedTestWindow::ExpectedPixel(20 + 50, 60 + 15));
  COLORREF c = WindowPixelOf(keyed, 50, 15);
  EXPECT_TRUE(NearColour(c, veiled, 2)) << Hex(c) << " " << Hex(veiled);
  // The off-key button keeps its plain face, since its key never matches.
  EXPECT_EQ(WindowPixelOf(offKey, 50, 15), face);

  // A second key is refused: the control still reaches its own procedure, once.
  auto keyedProc = GetWindowLongPtrA(keyed, GWLP_WNDPROC);
  auto previous = skin::GetSkinProp(keyed, skin::PropKeyedProc);
  frame.ColorKeyControl(keyed, 0x123456);
  EXPECT_EQ(keyedList.Count(), 2u);
  EXPECT_EQ(keyedList[1].KeyColour, face);
  // Both the window procedure and the stored previous procedure are unchanged, so the second key
  // did not subclass the control again.
  EXPECT_EQ(GetWindowLongPtrA(keyed, GWLP_WNDPROC), keyedProc);
  EXPECT_EQ(skin::GetSkinProp(keyed, skin::PropKeyedProc), previous);
  // Setting the text and reading it back shows the message still reaches the button's own
  // procedure.
  EXPECT_EQ(SendMessageA(keyed, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("键")), TRUE);
  char text[8] = {};
  GetWindowTextA(keyed, text, sizeof text);
  EXPECT_STREQ(text, "键");

  // Refused: a control under no skinned window, and the skinned window itself.
  LooseWindow loose;
  auto looseProc = GetWindowLongPtrA(loose.Child(), GWLP_WNDPROC);
  frame.ColorKeyControl(loose.Child());
  frame.ColorKeyControl(w.Window());
  frame.ColorKeyControl(nullptr);
  EXPECT_EQ(GetWindowLongPtrA(loose.Child(), GWLP_WNDPROC), looseProc);
  // Neither refused window got a keyed procedure property.
  EXPECT_EQ(skin::GetSkinProp(loose.Child(), skin::PropKeyedProc), 0);
  EXPECT_EQ(skin::GetSkinProp(w.Window(), skin::PropKeyedProc), 0);
  EXPECT_EQ(keyedList.Count(), 2u);
}

// A control that ignores the DC it is handed and paints the screen through BeginPaint: the
// face colour with a dark bar on it.
LRESULT CALLBACK ScreenPainterProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  if (message != WM_PAINT) return DefWindowProcA(window, message, wp, lp);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT all{};
  GetClientRect(window, &all);
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  // The 30×15 black bar gives far more than the 20 dark pixels the test below requires.
  RECT bar{10, 5, 40, 20};
  FillRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EndPaint(window, &ps);
  return 0;
}

// A static, an edit and a list box paint into the DC they are handed, another control may paint
// the screen itself: keyed, each shows its own painting over the skin background, whatever was
// on the screen there before.
TEST_F(FramePanels, KeyedControlsShowTheirOwnPainting) {
  struct Row {
    const char* cls;
    DWORD style, exStyle;
    int keyColour;  // the system colour the control fills its face with
    // When set, the control is made from this procedure with MakeChildBox, not from the named
    // system class.
    WNDPROC ownClass = nullptr;
  };
  const Row rows[] = {
      {"Static", SS_LEFT, 0, COLOR_BTNFACE},
      {"Edit", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, COLOR_WINDOW},
      {"ListBox", LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE, COLOR_WINDOW},
      {"QmScreenPainter", 0, 0, COLOR_BTNFACE, ScreenPainterProc},
  };
  const COLORREF scribble = RGB(0, 255, 0);
  for (const Row& row : rows) {
    SkinnedTestWindow w;
    // From x = 110 on the background's red channel stays far from the text's dark pixels.
    HWND control = row.ownClass
                       ? testing_support::MakeChildBox(w.Window(), row.cls, 110, 40, 100, 30, row.ownClass)
                       : w.AddChild(row.cls, RECT{110, 40, 210, 70}, row.style, row.exStyle);
    // A list box shows its text only as an item, not as window text.
    if (std::string(row.cls) == "ListBox")
      SendMessageA(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("WWWWW"));
    else
      SetWindowTextA(control, "WWWWW");
    // The key is the very colour the control fills its face with, so its face pixels are the ones
    // replaced by the background.
    frame.ColorKeyControl(control, GetSysColor(row.keyColour));
    PaintNow(w.Window());
    testing_support::FillWindowSolid(control, scribble);
    InvalidateRect(control, nullptr, TRUE);
    UpdateWindow(control);
    Pump(10);

    RECT client{};
    GetClientRect(control, &client);
    std::vector<COLORREF> shown = testing_support::PixelsOf(control, client);
    int dark = 0, scribbled = 0;
    for (COLORREF c : shown) {
      // A pixel counts as dark only when all three channels are below 0x50.
      dark += GetRValue(c) < 0x50 && GetGValue(c) < 0x50 && GetBValue(c) < 0x50;
      scribbled += c == scribble;
    }
    EXPECT_GT(dark, 20) << row.cls << ": its text is not on the screen";
    EXPECT_EQ(scribbled, 0) << row.cls << ": the old screen shows through";
    // Its face, right of the text, is the skin background at that place.
    POINT face{client.right - 3, client.bottom / 2};
    COLORREF c = testing_support::PixelOf(control, face.x, face.y);
    // Maps the point into the skinned window's coordinates, where the expected background is
    // computed.
    MapWindowPoints(control, w.Window(), &face, 1);
    EXPECT_EQ(c, SkinnedTestWindow::ExpectedPixel(face.x, face.y)) << row.cls << " face " << Hex(c);
  }
}

TEST_F(FramePanels, AKeyedControlWithChildrenBecomesAPanelKeepingItsPainting) {
  SkinnedTestWindow w;
  HWND holder = w.AddChild(ContainerClass(), RECT{10, 10, 200, 150});
  // inner is created as a child of holder, so holder has a child when it is keyed.
  HWND inner = w.AddChild("Button", RECT{10, 10, 90, 34}, BS_PUSHBUTTON, 0, holder, "内");
  // Keying a control with children registers it as a panel instead: the fill alpha 0x1A0 is stored
  // as its low byte 0xA0, and the border is 0.
  frame.ColorKeyControl(holder, 0x000000, 0x00FF0000, 0x1A0);
  int panel = skin::FindPanel(w.SkinId(), holder);
  ASSERT_GT(panel, 0);
  const auto& p = w.Record().Panels[static_cast<std::size_t>(panel)];
  EXPECT_EQ(p.Painted, 0);
  EXPECT_EQ(p.FillColour, 0x00FF0000u);
  EXPECT_EQ(p.FillAlpha, 0xA0);
  EXPECT_EQ(p.Border, 0);
  EXPECT_NE(skin::GetSkinProp(inner, skin::PropPreviousProc), 0) << "the panel skinned its child";
}

TEST_F(FramePanels, TextColourGoesToTheControlOrItsComboEdit) {
  SkinnedTestWindow w;
  HWND label = w.AddChild("Static", RECT{10, 10, 100, 30}, 0, 0, nullptr, "文字");
  HWND dropDown = w.AddChild("ComboBox", RECT{10, 40, 110, 140}, CBS_DROPDOWN);
  HWND dropList = w.AddChild("ComboBox", RECT{10, 70, 110, 170}, CBS_DROPDOWNLIST);
  // Only a CBS_DROPDOWN combo has an Edit child; the drop-down list style has none, as the next
  // line checks.
  HWND edit = FindWindowExA(dropDown, nullptr, "Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  ASSERT_EQ(FindWindowExA(dropList, nullptr, "Edit", nullptr), nullptr);

  struct Row {
    const char* name;
    HWND given;
    HWND holder;  // where the colour lands; null: nowhere
    COLORREF colour;
  };
  const Row rows[] = {
      {"plain control", label, label, 0x0000FF},
      {"drop-down combo: its edit", dropDown, edit, 0x00FF00},
      {"drop-down list: no edit", dropList, nullptr, 0xFF0000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PaintNow(w.Window());
    frame.SetControlTextColour(row.given, row.colour);
    if (row.holder) {
      // The colour is stored as a window property on the control that actually draws the text.
      EXPECT_EQ(skin::GetSkinProp(row.holder, skin::PropTextColour), static_cast<std::intptr_t>(row.colour));
    }
    if (row.given != row.holder) {
      // When the colour went to the combo's edit or nowhere, the given control itself holds no
      // such property.
      EXPECT_EQ(GetPropA(row.given, skin::PropTextColour), nullptr);
    }
    // PaintNow cleared the update region before this row, so any update region here would have
    // come from SetControlTextColour.
    EXPECT_FALSE(GetUpdateRect(row.given, nullptr, FALSE)) << "the colour waits for the next paint";
  }
  frame.SetControlTextColour(nullptr, 0x123456);  // nothing to colour
}

}  // namespace
