// The layers a full paint of the frame keeps between paints: after a change of any input, a
// full paint of a window that kept its layers equals, pixel for pixel, the first full paint of
// a fresh window in the same state.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/gdiplus_values.h"
#include "graphics/graphics.h"
#include "graphics/solid_brush.h"
#include "skin/frame/frame_painting.h"
#include "skin/frame/skin_frame.h"
#include "skin/glyphs.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "tests/skin/test_pictures.h"
#include "tests/support/gui.h"

namespace {

LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

// A picture with something to stretch: a diagonal gradient from one colour to another.
qm::ByteBuffer GradientPng(int width, int height, COLORREF from, COLORREF to) {
  graphics::Bitmap bitmap;
  bitmap.Create(width, height);
  bitmap.SetResolution(96, 96);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int t = 255 * (x + y) / (width + height);
      auto mix = [t](int a, int b) { return a + (b - a) * t / 255; };
      bitmap.SetPixel(x, y,
                      qm::ArgbOf(RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
                                     mix(GetBValue(from), GetBValue(to)))));
    }
  return bitmap.SaveToMemory(qm::Text(graphics::ImageFormatPNG));
}

// Every pixel of the window's frame image, as stored.
std::vector<std::uint32_t> FrameImage(HWND window) {
  const skin::SkinWindowRecord* r = skin::SkinRecordOf(window);
  if (!r || !r->FrameDc) return {};
  return testing_support::BitmapPixels(static_cast<HBITMAP>(GetCurrentObject(r->FrameDc, OBJ_BITMAP)));
}

// Where two images differ first, as "x,y", or "" when they are equal.
std::string FirstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width) {
  if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i])
      return std::to_string(static_cast<int>(i) % width) + "," + std::to_string(static_cast<int>(i) / width);
  return "";
}

int ClientWidth(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return r.right;
}

class FrameKeptLayers : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!skin::GdiPlusToken) skin::SkinStartup();
    skin::SkinWindowTable.Clear();
    saved_ = {skin::SkinBaseColour, skin::ThemeColour, skin::SkinBackgroundMode, skin::SkinBackgroundPicture};
    skin::SkinBaseColour = RGB(90, 120, 150);
    skin::SkinBackgroundPicture.clear();
    skin::SkinBackgroundMode = skin::BackgroundRepeated;
    if (!skin::SkinWindowIcon) skin::SkinWindowIcon = LoadIconA(nullptr, IDI_APPLICATION);
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QmFrameKeptLayers";
    RegisterClassA(&wc);
  }
  void TearDown() override {
    for (HWND w : windows_)
      if (IsWindow(w)) DestroyWindow(w);
    skin::SkinBaseColour = saved_.base;
    skin::ThemeColour = saved_.theme;
    skin::SkinBackgroundMode = saved_.mode;
    skin::SkinBackgroundPicture = saved_.picture;
  }
  // A window shown paints at once; one never shown has painted nothing before its first paint.
  HWND MakeSkinned(bool show) {
    HWND w = CreateWindowExA(0, "QmFrameKeptLayers", "Quillmar", WS_POPUP | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 60, 60,
                             400, 300, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    windows_.push_back(w);
    frame.SkinWindow(w, 30, 1, 1);
    if (show) ShowWindow(w, SW_SHOWNOACTIVATE);
    return w;
  }
  void Paint(HWND window) { frame.PaintFrame(skin::FindSkinWindow(window), nullptr, false); }
  skin::SkinFrame frame;

 private:
  struct Saved {
    qm::Colour base, theme;
    int mode;
    qm::ByteBuffer picture;
  } saved_{};
  std::vector<HWND> windows_;
};

TEST_F(FrameKeptLayers, AFullPaintAfterEachChangeEqualsAFreshWindowsPaint) {
  const qm::ByteBuffer skinPicture = GradientPng(120, 90, RGB(200, 40, 40), RGB(40, 40, 200));
  const qm::ByteBuffer ownPicture = GradientPng(300, 200, RGB(30, 160, 60), RGB(240, 220, 90));
  const qm::ByteBuffer closeGlyph = skin_tests::SolidPng(38, 18, RGB(250, 250, 0));
  // Each change, made on a window; the fresh window gets every change up to the row's.
  struct Row {
    const char* name;
    std::function<void(HWND)> change;
  } rows[] = {
      {"nothing changed", [](HWND) {}},
      {"the skin's picture", [&](HWND) { skin::SkinBackgroundPicture = skinPicture; }},
      {"the skin's layout of it", [&](HWND) { skin::SkinBackgroundMode = skin::BackgroundStretched; }},
      {"the skin's colour", [&](HWND) { skin::SkinBaseColour = RGB(10, 200, 180); }},
      {"the title", [](HWND w) { SetWindowTextA(w, "Another title"); }},
      {"the title font", [&](HWND w) { frame.SetTitleFont(w, "宋体", 15, RGB(20, 20, 20), RGB(255, 255, 0), 0); }},
      {"the caption gloss", [](HWND w) { skin::SkinRecordOf(w)->CaptionGloss = 1; }},
      {"the window's own picture", [&](HWND w) { frame.SetWindowBackground(w, ownPicture, skin::BackgroundStretched); }},
      // The stretched picture kept as decoded serves the new size.
      {"the size", [](HWND w) {
         SetWindowPos(w, nullptr, 0, 0, 430, 320, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
       }},
      {"its layout", [&](HWND w) { frame.SetWindowBackground(w, ownPicture, skin::BackgroundCentred); }},
      {"maximized: the restore glyph", [](HWND w) { skin::SkinRecordOf(w)->Maximized = 1; }},
      {"a caption button's glyph",
       [&](HWND w) { frame.SetCaptionButtonPictures(w, std::nullopt, std::nullopt, std::nullopt, closeGlyph); }},
      {"a custom button", [&](HWND w) { frame.AddCaptionButton(w, skin::CaptionHelpGlyph(), "custom", nullptr); }},
      {"the size again", [](HWND w) {
         SetWindowPos(w, nullptr, 0, 0, 380, 290, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
       }},
      {"the window's own picture again", [&](HWND w) { frame.SetWindowBackground(w, skinPicture, skin::BackgroundRepeated); }},
      {"repeated at another size", [](HWND w) {
         SetWindowPos(w, nullptr, 0, 0, 500, 280, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
       }},
      {"the title hidden", [](HWND w) { skin::SkinRecordOf(w)->ShowTitle = 0; }},
      {"the frame no longer draggable", [](HWND w) { skin::SkinRecordOf(w)->Draggable = 0; }},
  };
  HWND kept = MakeSkinned(true);
  Paint(kept);
  Paint(kept);
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    rows[i].change(kept);
    Paint(kept);
    const auto after = FrameImage(kept);
    Paint(kept);  // unchanged since: all from the kept layers
    const auto again = FrameImage(kept);

    HWND fresh = MakeSkinned(false);
    for (std::size_t j = 0; j <= i; ++j) rows[j].change(fresh);
    Paint(fresh);
    const auto wanted = FrameImage(fresh);
    ASSERT_FALSE(wanted.empty()) << rows[i].name;
    EXPECT_EQ(FirstDifference(after, wanted, ClientWidth(fresh)), "") << rows[i].name;
    EXPECT_EQ(FirstDifference(again, wanted, ClientWidth(fresh)), "") << rows[i].name << ", painted again";
    DestroyWindow(fresh);
  }
}

}  // namespace
