// The layers a full paint of the frame keeps between paints: after a change of any input, a
// full paint of a window that kept its layers equals, pixel for pixel, the first full paint of
// a fresh window in the same state.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "skin/frame/frame_painting.h"
#include "skin/frame/skin_frame.h"
#include "skin/glyphs.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "tests/skin/test_pictures.h"
#include "tests/support/gui.h"

namespace {

LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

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
    saved_ = {skin::SkinBaseColour, skin::ThemeColour, skin::SkinBackgroundMode, skin::SkinBackgroundPicture,
              skin::SkinWindowIcon};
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
    skin::SkinWindowIcon = saved_.icon;
  }
  // A window shown paints at once; one never shown has painted nothing before its first paint.
  HWND MakeSkinned(bool show) {
    HWND w = testing_support::RequireWindow(CreateWindowExA(0, "QmFrameKeptLayers", "Quillmar", WS_POPUP | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 60, 60,
                             400, 300, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr), "QmFrameKeptLayers");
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
    HICON icon;
  } saved_{};
  std::vector<HWND> windows_;
};

TEST_F(FrameKeptLayers, AFullPaintAfterEachChangeEqualsAFreshWindowsPaint) {
  const qm::ByteBuffer skinPicture = skin_tests::GradientPng(120, 90, RGB(200, 40, 40), RGB(40, 40, 200));
  const qm::ByteBuffer ownPicture = skin_tests::GradientPng(300, 200, RGB(30, 160, 60), RGB(240, 220, 90));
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
      // One input of the caption band a row, so that each one left out of its key shows.
      {"the title face", [&](HWND w) { frame.SetTitleFont(w, "Tahoma"); }},
      {"the title size", [&](HWND w) { frame.SetTitleFont(w, std::nullopt, 15); }},
      {"the title colour", [&](HWND w) { frame.SetTitleFont(w, std::nullopt, std::nullopt, RGB(20, 20, 20)); }},
      {"the title's glow colour",
       [&](HWND w) { frame.SetTitleFont(w, std::nullopt, std::nullopt, std::nullopt, RGB(255, 255, 0)); }},
      // A frame's title glows (is bold) until told otherwise.
      {"the title's glow off",
       [&](HWND w) { frame.SetTitleFont(w, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0); }},
      {"the window icon", [](HWND) { skin::SkinWindowIcon = LoadIconA(nullptr, IDI_WARNING); }},
      {"the caption gloss", [](HWND w) { skin::SkinRecordOf(w)->CaptionGloss = 1; }},
      {"the caption height: the gloss's depth", [](HWND w) { skin::SkinRecordOf(w)->CaptionHeight = 22; }},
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

// A window's kept layers go with it when it leaves the skin, whether it is destroyed or the
// frame's clean-up un-skins it and leaves it open.
TEST_F(FrameKeptLayers, GoWhenTheWindowLeavesTheSkin) {
  HWND destroyed = MakeSkinned(true);
  Paint(destroyed);
  ASSERT_TRUE(skin::KeepsFrameLayers(destroyed));
  DestroyWindow(destroyed);
  EXPECT_FALSE(skin::KeepsFrameLayers(destroyed)) << "destroyed";

  HWND unskinned = MakeSkinned(true);
  Paint(unskinned);
  ASSERT_TRUE(skin::KeepsFrameLayers(unskinned));
  frame.FreeMembers();
  ASSERT_TRUE(IsWindow(unskinned));
  EXPECT_EQ(skin::FindSkinWindow(unskinned), 0);
  EXPECT_FALSE(skin::KeepsFrameLayers(unskinned)) << "un-skinned";
}

}  // namespace
