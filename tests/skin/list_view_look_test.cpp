// What the report list and its scroll bars paint, read back from the screen and compared with
// the colours their recipes give over the list's white ground: the header cells (gradient,
// separator, title), column, cell and title-cell colours with their inheritance, the tracks and
// thumbs of both bars and their repaints on that ground, and a row whose picture bytes do not
// decode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "skin/skin_state.h"
#include "skin/widgets/skin_list_view.h"
#include "tests/skin/list_host.h"
#include "tests/support/gui.h"

namespace {

using skin_tests::ListHost;
using testing_support::Pump;

constexpr qm::Colour kTheme = 0x00DDCA22;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A colour and its alpha, as a recipe gives them.
struct Ink {
  double r, g, b, a;
};
Ink InkOf(COLORREF c, double alpha) { return {double(GetRValue(c)), double(GetGValue(c)), double(GetBValue(c)), alpha}; }
// The colour of a linear gradient at fraction t of its way: GDI+ blends the two ends with
// their alphas applied.
Ink Between(const Ink& from, const Ink& to, double t) {
  const double a = from.a + (to.a - from.a) * t;
  auto mix = [&](double c0, double c1) { return a > 0 ? (c0 * from.a * (1 - t) + c1 * to.a * t) / a : 0.0; };
  return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), a};
}
// An ink laid over an opaque ground.
COLORREF Over(COLORREF ground, const Ink& ink) {
  const double k = ink.a / 255.0;
  auto mix = [&](double top, int under) { return static_cast<int>(std::lround(top * k + under * (1 - k))); };
  return RGB(mix(ink.r, GetRValue(ground)), mix(ink.g, GetGValue(ground)), mix(ink.b, GetBValue(ground)));
}

// A named point, the colour read there and the one expected.
struct Probe {
  std::string what;
  COLORREF shown, expected;
};
void ExpectProbes(const std::vector<Probe>& probes, int tolerance) {
  for (const Probe& p : probes)
    EXPECT_TRUE(testing_support::NearColour(p.shown, p.expected, tolerance))
        << p.what << ": shown " << testing_support::ColourHex(p.shown) << ", expected "
        << testing_support::ColourHex(p.expected);
}

class ListLook : public ::testing::Test {
 protected:
  void SetUp() override {
    savedTheme = skin::ThemeColour;
    host = std::make_unique<ListHost>(504, 272);
    skin::ThemeColour = kTheme;
  }
  void TearDown() override {
    list.reset();
    host.reset();
    skin::ThemeColour = savedTheme;
  }
  // Three columns 320 + 100 + 60 (the last clickable), rows 40 high, row lines.
  void Make(int header, int rows) {
    list = std::make_unique<skin::SkinListView>();
    list->AttachReportMode(host->List(), 40, header, 0, 1, 1, 1, 0, 0, 0x000000FF);
    list->InsertColumn(100, "第二列", std::nullopt, 0);
    list->InsertColumn(60, "", std::nullopt, 1);
    list->SetColumnWidth(1, 320);
    list->SetColumnTitle(1, "名称");
    for (int i = 1; i <= rows; ++i) list->InsertItem(std::nullopt, std::nullopt, "工具" + std::to_string(i));
  }
  void Show() {
    list->Refresh();
    UpdateWindow(host->List());
    Pump(20);
  }
  COLORREF At(int x, int y) const { return testing_support::PixelOf(host->List(), x, y); }
  std::vector<COLORREF> Pixels(const RECT& r) const { return testing_support::PixelsOf(host->List(), r); }

  qm::Colour savedTheme = 0;
  std::unique_ptr<ListHost> host;
  std::unique_ptr<skin::SkinListView> list;
};

