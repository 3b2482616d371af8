// The skin list blends the foregrounds it kept of its texts, highlights, buttons, pictures and
// lines instead of drawing them again. On a skinned window's ground (no two places alike), read
// back from the screen after each step and compared with a full paint of the same list that
// draws everything through GDI+ and keeps nothing: equal to the pixel, in report and icon mode,
// at the top, after line steps, after jumps and at the end, with selected, hot, described and
// coloured rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "skin/skin_state.h"
#include "skin/widgets/skin_list_view.h"
#include "tests/skin/list_host.h"
#include "tests/skin/test_pictures.h"
#include "tests/support/gui.h"

namespace {

using skin_tests::AddLibraryColumns;
using skin_tests::RefreshAndShow;
using testing_support::MovePointerTo;
using testing_support::Pump;

using skin_tests::Screen;
using skin_tests::Wheel;
using Host = skin_tests::SkinnedListHost;

// What the screen shows now against a full paint that draws everything through GDI+ again.
void ExpectAsDrawnStraight(skin::SkinListView& list) {
  HWND window = list.Window();
  const auto shown = Screen(window);
  list.SetKeepsDrawing(false);
  list.SizeDirty = 1;
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
  Pump(10);
  const auto drawn = Screen(window);
  list.SetKeepsDrawing(true);
  EXPECT_EQ(skin_tests::PixelDifference(window, shown, drawn, "drawn by GDI+"), "");
}

// A named step, then the screen is compared with a full paint.
struct Step {
  const char* name;
  std::function<void()> run;
};

// After each step the real pointer moves onto an item: the item it leaves and the one it
// enters are drawn again from what was kept, and the screen is compared with a full paint again.
void RunSteps(skin::SkinListView& list, const std::vector<Step>& steps, const std::function<void()>& hover) {
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.run();
    Pump(10);
    ExpectAsDrawnStraight(list);
    SCOPED_TRACE("and an item under the pointer");
    hover();
    ASSERT_GT(list.PreviousHotItem, 0);
    Pump(10);
    ExpectAsDrawnStraight(list);
  }
}

void ScrollTo(skin::SkinScrollBar& bar, skin::SkinListView& list, int position) {
  bar.SetRange(std::nullopt, std::nullopt, std::nullopt, std::nullopt, position);
  list.OnScroll(bar.Position());
}

void ToEnd(skin::SkinScrollBar& bar, skin::SkinListView& list, bool end) {
  ScrollTo(bar, list, end ? bar.Maximum : bar.Minimum);
}

