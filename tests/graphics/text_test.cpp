// Texts: GBK to UTF-16, fonts by name and from GDI fonts, drawn and measured strings.
#include <windows.h>

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "graphics/graphics_wrapper.h"
#include "tests/graphics/graphics_test_support.h"

namespace {

using namespace graphics;

TEST(Text, GbkTextAndUtf16) {
  struct Case {
    qm::Text gbk;
    std::wstring wide;
  } cases[] = {
      {"宋体", L"\u5B8B\u4F53"},
      {"", L""},
      {"A宋", L"A\u5B8B"},
      {std::string("ab\0cd", 5), L"ab"},  // text ends at its first NUL
  };
  for (auto& c : cases) {
    EXPECT_EQ(AnsiToUtf16(c.gbk), c.wide) << c.gbk;
    EXPECT_EQ(Utf16ToAnsi(c.wide.c_str()), c.gbk.substr(0, c.gbk.find('\0')));
  }
  EXPECT_EQ(std::string("宋体"), "\xCB\xCE\xCC\xE5");
  EXPECT_EQ(Utf16ToAnsi(nullptr), "");
}

TEST(Text, FontsByNameAndTheirFamilies) {
  Font font;
  ASSERT_TRUE(font.FromName("Tahoma", 12.5f, FontStyleBold | FontStyleItalic, UnitPixel));
  EXPECT_FLOAT_EQ(font.GetSize(), 12.5f);
  EXPECT_EQ(font.GetStyle(), FontStyleBold | FontStyleItalic);
  FontFamily family;
  ASSERT_TRUE(font.GetFamily(family));
  EXPECT_EQ(family.GetFamilyName(), "Tahoma");
  Font again;
  EXPECT_TRUE(again.Create(family, 9));
  EXPECT_EQ(again.GetStyle(), 0);

  // "宋体" is installed as a replacement face; its family answers with the replacement's name.
  FontFamily song;
  ASSERT_TRUE(song.FromName("宋体"));
  EXPECT_FALSE(song.GetFamilyName().empty());

  Font missing;
  GdiplusLastStatus = 0;
  EXPECT_FALSE(missing.FromName("No Such Face Anywhere", 12));
  EXPECT_EQ(GdiplusLastStatus, 2);
  EXPECT_TRUE(missing.Empty());
  FontFamily missingFamily;
  EXPECT_FALSE(missingFamily.FromName("No Such Face Anywhere"));
  EXPECT_TRUE(missingFamily.Empty());
}

TEST(Text, FromHFONTReadsSizeAndStyleOfAGdiFont) {
  HDC dc = GetDC(nullptr);
  struct Case {
    int weight;
    int style;
  } cases[] = {{FW_NORMAL, FontStyleRegular}, {FW_BOLD, FontStyleBold}};
  for (auto& c : cases) {
    HFONT hfont = CreateFontA(-12, 0, 0, 0, c.weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    Font font;
    ASSERT_TRUE(font.FromHFONT(dc, hfont)) << c.weight;
    EXPECT_FLOAT_EQ(font.GetSize(), 12) << c.weight;
    EXPECT_EQ(font.GetStyle(), c.style) << c.weight;
    FontFamily family;
    font.GetFamily(family);
    EXPECT_EQ(family.GetFamilyName(), "Tahoma");
    DeleteObject(hfont);
  }
  // No GDI font: the one selected into the device context.
  Font selected;
  EXPECT_TRUE(selected.FromHFONT(dc, nullptr));
  EXPECT_GT(selected.GetSize(), 0);
  ReleaseDC(nullptr, dc);
}

// The columns and rows holding ink.
RECT InkBounds(const graphics_tests::Pixels& pixels) {
  RECT ink{pixels.Width, pixels.Height, -1, -1};
  for (int y = 0; y < pixels.Height; ++y)
    for (int x = 0; x < pixels.Width; ++x)
      if (pixels.At(x, y) >> 24) {
        ink.left = std::min<LONG>(ink.left, x);
        ink.top = std::min<LONG>(ink.top, y);
        ink.right = std::max<LONG>(ink.right, x + 1);
        ink.bottom = std::max<LONG>(ink.bottom, y + 1);
      }
  return ink;
}

TEST(Text, DrawStringCentresInItsBoxAndIsAsWideAsMeasured) {
  graphics_tests::Canvas canvas(200, 60);
  Font font;
  ASSERT_TRUE(font.FromName("Tahoma", 20, 0, UnitPixel));
  SolidBrush black;
  black.Create(0xFF000000);
  StringFormat centred;
  ASSERT_TRUE(centred.Create());
  ASSERT_TRUE(centred.SetAlignment(StringAlignmentCenter));
  ASSERT_TRUE(centred.SetLineAlignment(StringAlignmentCenter));
  ASSERT_TRUE(centred.SetTrimming(StringTrimmingEllipsisCharacter));
  RectF box{0, 0, 200, 60};
  ASSERT_TRUE(canvas.G().DrawString("HHHH", font, black, box, &centred));
  RECT ink = InkBounds(canvas.Read());
  ASSERT_LT(ink.left, ink.right);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 1);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 30, 2);

  // Left-aligned from x = 10: the ink lies inside the measured box, which adds GDI+'s padding of
  // a sixth of the em on each side and the letters' side bearings.
  canvas.G().Clear();
  StringFormat left;
  left.Create();
  RectF from10{10, 0, 190, 60};
  ASSERT_TRUE(canvas.G().DrawString("HHHH", font, black, from10, &left));
  ink = InkBounds(canvas.Read());
  RectF measured;
  ASSERT_TRUE(canvas.G().MeasureString("HHHH", font, from10, &left, measured));
  EXPECT_FLOAT_EQ(measured.X, 10);
  EXPECT_GE(ink.left, measured.X);
  EXPECT_LE(ink.right, measured.X + measured.Width);
  EXPECT_NEAR(measured.Width - 20.0f / 3, ink.right - ink.left, 3);

  // An empty text is drawn and measured as nothing, without failing.
  GdiplusLastStatus = 77;
  EXPECT_TRUE(canvas.G().DrawString("", font, black, box, &centred));
  EXPECT_EQ(GdiplusLastStatus, 0);
  EXPECT_TRUE(canvas.G().MeasureString("", font, box, nullptr, measured));
  EXPECT_EQ(measured.Width, 0);
  // Layout and format left out: from the origin, GDI+'s default format.
  EXPECT_TRUE(canvas.G().DrawString("H", font, black));
}

TEST(Text, AddStringOutlinesATextInAPath) {
  graphics_tests::Canvas canvas(60, 40);
  FontFamily family;
  ASSERT_TRUE(family.FromName("Tahoma"));
  GraphicsPath path;
  path.Create();
  StringFormat format;
  format.Create();
  ASSERT_TRUE(path.AddString("H", family, 30, {0, 0, 60, 40}, FontStyleBold, &format));
  SolidBrush black;
  black.Create(0xFF000000);
  canvas.G().FillPath(black, path);
  RECT ink = InkBounds(canvas.Read());
  EXPECT_LT(ink.left, ink.right);
  EXPECT_GT(ink.bottom - ink.top, 15);
}

}  // namespace
