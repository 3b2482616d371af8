// The picture routines behind the skin settings and the per-window settings operations.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/gdiplus_values.h"
#include "graphics/graphics.h"
#include "graphics/solid_brush.h"
#include "skin/frame/frame_pictures.h"
#include "skin/frame/skin_frame.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "tests/skin/skin_test_host.h"
#include "tests/support/gui.h"

namespace {

// A PNG of bands: band i covers rows from bands[i].first on, in colour bands[i].second.
struct Band {
  int fromRow;
  COLORREF colour;
};
qm::ByteBuffer MakePng(int width, int height, const std::vector<Band>& bands) {
  graphics::Bitmap bitmap;
  bitmap.Create(width, height);
  {
    graphics::Graphics g;
    g.FromImage(bitmap);
    for (std::size_t i = 0; i < bands.size(); ++i) {
      int to = i + 1 < bands.size() ? bands[i + 1].fromRow : height;
      graphics::SolidBrush brush;
      brush.Create(qm::ArgbOf(bands[i].colour));
      g.FillRectangle(brush, 0, static_cast<float>(bands[i].fromRow), static_cast<float>(width),
                      static_cast<float>(to - bands[i].fromRow));
    }
  }
  return bitmap.SaveToMemory(qm::Text(graphics::ImageFormatPNG));
}

// A PNG whose column x has colour columns[x].
qm::ByteBuffer MakeColumnsPng(const std::vector<COLORREF>& columns, int height) {
  graphics::Bitmap bitmap;
  int width = static_cast<int>(columns.size());
  bitmap.Create(width, height);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) bitmap.SetPixel(x, y, qm::ArgbOf(columns[static_cast<std::size_t>(x)]));
  return bitmap.SaveToMemory(qm::Text(graphics::ImageFormatPNG));
}

COLORREF PixelAt(const graphics::Bitmap& bitmap, int x, int y) {
  int alpha = 0;
  return skin::ArgbToColorRef(bitmap.GetPixel(x, y), alpha);
}

class FramePictures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!skin::GdiPlusToken) skin::SkinStartup();
    skin::SkinWindowTable.Clear();
  }
};

TEST_F(FramePictures, ArgbToColorRefExchangesRedAndBlueAndHandsOutTheAlpha) {
  int alpha = -1;
  EXPECT_EQ(skin::ArgbToColorRef(0x80112233u, alpha), 0x00332211u);
  EXPECT_EQ(alpha, 0x80);
  EXPECT_EQ(skin::ArgbToColorRef(0xFF0000FFu, alpha), 0x00FF0000u);
  EXPECT_EQ(alpha, 0xFF);
}

TEST_F(FramePictures, AverageColourOfPicturesLargeAndTiny) {
  const COLORREF red = RGB(200, 10, 20), blue = RGB(5, 30, 240);
  struct Row {
    const char* name;
    qm::ByteBuffer picture;
    std::optional<int> rightMargin, bottomMargin;
    int samples;
    qm::Colour want;
  } rows[] = {
      {"one colour", MakePng(40, 30, {{0, red}}), {}, {}, 2000, 0xFF000000u | red},
      {"1 x 1", MakePng(1, 1, {{0, blue}}), {}, {}, 2000, 0xFF000000u | blue},
      // One column: the rows from 1 on are sampled, so only the lower band counts.
      {"1 x N", MakePng(1, 6, {{0, red}, {1, blue}}), {}, {}, 2000, 0xFF000000u | blue},
      // One row: its only row is sampled, from column 1 on.
      {"N x 1", MakeColumnsPng({red, blue, blue, blue}, 1), {}, {}, 2000, 0xFF000000u | blue},
      {"column 0 and row 0 are left out", MakePng(30, 20, {{0, red}, {1, blue}}), {}, {}, 2000, 0xFF000000u | blue},
      {"right margin 1: the last column", MakeColumnsPng({red, red, red, red, blue}, 5), 1, {}, 500,
       0xFF000000u | blue},
      {"margin past the edge", MakeColumnsPng({blue, blue, blue}, 4), 10, 10, 100, 0xFF000000u | blue},
      {"garbage bytes", qm::ByteBuffer{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}, {}, {}, 2000, 0xFF000000u},
      {"no bytes", qm::ByteBuffer{}, {}, {}, 2000, 0xFF000000u},
      {"no samples", MakePng(4, 4, {{0, red}}), {}, {}, 0, 0xFF000000u},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(skin::AverageColour(row.picture, row.samples, row.rightMargin, row.bottomMargin), row.want)
        << row.name;
  }
}

