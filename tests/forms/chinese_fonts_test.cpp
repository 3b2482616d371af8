// The Chinese font names that every caption asks for, as this machine's Wine prefix answers
// them: GDI+ must find them as ordinary regular faces, and GDI must draw 12 px text inside the
// 14 px line that labels and edit boxes give it.
#include <windows.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <string>

namespace {

namespace gp = Gdiplus::DllExports;

// Starts GDI+ on construction and shuts it down on destruction, only if startup succeeded. Ok lets
// a test stop before it calls the flat API without a session.
class GdiPlusSession {
 public:
  GdiPlusSession() {
    Gdiplus::GdiplusStartupInput input;
    ok_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
  }
  ~GdiPlusSession() {
    if (ok_) Gdiplus::GdiplusShutdown(token_);
  }
  bool Ok() const { return ok_; }

 private:
  // The token GdiplusStartup hands out, which GdiplusShutdown needs back.
  ULONG_PTR token_ = 0;
  bool ok_ = false;
};

// A negative height asks GDI for that character height in pixels. GB2312_CHARSET steers face
// matching toward Chinese fonts. lstrcpynA cuts the name to LF_FACESIZE, terminator included.
LOGFONTA Logfont(const char* face, LONG height) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = GB2312_CHARSET;
  lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
  return lf;
}

// Each name is tried twice: wide through the family lookup, narrow through a LOGFONT. Failures are
// gathered into one string, so a single run reports every name that fails, not just the first.
TEST(ChineseFonts, GdiPlusTakesEveryNameAsARegularTwelvePixelFont) {
  GdiPlusSession session;
  ASSERT_TRUE(session.Ok());
  HDC screen = GetDC(nullptr);
  std::string failures;
  const std::pair<const char*, const wchar_t*> names[] = {{"宋体", L"宋体"}, {"SimSun", L"SimSun"},
                                                          {"新宋体", L"新宋体"}, {"NSimSun", L"NSimSun"},
                                                          {"黑体", L"黑体"}, {"SimHei", L"SimHei"}};
  for (auto [narrow, wide] : names) {
    Gdiplus::GpFontFamily* family = nullptr;
    Gdiplus::Status familyStatus = gp::GdipCreateFontFamilyFromName(wide, nullptr, &family);
    // The family is freed at once; only the status of the lookup matters.
    if (family) gp::GdipDeleteFontFamily(family);

    LOGFONTA lf = Logfont(narrow, -12);
    Gdiplus::GpFont* font = nullptr;
    Gdiplus::Status fontStatus = gp::GdipCreateFontFromLogfontA(screen, &lf, &font);
    // These start at values that fail the check, so a font that was never made is reported. Style
    // 0 is the regular style.
    INT style = -1;
    Gdiplus::REAL size = 0;
    if (font) {
      gp::GdipGetFontStyle(font, &style);
      gp::GdipGetFontSize(font, &size);
      gp::GdipDeleteFont(font);
    }
    if (familyStatus != Gdiplus::Ok || fontStatus != Gdiplus::Ok || style != 0 || size != 12)
      failures += std::string(narrow) + ": family status " + std::to_string(familyStatus) + ", font status " +
                  std::to_string(fontStatus) + ", style " + std::to_string(style) + ", size " +
                  std::to_string(size) + "\n";
  }
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(failures, "");
}

TEST(ChineseFonts, TwelvePixelGdiTextKeepsItsInkInAFourteenPixelLine) {
  constexpr int kWidth = 120, kHeight = 40, kTop = 10, kLine = 14;
  BITMAPINFO info{};
  // The negative height makes the DIB top-down, so row y starts at pixels[y * kWidth].
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_TRUE(bitmap && bits);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  LOGFONTA lf = Logfont("宋体", -12);
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ oldFont = SelectObject(dc, font);

  RECT all{0, 0, kWidth, kHeight};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  // The count 8 is in bytes: four characters of two bytes each.
  TextOutA(dc, 4, kTop, "温馨提示", 8);
  // Makes sure batched GDI drawing has reached the DIB bits before they are read.
  GdiFlush();

  // Rows that hold ink, and how dark the darkest pixel of the text is.
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  int first = -1, last = -1, inked = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The unused top byte is masked off. Any pixel that is not pure white, grey edges included,
      // counts as ink.
      if ((pixels[y * kWidth + x] & 0xFFFFFF) == 0xFFFFFF) continue;
      ++inked;
      if (first < 0) first = y;
      last = y;
    }
  }
  // The original objects are selected back before the created ones are deleted.
  SelectObject(dc, oldFont);
  DeleteObject(font);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);

  EXPECT_LE(metrics.tmHeight, kLine);
  EXPECT_GT(inked, 100) << "hardly any ink: the strokes are broken";
  EXPECT_GE(first, kTop);
  // Ink must stay in rows kTop to kTop + 13.
  EXPECT_LT(last, kTop + kLine);
}

}  // namespace