TEST(ListViewKeptDrawing, AReportListShowsWhatGdiPlusDrawsAtEveryScrollPlace) {
  const qm::Colour savedTheme = skin::ThemeColour;
  skin::ThemeColour = 0x00DDCA22;
  {
    Host host(504, 272);
    HWND window = host.List();
    skin::SkinListView list;
    // Rows 40 high, row and column lines, a header; a title column, a text column and a
    // clickable one.
    list.AttachReportMode(window, 40, 1, 1, 1, 3, 1, 0, 0, 0x000000FF);
    AddLibraryColumns(list, 320);
    const auto jpeg = testing_support::EncodeJpeg(32, 32, RGB(0, 160, 0));
    const auto png = skin_tests::SolidPng(16, 16, RGB(200, 40, 40));
    for (int i = 1; i <= 60; ++i) {
      // Every third row has no second line; every fourth no picture.
      const std::string n = std::to_string(i);
      const qm::Text description = i % 3 ? qm::Text("作者：某人").append(n) : qm::Text();
      list.InsertItem(std::nullopt, i % 4 ? jpeg : qm::ByteBuffer{}, qm::Text("工具Tool").append(n), description);
      list.SetCell(i, 2, i % 2 ? qm::Text("文本").append(n) : qm::Text(), i % 5 == 0 ? png : qm::ByteBuffer{});
      list.SetCell(i, 3, "下   载");
      if (i % 7 == 0) list.SetCellColours(i, std::nullopt, 0x00004080, 0x00E0F0FF);
      if (i % 7 == 3) list.SetCellColours(i, 2, 0x00800000, 0x00C0FFC0);
    }
    list.SelectItem(2);
    list.SelectItem(5);
    list.SelectItem(31);
    list.SelectItem(60);
    list.SizeDirty = 1;
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    Pump(20);
    ASSERT_EQ(list.VScrollShown, 1);

    auto& bar = list.VScrollBar;
    auto line = [&](int action) { bar.ScrollAction(1, action); };
    // The pointer on the clickable cell of a row near the middle: the row and its button lit.
    const std::function<void()> hover = [&] {
      const RECT cell = list.CellRect(list.HitTestItem(100, 150) > 0 ? list.HitTestItem(100, 150) : 1, 3);
      MovePointerTo(window, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    };
    RunSteps(list,
             {{"at the top", [] {}},
              {"after a line step", [&] { line(skin::ScrollLineForward); }},
              {"after two more line steps", [&] {
                 line(skin::ScrollLineForward);
                 line(skin::ScrollLineForward);
               }},
              {"after a line step back", [&] { line(skin::ScrollLineBack); }},
              {"after a jump of the wheel", [&] { Wheel(window, true, 5); }},
              {"after a page", [&] { bar.ScrollAction(1, skin::ScrollPage); }},
              {"at the end", [&] { ToEnd(bar, list, true); }},
              {"a line step up from the end", [&] { line(skin::ScrollLineBack); }},
              {"back at the top", [&] { ToEnd(bar, list, false); }}},
             hover);
    MovePointerTo(host.Top(), 540, 320);
  }
  skin::ThemeColour = savedTheme;
}

TEST(ListViewKeptDrawing, AnIconListShowsWhatGdiPlusDrawsAtEveryScrollPlace) {
  Host host(400, 300);
  HWND window = host.List();
  skin::SkinListView list;
  list.AttachIconMode(window);
  const auto png = skin_tests::SolidPng(32, 32, RGB(40, 90, 200));
  const auto big = skin_tests::SolidPng(60, 50, RGB(200, 120, 0));
  const auto icon = skin_tests::SolidIcon(32, 32, RGB(0, 160, 60));
  list.SetRedrawOnInsert(0);
  for (int i = 1; i <= 120; ++i) {
    const qm::ByteBuffer& picture = i % 4 == 0 ? big : i % 4 == 1 ? png : i % 4 == 2 ? icon : qm::ByteBuffer{};
    // Some titles too long for a cell, cut with an ellipsis.
    list.InsertItem(std::nullopt, picture, i % 5 ? "工具" + std::to_string(i) : "一个很长很长的工具名称" + std::to_string(i));
  }
  list.SelectItem(3);
  list.SelectItem(8);
  list.SelectItem(118);
  RefreshAndShow(list);
  ASSERT_EQ(list.VScrollShown, 1);

  auto& bar = list.VScrollBar;
  const std::function<void()> hover = [&] {
    const int item = list.HitTestItem(120, 140);
    const RECT r = list.GetItemRect(item > 0 ? item : 1);
    MovePointerTo(window, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  RunSteps(list,
           {{"at the top", [] {}},
            {"after a wheel step", [&] { Wheel(window, true, 1); }},
            {"after two more", [&] { Wheel(window, true, 2); }},
            {"after a wheel step back", [&] { Wheel(window, false, 1); }},
            {"after a page", [&] { bar.ScrollAction(1, skin::ScrollPage); }},
            {"at the end", [&] { ToEnd(bar, list, true); }},
            {"back at the top", [&] { ToEnd(bar, list, false); }}},
           hover);
  MovePointerTo(host.Top(), 440, 340);
}


// The list's scroll bar keeps its drawings too, its thumb's and arrows' relative to their own
// corners: with each part under the pointer, at each thumb place, the screen equals a full
// paint that keeps nothing.
TEST(ListViewKeptDrawing, TheScrollBarShowsWhatGdiPlusDrawsUnderThePointer) {
  Host host(504, 272);
  HWND window = host.List();
  skin::SkinListView list;
  list.AttachReportMode(window, 24, 1, 1, 1, 0, 1);
  list.InsertColumn(100, "作者");
  list.SetRedrawOnInsert(0);
  for (int i = 1; i <= 300; ++i) list.InsertItem(std::nullopt, std::nullopt, qm::Text("工具").append(std::to_string(i)));
  RefreshAndShow(list);
  ASSERT_EQ(list.VScrollShown, 1);
  auto& bar = list.VScrollBar;
  auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
  struct Part {
    const char* name;
    std::function<POINT()> at;
  };
  const Part parts[] = {
      {"thumb", [&] { return centre(bar.GetRects().Thumb); }},
      {"back arrow", [&] { return centre(bar.GetRects().BackArrow); }},
      {"forward arrow", [&] { return centre(bar.GetRects().ForwardArrow); }},
      {"track below the thumb", [&] {
         const skin::ScrollBarRects r = bar.GetRects();
         return POINT{(r.Bar.left + r.Bar.right) / 2, (r.Thumb.bottom + r.ForwardArrow.top) / 2};
       }},
      {"no part", [&] { return POINT{100, 100}; }},
      {"thumb again, from what was kept", [&] { return centre(bar.GetRects().Thumb); }},
  };
  const Step places[] = {
      {"at the top", [] {}},
      {"after a line step", [&] { bar.ScrollAction(1, skin::ScrollLineForward); }},
      {"after three pages", [&] {
         for (int i = 0; i < 3; ++i) bar.ScrollAction(1, skin::ScrollPage);
       }},
      {"at the end", [&] { ToEnd(bar, list, true); }},
  };
  for (const Step& place : places) {
    SCOPED_TRACE(place.name);
    place.run();
    Pump(10);
    for (const Part& part : parts) {
      SCOPED_TRACE(part.name);
      const POINT p = part.at();
      MovePointerTo(window, p.x, p.y);
      Pump(10);
      ExpectAsDrawnStraight(list);
    }
  }
  MovePointerTo(host.Top(), 540, 320);
}

// A kept drawing serves every later place of what it draws, wherever it was first drawn: the
// bar's arrows after the bar grows shorter, a row first drawn half under the header and then
// shown whole. Each case on a list of its own, so that what it keeps starts with the case.
TEST(ListViewKeptDrawing, WhatWasKeptShowsWhatGdiPlusDrawsWhereverItWasFirstDrawn) {
  struct Case {
    const char* name;
    std::function<std::vector<Step>(skin::SkinListView&)> steps;
  };
  const Case cases[] = {
      {"the vertical bar when a horizontal bar appears",
       [](skin::SkinListView& list) {
         return std::vector<Step>{{"at the top", [] {}},
                                  {"a column wider than the list", [&list] { list.SetColumnWidth(2, 2000); }}};
       }},
      {"a row selected half under the header",
       [](skin::SkinListView& list) {
         return std::vector<Step>{{"half under the header",
                                   [&list] {
                                     ScrollTo(list.VScrollBar, list, 31);  // row 1 from -10 to 30
                                     list.SelectItem(1);
                                   }},
                                  {"shown whole", [&list] { ToEnd(list.VScrollBar, list, false); }},
                                  {"half under again", [&list] { ScrollTo(list.VScrollBar, list, 31); }}};
       }},
  };
  const qm::Colour savedTheme = skin::ThemeColour;
  skin::ThemeColour = 0x00DDCA22;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host host(504, 272);
    HWND window = host.List();
    skin::SkinListView list;
    list.AttachReportMode(window, 40, 1, 1, 1, 1, 1);
    list.InsertColumn(100, "作者", std::nullopt, 0);
    list.SetColumnWidth(1, 320);
    list.SetRedrawOnInsert(0);
    for (int i = 1; i <= 30; ++i) {
      list.InsertItem(std::nullopt, std::nullopt, qm::Text("工具Tool").append(std::to_string(i)), "作者：某人");
      list.SetCell(i, 2, qm::Text("文本").append(std::to_string(i)));
    }
    RefreshAndShow(list);
    ASSERT_EQ(list.VScrollShown, 1);
    for (const Step& step : c.steps(list)) {
      SCOPED_TRACE(step.name);
      step.run();
      UpdateWindow(window);
      Pump(10);
      ExpectAsDrawnStraight(list);
    }
  }
  skin::ThemeColour = savedTheme;
}

// Rows 40,000 pixels wide: what the list and its bars keep, with the images they draw through,
// stays within their bounds (4 MB and 2 MB), scrolled down and across and hovered. (No
// comparison with a straight paint here: GDI+ under Wine overflows the stack drawing such
// rows straight.)
TEST(ListViewKeptDrawing, VeryWideRowsKeepNoMoreThanTheBound) {
  Host host(504, 272);
  HWND window = host.List();
  skin::SkinListView list;
  list.AttachReportMode(window, 40, 1, 1, 1, 3, 1);
  list.InsertColumn(19000, "作者", std::nullopt, 0);
  list.InsertColumn(60, "下载", std::nullopt, 1);
  list.SetColumnWidth(1, 20940);
  list.SetRedrawOnInsert(0);
  for (int i = 1; i <= 40; ++i) {
    list.InsertItem(std::nullopt, std::nullopt, qm::Text("工具Tool").append(std::to_string(i)), "作者：某人");
    list.SetCell(i, 2, qm::Text("文本").append(std::to_string(i)));
    list.SetCell(i, 3, "下   载");
  }
  list.SelectItem(3);
  RefreshAndShow(list);
  ASSERT_EQ(list.HScrollShown, 1);
  ASSERT_EQ(list.VScrollShown, 1);
  auto& across = list.HScrollBar;
  const Step steps[] = {{"at the start", [] {}},
                        {"a line step down", [&] { list.VScrollBar.ScrollAction(1, skin::ScrollLineForward); }},
                        {"in the middle of the rows", [&] { ScrollTo(across, list, 20000); }},
                        {"a few pixels on", [&] { ScrollTo(across, list, 20007); }},
                        {"at their end", [&] { ToEnd(across, list, true); }},
                        {"back at their start", [&] { ToEnd(across, list, false); }}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.run();
    for (int y : {60, 150, 60}) {  // one row lit, another, the first again
      MovePointerTo(window, 200, y);
      Pump(10);
      EXPECT_LE(list.KeptBytes(), size_t{4} << 20);
      EXPECT_LE(list.VScrollBar.KeptBytes(), size_t{2} << 20);
      EXPECT_LE(across.KeptBytes(), size_t{2} << 20);
    }
  }
  MovePointerTo(host.Top(), 540, 320);
}

// Two 4 x 6 bitmap files of 126 bytes, 24 bits a pixel, with the same 64-bit FNV-1a hash: the
// first two rows of pixels differ (worked out once, offline, by a lattice reduction over the
// hash's multiplier), the headers and the other rows are equal.
qm::ByteBuffer CollidingBitmap(int which) {
  static const std::uint8_t kFirstRows[2][24] = {
      {0x55, 0x6F, 0x68, 0x5A, 0xA8, 0x4F, 0x51, 0x3E, 0x79, 0x28, 0x7E, 0x31,
       0xEE, 0x4C, 0xED, 0x69, 0x4E, 0x55, 0x78, 0x68, 0xB6, 0x6F, 0x2B, 0x59},
      {0xAA, 0xB9, 0x26, 0xE8, 0x59, 0xD5, 0x34, 0x68, 0x27, 0xDF, 0xD2, 0xD4,
       0x3B, 0xB7, 0x3F, 0xB8, 0xB6, 0xFE, 0x2E, 0x27, 0x53, 0xBD, 0x59, 0x58}};
  qm::ByteBuffer bytes(126);
  auto put32 = [&](size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, 126);
  put32(10, 54);
  put32(14, 40);
  put32(18, 4);
  put32(22, 6);
  bytes[26] = 1;
  bytes[28] = 24;
  put32(34, 72);
  std::copy_n(kFirstRows[which], 24, bytes.begin() + 54);
  for (size_t i = 0; i < 48; ++i) bytes[78 + i] = static_cast<std::uint8_t>(0x20 + 7 * i);
  return bytes;
}

std::uint64_t Fnv1a64(const qm::ByteBuffer& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

// Pictures come from the server, and two different ones can share a hash. One shown, the list
// cleared, the other shown at the same place: the screen shows the other, as GDI+ draws it, not
// what was kept of the first. As an item's picture, a cell's and an icon cell's.
TEST(ListViewKeptDrawing, APictureWithAnotherPicturesHashShowsItself) {
  const qm::ByteBuffer first = CollidingBitmap(0), second = CollidingBitmap(1);
  ASSERT_NE(first, second);
  ASSERT_EQ(Fnv1a64(first), Fnv1a64(second));
  struct Case {
    const char* name;
    bool icons;
    std::function<void(skin::SkinListView&, const qm::ByteBuffer&)> show;
  };
  const Case cases[] = {
      {"an item's picture", false,
       [](skin::SkinListView& list, const qm::ByteBuffer& picture) { list.InsertItem(std::nullopt, picture, "工具"); }},
      {"a cell's picture", false,
       [](skin::SkinListView& list, const qm::ByteBuffer& picture) {
         list.SetCell(list.InsertItem(std::nullopt, std::nullopt, "工具"), 2, "文本", picture);
       }},
      {"an icon cell's picture", true,
       [](skin::SkinListView& list, const qm::ByteBuffer& picture) { list.InsertItem(std::nullopt, picture, "工具"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host host(504, 272);
    HWND window = host.List();
    skin::SkinListView list;
    if (c.icons) {
      list.AttachIconMode(window);
    } else {
      list.AttachReportMode(window, 26, 1, 1, 1, 0, 1);
      list.InsertColumn(100, "作者");
    }
    for (const qm::ByteBuffer* picture : {&first, &second}) {
      SCOPED_TRACE(picture == &first ? "the first" : "the second, after the first");
      list.ClearItems();
      c.show(list, *picture);
      RefreshAndShow(list);
      ExpectAsDrawnStraight(list);
    }
  }
}

// A picture decoded again (the list keeps only the last few decoded) is the same picture:
// drawn again, it is blended from what was kept, not kept a second time.
TEST(ListViewKeptDrawing, APictureDecodedAgainIsKeptOnce) {
  Host host(504, 272);
  HWND window = host.List();
  skin::SkinListView list;
  list.AttachReportMode(window, 26, 1, 1, 1, 0, 1);
  list.SetRedrawOnInsert(0);
  // More pictures than the list keeps decoded: every paint decodes each again.
  for (int i = 1; i <= 9; ++i)
    list.InsertItem(std::nullopt, skin_tests::SolidPng(16, 16, RGB(20 * i, 200 - 20 * i, 90)),
                    qm::Text("工具").append(std::to_string(i)));
  auto paint = [&] {
    RefreshAndShow(list, 10);
    return list.KeptDrawings();
  };
  const size_t first = paint();
  ASSERT_GT(first, 9u);
  EXPECT_EQ(paint(), first);
  EXPECT_EQ(paint(), first);
}

}  // namespace