TEST_F(FramePictures, AverageColourOfAMixIsTheSameOnEveryRun) {
  auto picture = MakePng(50, 40, {{0, RGB(0, 0, 0)}, {20, RGB(200, 100, 50)}});
  qm::Colour first = skin::AverageColour(picture, 2000);
  EXPECT_EQ(skin::AverageColour(picture, 2000), first);
  // About half the rows (1..19 of 1..39) are black.
  EXPECT_NEAR(GetRValue(first), 100, 20);
  EXPECT_NEAR(GetGValue(first), 50, 10);
}

// The fade width is 30 % of the width for both bands: 306 for 1021 x 770.
TEST_F(FramePictures, PrepareBackgroundFadesTheSideAndBottomBands) {
  const int W = 1021, H = 770, f = 306;
  const COLORREF picture = RGB(200, 40, 40), colour = RGB(0, 0, 255);
  auto png = MakePng(W, H, {{0, picture}});
  struct Side {
    const char* name;
    int fadeRight;
    int untouchedX, justInsideX, edgeX, oppositeX;
  } sides[] = {
      {"right", 1, W - f - 1, W - f + 30, W - 1, 0},
      {"left", 0, f + 1, f - 30, 0, W - 1},
  };
  for (const auto& side : sides) {
    qm::ByteBuffer out = skin::PrepareBackground(png, std::nullopt, colour, side.fadeRight);
    graphics::Bitmap result;
    ASSERT_TRUE(result.FromMemory(out)) << side.name;
    ASSERT_EQ(result.GetWidth(), W);
    ASSERT_EQ(result.GetHeight(), H);
    const int y = 100;
    EXPECT_EQ(PixelAt(result, side.untouchedX, y), picture) << side.name << " before the band";
    EXPECT_GT(GetBValue(PixelAt(result, side.justInsideX, y)), 40 + 5) << side.name << " inside the band";
    EXPECT_TRUE(testing_support::NearColour(PixelAt(result, side.edgeX, y), colour, 8)) << side.name << " at the edge";
    EXPECT_EQ(PixelAt(result, side.oppositeX, y), picture) << side.name << " opposite edge";
    // The bottom band, from the same fade width; the top edge stays.
    const int x = W / 2;
    EXPECT_EQ(PixelAt(result, x, H - f - 1), picture) << side.name << " above the bottom band";
    EXPECT_GT(GetBValue(PixelAt(result, x, H - f + 30)), 40 + 5) << side.name << " inside the bottom band";
    EXPECT_TRUE(testing_support::NearColour(PixelAt(result, x, H - 1), colour, 8)) << side.name << " bottom edge";
    EXPECT_EQ(PixelAt(result, x, 0), picture) << side.name << " top edge";
  }
  EXPECT_TRUE(skin::PrepareBackground({'x'}, std::nullopt, colour).empty());
  // Too narrow for a fade (30 % of 1 is 0): the picture comes back as it was.
  graphics::Bitmap tiny;
  ASSERT_TRUE(tiny.FromMemory(skin::PrepareBackground(MakePng(1, 1, {{0, picture}}), std::nullopt, colour)));
  EXPECT_EQ(tiny.GetWidth(), 1);
  EXPECT_EQ(PixelAt(tiny, 0, 0), picture);
}

class FrameWindowSettings : public FramePictures {
 protected:
  skin_tests::Host host;
  skin::SkinFrame frame;
};

std::int32_t QM_SKIN_CALLBACK HelpRoutine() { return 0; }