TEST_F(ListLook, HeaderCellsShadeFromWhiteToTheThemeWithAShadedSeparatorAndABlackTitle) {
  Make(1, 3);
  Show();
  const RECT c1 = {1, 1, 321, 21};  // column 1's header cell: x 1, y 1, 320 x 20
  ASSERT_EQ(static_cast<int>(list->Columns[0].Rect.X), c1.left);
  ASSERT_EQ(static_cast<int>(list->Columns[0].Rect.Y), c1.top);
  // The fill runs top to bottom from white at alpha 30 to the theme at alpha 60.
  const Ink top = InkOf(kWhite, 30), bottom = InkOf(kTheme, 60);
  auto fill = [&](int y) { return Over(kWhite, Between(top, bottom, (y + 0.5 - c1.top) / 20.0)); };
  ExpectProbes({{"fill near the top", At(200, 3), fill(3)},
                {"fill in the middle", At(200, 11), fill(11)},
                {"fill at the bottom", At(200, 20), fill(20)},
                {"fill of column 2", At(380, 17), fill(17)},
                {"beside a separator", At(c1.right - 3, 4), fill(4)},
                {"between two separators", At(c1.right, 4), fill(4)}},
               3);
  // Each column's separator: 2 px in from its right edge, black at alpha 80 fading to white at
  // alpha 10 downwards, stopping 2 px above the cell's bottom.
  auto separator = [&](int y) {
    return Over(fill(y), Between(InkOf(RGB(0, 0, 0), 80), InkOf(kWhite, 10), (y + 0.5 - c1.top) / 20.0));
  };
  for (int right : {c1.right, c1.right + 100, c1.right + 160}) {
    const int sx = right - 2;
    const std::string at = " of the separator at x " + std::to_string(sx);
    ExpectProbes({{"top" + at, At(sx, 1), separator(1)},
                  {"middle" + at, At(sx, 10), separator(10)},
                  {"low" + at, At(sx, 17), separator(17)},
                  {"below the end" + at, At(sx, 20), fill(20)}},
                 3);
  }
  // The title, 2 px in, in black.
  const auto title = Pixels(RECT{3, 4, 40, 19});
  EXPECT_TRUE(std::any_of(title.begin(), title.end(), [](COLORREF c) {
    return GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60;
  }));
}

TEST_F(ListLook, ColumnCellAndTitleColoursAsPaintedAndTheirInheritance) {
  Make(0, 5);
  constexpr COLORREF columnBack = RGB(255, 240, 200), columnText = RGB(200, 0, 0);
  constexpr COLORREF cellBack = RGB(200, 220, 255), cellText = RGB(0, 150, 0);
  constexpr COLORREF titleBack = RGB(255, 255, 180);
  list->SetColumnColours(2, columnText, columnBack);
  list->SetCellColours(2, 2, cellText, cellBack);
  list->SetCellColours(3, 1, std::nullopt, titleBack);
  for (int i = 1; i <= 5; ++i) list->SetCell(i, 2, "文字文字");
  list->SelectItem(4);
  Show();
  const RECT r1 = list->GetItemRect(1), r2 = list->GetItemRect(2), r3 = list->GetItemRect(3),
             r4 = list->GetItemRect(4);
  const RECT cell1 = list->CellRect(1, 2);
  ASSERT_EQ(cell1.left, 321);
  // A cell is filled from 2 px left of its rectangle, as wide as its column.
  ExpectProbes({{"column back colour", At(cell1.left + 5, r1.top + 3), columnBack},
                {"column back from 2 px left of the cell", At(cell1.left - 2, r1.top + 3), columnBack},
                {"column back to its last pixel", At(cell1.left + 97, r1.top + 3), columnBack},
                {"cell back colour over the column's", At(cell1.left + 5, r2.top + 3), cellBack},
                {"title cell from 2 px in", At(r3.left + 2, r3.top + 3), titleBack},
                {"title cell to 2 px before column 2", At(r3.left + 317, r3.top + 3), titleBack},
                {"an unfilled title cell", At(r1.left + 200, r1.top + 3), kWhite}},
               0);
  EXPECT_NE(At(cell1.left - 3, r1.top + 3), columnBack);
  EXPECT_NE(At(cell1.left + 98, r1.top + 3), columnBack);
  EXPECT_NE(At(r3.left + 1, r3.top + 3), titleBack);
  // A selected row fills no cell: the highlight shows instead.
  EXPECT_NE(At(cell1.left + 5, r4.top + 5), columnBack);
  auto has = [&](const RECT& r, auto test) {
    auto pixels = Pixels(r);
    return std::any_of(pixels.begin(), pixels.end(), test);
  };
  auto reddish = [](COLORREF c) { return GetRValue(c) > 150 && GetGValue(c) < 90 && GetBValue(c) < 90; };
  auto greenish = [](COLORREF c) { return GetGValue(c) > 100 && GetRValue(c) < 90 && GetBValue(c) < 90; };
  const auto text = [&](const RECT& row) { return RECT{cell1.left + 2, row.top + 8, cell1.left + 98, row.bottom - 8}; };
  EXPECT_TRUE(has(text(r1), reddish)) << "the column's text colour";
  EXPECT_FALSE(has(text(r1), greenish));
  EXPECT_TRUE(has(text(r2), greenish)) << "the cell's own text colour";
  EXPECT_FALSE(has(text(r2), reddish));
  // The title keeps the list's colour (pure red) where nothing else is set.
  auto pureRed = [](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60; };
  EXPECT_TRUE(has(RECT{r1.left + 3, r1.top + 8, r1.left + 100, r1.bottom - 8}, pureRed));
}

