// The main window's transparent labels over the skinned pages: whichever way a page is reached
// and whatever the screen held there before, a label shows its caption over the skin's own
// background, and the boxes its rectangle reaches into stay whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/global_objects.h"
#include "app/main_window.h"
#include "app/main_window_units.h"
#include "skin/skin_window_table.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/control_probe.h"
#include "tests/support/gui.h"

namespace {

namespace units = app::units;
using testing_support::NearColour;
using testing_support::PixelsOf;
using testing_support::Pump;

constexpr COLORREF kGreen = RGB(0, 0xFF, 0);

// Every transparent label of the main window and the page it lives on (0: on the form itself).
struct PlacedLabel {
  const char* name;
  int nav;   // 1-based navigation page, 0: every page
  int tool;  // 1-based tool page, 0: not on a tool page
};
const PlacedLabel kLabels[] = {
    {units::StatusLine, 0, 0}, {"透明标签1", 3, 1},  {"透明标签2", 3, 1},  {"透明标签3", 3, 1},
    {"透明标签5", 3, 1},        {"透明标签4", 3, 1},  {"透明标签6", 3, 1},  {"透明标签7", 3, 3},
    {"透明标签8", 3, 4},        {"透明标签10", 3, 4}, {"透明标签11", 3, 4},
};

// A step of a walk: a navigation item (tool 0) or a tool tab (nav 0), chosen with the mouse.
struct Step {
  int nav;
  int tool;
};

class TransparentLabels : public app_tests::MainWindowTest {
 protected:
  void Choose(const Step& step) {
    RECT r{};
    HWND host = nullptr;
    if (step.nav) {
      r = app::MainNavBar->ItemRect(step.nav);
      host = UnitWindow(units::NavBarBox);
    } else {
      r = app::ToolTabStrip->ItemRect(step.tool);
      host = UnitWindow(units::ToolTabBox);
    }
    app_tests::LeftClick(host, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Pump(60);
  }

  // Green over the screen where the hidden labels are, so that a label painting over old
  // pixels instead of the skin shows it whatever the page under it was.
  void StainHiddenLabels() {
    HDC screen = GetDC(nullptr);
    HBRUSH green = CreateSolidBrush(kGreen);
    for (const PlacedLabel& l : kLabels) {
      HWND label = UnitWindow(l.name);
      if (IsShown(l.name) || !label) continue;
      RECT r{};
      GetWindowRect(label, &r);
      FillRect(screen, &r, green);
    }
    DeleteObject(green);
    ReleaseDC(nullptr, screen);
  }

  // Where the caption's glyphs may put ink: the text drawn as the label draws it, each inked
  // pixel widened by one for smoothing.
  static std::vector<bool> GlyphMask(HWND label, int w, int h) {
    testing_support::MemoryCanvas canvas(w, h);
    RECT all{0, 0, w, h};
    FillRect(canvas.Dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    char text[256] = {};
    int n = GetWindowTextA(label, text, sizeof text);
    auto font = reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(canvas.Dc(), font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(canvas.Dc(), TRANSPARENT);
    SetTextColor(canvas.Dc(), 0);
    DrawTextA(canvas.Dc(), text, n, &all, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(canvas.Dc(), old);
    std::vector<bool> mask(static_cast<std::size_t>(w * h), false);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if ((GetPixel(canvas.Dc(), x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h)
              mask[static_cast<std::size_t>((y + dy) * w + x + dx)] = true;
      }
    return mask;
  }

  // The visible siblings' rectangles inside the label, in its client coordinates.
  static std::vector<RECT> OverlappedBoxes(HWND label) {
    std::vector<RECT> boxes;
    RECT own{};
    GetWindowRect(label, &own);
    HWND parent = GetParent(label);
    for (HWND s = FindWindowExA(parent, nullptr, nullptr, nullptr); s; s = FindWindowExA(parent, s, nullptr, nullptr)) {
      RECT r{}, overlap{};
      GetWindowRect(s, &r);
      if (s == label || !IsWindowVisible(s) || !IntersectRect(&overlap, &r, &own)) continue;
      MapWindowPoints(nullptr, label, reinterpret_cast<POINT*>(&overlap), 2);
      boxes.push_back(overlap);
    }
    return boxes;
  }

  // Outside its glyphs and the boxes it reaches into, the label shows the skinned window's
  // rendered background at its place (the pages' panels have no fill); its caption shows.
  // Answers the faults found, empty when none.
  std::string CheckLabel(const char* name) {
    HWND label = UnitWindow(name);
    HWND window = Form().Window();
    HDC frame = skin::SkinWindowTable[1].FrameDc;
    if (!frame) return "no frame image";
    RECT client{}, at{}, origin{};
    GetClientRect(label, &client);
    GetWindowRect(label, &at);
    GetWindowRect(window, &origin);
    const int w = client.right, h = client.bottom;
    std::vector<COLORREF> shown = PixelsOf(label, client);
    std::vector<bool> glyphs = GlyphMask(label, w, h);
    std::vector<RECT> boxes = OverlappedBoxes(label);
    int wrong = 0, ink = 0;
    std::ostringstream first;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        POINT p{x, y};
        bool covered = false;
        for (const RECT& b : boxes) covered = covered || PtInRect(&b, p);
        if (covered) continue;
        std::uint32_t argb = testing_support::DcPixel(frame, at.left - origin.left + x, at.top - origin.top + y);
        COLORREF ground = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
        COLORREF c = shown[static_cast<std::size_t>(y * w + x)];
        bool inGlyph = glyphs[static_cast<std::size_t>(y * w + x)];
        if (inGlyph) {
          ink += !NearColour(c, ground, 40);
        } else if (!NearColour(c, ground, 3)) {
          if (wrong++ == 0) first << " first at " << x << "," << y << ": " << testing_support::ColourHex(c) << " not "
                                  << testing_support::ColourHex(ground);
        }
      }
    std::string faults;
    if (wrong) faults += std::to_string(wrong) + " pixels off the skin" + first.str() + ";";
    if (ink < 10) faults += " no caption;";
    return faults;
  }

  // Every label now shown is checked; answers "label: faults" lines.
  std::string CheckShownLabels() {
    std::string report;
    for (const PlacedLabel& l : kLabels) {
      if (!IsShown(l.name)) continue;
      std::string faults = CheckLabel(l.name);
      if (!faults.empty()) report += std::string(l.name) + ":" + faults + "\n";
    }
    return report;
  }
};

TEST_F(TransparentLabels, ShowTheirCaptionOverTheSkinOnEveryPageInAnyOrder) {
  const std::vector<Step> walks[] = {
      // the library first, then the tools' pages one by one and back
      {{2, 0}, {3, 0}, {0, 2}, {0, 3}, {0, 4}, {0, 1}, {1, 0}, {3, 0}},
      // the script tester straight after the start, then the others backwards
      {{3, 0}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {2, 0}, {3, 0}, {0, 4}},
      // home and library between tool pages
      {{3, 0}, {0, 3}, {2, 0}, {3, 0}, {0, 1}, {1, 0}, {3, 0}, {0, 4}, {2, 0}, {3, 0}},
  };
  Pump(100);
  EXPECT_EQ(CheckShownLabels(), "") << "at the start";
  int walk = 0;
  for (const auto& steps : walks) {
    ++walk;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      StainHiddenLabels();
      Choose(steps[i]);
      EXPECT_EQ(CheckShownLabels(), "") << "walk " << walk << ", step " << i + 1 << " (nav " << steps[i].nav
                                        << ", tool " << steps[i].tool << ")";
    }
  }
}

// A maximize and a restore render the skin anew at the new size: the labels follow it, on the
// form and on every tool page, and the window shows what a repaint of it and every child shows,
// so no control keeps pixels of the skin rendered at the old size.
TEST_F(TransparentLabels, FollowTheSkinAndShowWhatAFullRepaintShowsAfterAMaximizeAndARestore) {
  HWND window = Form().Window();
  auto screen = [&] {
    RECT r{};
    GetWindowRect(window, &r);
    return testing_support::PixelsOf(nullptr, r);
  };
  auto differing = [](const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
  };
  for (int tool = 1; tool <= 4; ++tool) {
    Choose({3, 0});
    Choose({0, tool});
    SetFocus(window);  // no caret
    testing_support::MovePointerAway();
    for (UINT command : {SC_MAXIMIZE, SC_RESTORE}) {
      const char* state = command == SC_MAXIMIZE ? "maximized" : "restored";
      SendMessageA(window, WM_SYSCOMMAND, command, 0);
      ASSERT_TRUE(testing_support::PumpUntil([&] { return (IsZoomed(window) != 0) == (command == SC_MAXIMIZE); }, 2000));
      Pump(200);
      EXPECT_EQ(CheckShownLabels(), "") << state << ", tool page " << tool;
      std::vector<COLORREF> shown = screen();
      RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
      Pump(200);
      EXPECT_EQ(differing(shown, screen()), 0) << state << ", tool page " << tool;
    }
  }
}

// The script tester's two labels reach into the name and argument boxes beside them: each box
// shows the same with its label there as without it, the argument box's cue text whole from
// its first character.
TEST_F(TransparentLabels, BoxesTheyReachIntoStayWhole) {
  struct Overlap {
    const char* label;
    const char* box;
  } overlaps[] = {{"透明标签10", units::FunctionName}, {"透明标签11", units::Arguments}};
  for (const std::vector<Step>& steps : {std::vector<Step>{{3, 0}, {0, 4}}, std::vector<Step>{{2, 0}, {3, 0}, {0, 4}}}) {
    for (const Step& s : steps) Choose(s);
    SetFocus(Form().Window());  // no caret in the boxes
    Pump(30);
    for (const Overlap& o : overlaps) {
      SCOPED_TRACE(o.box);
      HWND label = UnitWindow(o.label), box = UnitWindow(o.box);
      ASSERT_TRUE(IsShown(o.box));
      RECT all{};
      GetWindowRect(box, &all);
      MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&all), 2);  // the ring too
      std::vector<COLORREF> with = PixelsOf(box, all);
      ShowWindow(label, SW_HIDE);
      Pump(30);
      std::vector<COLORREF> without = PixelsOf(box, all);
      ShowWindow(label, SW_SHOWNA);
      Pump(30);
      int differ = 0;
      for (std::size_t i = 0; i < with.size(); ++i) differ += with[i] != without[i];
      EXPECT_EQ(differ, 0);
    }
    // "以逗号分割参数": ink in the cells of its first characters.
    RECT firstChars{0, 0, 26, 20};
    int dark = 0;
    for (COLORREF c : PixelsOf(UnitWindow(units::Arguments), firstChars))
      dark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 300;
    EXPECT_GT(dark, 10);
    Choose({1, 0});
  }
}

}  // namespace