TEST_F(FrameWindowSettings, WindowsThatAreNotSkinnedAreRefusedAndLeftAlone) {
  auto png = MakePng(8, 8, {{0, RGB(1, 2, 3)}});
  EXPECT_FALSE(frame.SetTitleFont(host.Window(), "宋体", 14));
  EXPECT_FALSE(frame.SetWindowBackground(host.Window(), png));
  // Another window is skinned: a stray "Hw_lbID" on the unskinned one names it, but no
  // setting reaches its record.
  skin_tests::Host other;
  frame.SkinWindow(other.Window(), 30);
  SetPropA(host.Window(), "Hw_lbID", reinterpret_cast<HANDLE>(1));
  EXPECT_FALSE(frame.SetTitleFont(host.Window(), "宋体", 14));
  EXPECT_FALSE(frame.SetWindowBackground(host.Window(), png));
  frame.SetHelpCallback(host.Window(), HelpRoutine);
  frame.SetMainMenuCallback(host.Window(), HelpRoutine);
  auto& record = skin::SkinWindowTable[1];
  EXPECT_EQ(record.TitleFontSize, 12);
  EXPECT_TRUE(record.BackgroundPicture.empty());
  EXPECT_FALSE(record.HelpCallback);
  EXPECT_FALSE(record.MenuCallback);
  // On the skinned window they land.
  frame.SetHelpCallback(other.Window(), HelpRoutine);
  frame.SetMainMenuCallback(other.Window(), HelpRoutine);
  EXPECT_EQ(record.HelpCallback, qm::SkinCallback(HelpRoutine));
  EXPECT_EQ(record.MenuCallback, qm::SkinCallback(HelpRoutine));
  EXPECT_FALSE(frame.SetWindowBackground(other.Window(), {}));  // an empty picture
}

TEST_F(FrameWindowSettings, SetWindowBackgroundByMode) {
  auto png = MakePng(40, 20, {{0, RGB(90, 60, 30)}, {10, RGB(10, 20, 200)}});
  frame.SkinWindow(host.Window(), 30);
  auto& record = skin::SkinWindowTable[1];
  record.NeedsFullPaint = 0;
  ASSERT_TRUE(frame.SetWindowBackground(host.Window(), png, 3));
  EXPECT_EQ(record.BackgroundMode, 3);
  EXPECT_EQ(record.BackgroundPicture, png);
  EXPECT_EQ(record.AverageColour, skin::AverageColour(png, 2000));
  EXPECT_EQ(record.AverageColour >> 24, 0xFFu);
  EXPECT_EQ(record.NeedsFullPaint, 1);
  // Mode 0: faded into the average colour; the mode given before stays when none is given.
  ASSERT_TRUE(frame.SetWindowBackground(host.Window(), png, 0));
  EXPECT_NE(record.BackgroundPicture, png);
  graphics::Bitmap faded;
  ASSERT_TRUE(faded.FromMemory(record.BackgroundPicture));
  EXPECT_EQ(faded.GetWidth(), 40);
  ASSERT_TRUE(frame.SetWindowBackground(host.Window(), png));
  EXPECT_EQ(record.BackgroundMode, 0);
}

// The title itself is repainted into the frame image and copied to the window (the frame
// painter's tests read its pixels); the rest of the window is left alone.
TEST_F(FrameWindowSettings, TitleFontKeepsTheWindowsOtherPixels) {
  frame.SkinWindow(host.Window(), 30);
  testing_support::Pump(30);
  ValidateRect(host.Window(), nullptr);
  EXPECT_TRUE(frame.SetTitleFont(host.Window(), std::nullopt, 15));
  RECT update{};
  EXPECT_FALSE(GetUpdateRect(host.Window(), &update, FALSE));
  EXPECT_EQ(skin::SkinWindowTable[1].TitleFontSize, 15);
}

TEST_F(FrameWindowSettings, InvalidateHeadersReachesEveryListedHeader) {
  frame.SkinWindow(host.Window(), 30);
  HWND header = reinterpret_cast<HWND>(SendMessageA(host.List(), LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  skin::SkinHeaderRecord record;
  record.Window = header;
  skin::SkinWindowTable[1].Headers.Add(std::move(record));
  skin::SkinWindowTable[1].Headers.Append({});  // an unused entry is passed over
  testing_support::Pump(30);
  ValidateRect(header, nullptr);
  skin::InvalidateHeaders(1);
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(header, &update, FALSE));
  skin::InvalidateHeaders(7);  // no such window: nothing
}

}  // namespace