TEST_F(ListLook, ScrollBarTracksAndThumbsInTheThemeColour) {
  Make(0, 20);
  list->SetColumnWidth(1, 420);  // wider than the list: both bars
  Show();
  ASSERT_EQ(list->VScrollShown, 1);
  ASSERT_EQ(list->HScrollShown, 1);
  const RECT vBar = list->VScrollBar.GetRects().Bar, vThumb = list->VScrollBar.GetRects().Thumb;
  const RECT hBar = list->HScrollBar.GetRects().Bar, hThumb = list->HScrollBar.GetRects().Thumb;
  ASSERT_EQ(vBar.left, 504 - 18);
  ASSERT_EQ(hBar.top, 272 - 18);
  // Tracks: the theme at alpha 40 to white, across the bar (left to right; top to bottom).
  const Ink from = InkOf(kTheme, 40), to = InkOf(kWhite, 255);
  auto vTrack = [&](int x) { return Over(kWhite, Between(from, to, (x + 0.5 - vBar.left) / 17.0)); };
  auto hTrack = [&](int y) { return Over(kWhite, Between(from, to, (y + 0.5 - hBar.top) / 17.0)); };
  const int vy = (vThumb.bottom + vBar.bottom - 15) / 2, hx = (hThumb.right + hBar.right - 15) / 2;
  const int vMid = (vThumb.top + vThumb.bottom) / 2, hMid = (hThumb.left + hThumb.right) / 2;
  // Thumbs at rest: the theme at alpha 120 over the track.
  const Ink thumb = InkOf(kTheme, 120);
  ExpectProbes({{"vertical track, left", At(vBar.left + 1, vy), vTrack(vBar.left + 1)},
                {"vertical track, middle", At(vBar.left + 8, vy), vTrack(vBar.left + 8)},
                {"vertical track, right", At(vBar.left + 15, vy), vTrack(vBar.left + 15)},
                {"vertical thumb", At(vBar.left + 8, vMid), Over(vTrack(vBar.left + 8), thumb)},
                {"horizontal track, top", At(hx, hBar.top + 1), hTrack(hBar.top + 1)},
                {"horizontal track, middle", At(hx, hBar.top + 8), hTrack(hBar.top + 8)},
                {"horizontal track, bottom", At(hx, hBar.top + 15), hTrack(hBar.top + 15)},
                {"horizontal thumb", At(hMid, hBar.top + 8), Over(hTrack(hBar.top + 8), thumb)}},
               4);
  // The thumb's outline: black at alpha 60 on its edge.
  ExpectProbes({{"vertical thumb outline", At(vBar.left + 8, vThumb.top),
                 Over(Over(vTrack(vBar.left + 8), thumb), InkOf(0, 60))},
                {"horizontal thumb outline", At(hThumb.left, hBar.top + 8),
                 Over(Over(hTrack(hBar.top + 8), thumb), InkOf(0, 60))}},
               4);
}

TEST_F(ListLook, ABarOnAPlainGroundRepaintedByHoverLooksAsAFullPaintDrawsIt) {
  Make(0, 20);
  list->SetColumnWidth(1, 420);  // both bars
  Show();
  ASSERT_EQ(list->VScrollShown, 1);
  ASSERT_EQ(list->HScrollShown, 1);
  const RECT vThumb = list->VScrollBar.GetRects().Thumb, hThumb = list->HScrollBar.GetRects().Thumb;
  // The pointer onto each thumb and off it: each bar repaints itself alone, twice.
  testing_support::MovePointerTo(host->List(), (vThumb.left + vThumb.right) / 2, (vThumb.top + vThumb.bottom) / 2);
  testing_support::MovePointerTo(host->List(), (hThumb.left + hThumb.right) / 2, (hThumb.top + hThumb.bottom) / 2);
  testing_support::MovePointerTo(host->List(), 200, 100);
  RECT client{};
  GetClientRect(host->List(), &client);
  const auto shown = Pixels(client);
  list->SizeDirty = 1;
  InvalidateRect(host->List(), nullptr, FALSE);
  UpdateWindow(host->List());
  Pump(10);
  const auto painted = Pixels(client);
  ASSERT_EQ(shown.size(), painted.size());
  size_t differ = 0;
  for (size_t i = 0; i < shown.size(); ++i) differ += shown[i] != painted[i];
  EXPECT_EQ(differ, 0u) << "the bars darken as they repaint";
  testing_support::MovePointerTo(GetDesktopWindow(), 1, 1);
}

TEST_F(ListLook, ARowWhosePictureDoesNotDecodeStillDrawsItsHighlightCellsAndGridLine) {
  Make(0, 3);
  const qm::ByteBuffer broken = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
  for (int i = 1; i <= 3; ++i) list->SetCell(i, 3, "下   载");
  list->SetCell(2, 1, qm::Text(), broken);  // no title, a picture that does not decode
  list->SelectItem(2);
  Show();
  const RECT r2 = list->GetItemRect(2);
  ASSERT_TRUE(list->IsRowVisible(2));
  // The grid line: black at alpha 80 along the row's last line, as on row 1.
  EXPECT_TRUE(testing_support::NearColour(At(r2.left + 200, r2.bottom - 1), RGB(175, 175, 175), 3))
      << testing_support::ColourHex(At(r2.left + 200, r2.bottom - 1));
  // The selected look tints the row.
  const COLORREF tint = At(r2.left + 100, r2.top + 5);
  EXPECT_LT(GetRValue(tint) + 10, GetBValue(tint)) << testing_support::ColourHex(tint);
  // The clickable cell's button: the same pixels as row 1's apart from the selection's tint, so
  // compare its outline's darkness against the plain white of an empty row.
  const RECT b1 = list->CellRect(1, 3), b2 = list->CellRect(2, 3);
  ASSERT_FALSE(IsRectEmpty(&b2));
  const int outline1 = (b1.top + b1.bottom - 22) / 2, outline2 = (b2.top + b2.bottom - 22) / 2;
  const COLORREF edge1 = At((b1.left + b1.right) / 2, outline1), edge2 = At((b2.left + b2.right) / 2, outline2);
  EXPECT_LT(GetRValue(edge1), 220) << testing_support::ColourHex(edge1);
  EXPECT_LT(GetRValue(edge2), 200) << "the button's outline " << testing_support::ColourHex(edge2);
}

}  // namespace
