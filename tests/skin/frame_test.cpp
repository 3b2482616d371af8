// The frame skin's settings, the window table it fills and the GDI+ life it ends.
#include <gtest/gtest.h>

#include "graphics/gdiplus_startup.h"
#include "skin/frame/skin_frame.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "tests/skin/skin_test_host.h"
#include "tests/support/gui.h"

namespace {

INT_PTR SkinIdProp(HWND w) { return reinterpret_cast<INT_PTR>(GetPropA(w, "Hw_lbID")); }

TEST(SkinStartup, SetsTheDefaultsAndStartsGdiPlus) {
  skin::SkinStartup();
  EXPECT_NE(skin::GdiPlusToken, 0u);
  EXPECT_EQ(graphics::LastGdiPlusToken, skin::GdiPlusToken);
  EXPECT_EQ(skin::ThemeColour, 0x00DDCA22u);
  EXPECT_EQ(skin::VeilAlpha, 160);
  EXPECT_EQ(skin::SkinControlsEnabled, 1);
  EXPECT_EQ(skin::TrackbarPlate, 1);
  EXPECT_EQ(skin::StartupSizePending, 1);
}

TEST(SkinFrameCleanup, EndsGdiPlusOnceAndTheFreedFrameDoesNotEndItAgain) {
  skin::SkinStartup();
  {
    skin::SkinFrame frame;
    EXPECT_EQ(skin::SkinBaseColour, GetSysColor(COLOR_BTNFACE));
    frame.FreeMembers();
    EXPECT_EQ(skin::GdiPlusToken, 0u);
    EXPECT_EQ(skin::SkinWindowIcon, nullptr);
  }  // the destructor's FreeMembers does nothing more
  // GDI+ can start again after a clean end.
  skin::SkinStartup();
  EXPECT_NE(skin::GdiPlusToken, 0u);
  skin::SkinFrame::Cleanup();
  skin::SkinFrame::Cleanup();
  EXPECT_EQ(skin::GdiPlusToken, 0u);
}

class Frame : public ::testing::Test {
 protected:
  void SetUp() override { skin::SkinWindowTable.Clear(); }
  skin_tests::Host host;
  skin::SkinFrame frame;
};

TEST_F(Frame, SetSkinTakesThePictureAverageAndTheGivenMode) {
  auto picture = testing_support::EncodeJpeg(64, 48, RGB(40, 120, 200));
  frame.SetSkin(std::nullopt, picture, std::nullopt, 0x0051AE51, 3);
  EXPECT_EQ(skin::ThemeColour, 0x0051AE51u);
  EXPECT_NEAR(GetRValue(skin::SkinBaseColour), 40, 3);
  EXPECT_NEAR(GetGValue(skin::SkinBaseColour), 120, 3);
  EXPECT_NEAR(GetBValue(skin::SkinBaseColour), 200, 3);
  EXPECT_EQ(skin::SkinBackgroundMode, 3);
  EXPECT_EQ(skin::SkinBackgroundPicture, picture);
}

TEST_F(Frame, SetSkinDefaults) {
  struct Case {
    std::optional<qm::Colour> base, theme;
    std::optional<int> mode;
    qm::Colour wantTheme;
    int wantMode;
  } cases[] = {
      {0x123456, std::nullopt, std::nullopt, 0x00DDCA22, 4},
      {0x123456, 0xFFFFFFFF, 2, 0x123456, 2},  // -1: the base colour
  };
  for (auto& c : cases) {
    frame.SetSkin(std::nullopt, std::nullopt, c.base, c.theme, c.mode);
    EXPECT_EQ(skin::SkinBaseColour, *c.base);
    EXPECT_EQ(skin::ThemeColour, c.wantTheme);
    EXPECT_EQ(skin::SkinBackgroundMode, c.wantMode);
  }
  // Only a theme colour: the base and the mode stay.
  frame.SetSkin(std::nullopt, std::nullopt, std::nullopt, 0x00112233);
  EXPECT_EQ(skin::SkinBaseColour, 0x123456u);
  EXPECT_EQ(skin::SkinBackgroundMode, 2);
}

TEST_F(Frame, SetOptionsGivenAndNotGiven) {
  frame.SetOptions(1);
  EXPECT_EQ(skin::VeilAlpha, 160);
  EXPECT_EQ(skin::TransparentControls, 0);
  EXPECT_EQ(skin::TrackbarPlate, 1);
  frame.SetOptions(0, 90, 0);
  EXPECT_EQ(skin::SkinControlsEnabled, 0);
  EXPECT_EQ(skin::VeilAlpha, 90);
  EXPECT_EQ(skin::TransparentControls, 1);
  EXPECT_EQ(skin::TrackbarPlate, 0);
}

TEST_F(Frame, SkinWindowAppendsOneRecordAndKeepsItsSettings) {
  frame.SkinWindow(host.Window(), 20, std::nullopt, 0, std::nullopt, 0, std::nullopt, 1);
  frame.SkinWindow(host.Window(), 40);  // already skinned: nothing
  ASSERT_EQ(skin::SkinWindowTable.Count(), 1u);
  auto& record = skin::SkinWindowTable[1];
  EXPECT_EQ(record.CaptionHeight, 25);  // raised to the minimum
  EXPECT_EQ(record.Resizable, 0);
  EXPECT_EQ(record.Draggable, 1);
  EXPECT_EQ(record.CaptionGloss, 1);
  EXPECT_EQ(record.TitleFontSize, 12);
  EXPECT_EQ(skin::FindSkinWindow(host.Window()), 1);
  EXPECT_EQ(SkinIdProp(host.Window()), 1);
  EXPECT_TRUE(GetWindowLongA(host.Window(), GWL_STYLE) & WS_SYSMENU);

  frame.SetTitleFont(host.Window(), "宋体", 14, 0x000000, 0xFFFFFF, 0);
  EXPECT_EQ(record.TitleFontSize, 14);
  EXPECT_EQ(record.TitleColour, 0u);
  EXPECT_EQ(record.TitleGlow, 0);
  frame.SetTitleFont(host.Window(), std::nullopt, 16);  // absent values stay
  EXPECT_EQ(record.TitleFontSize, 16);
  EXPECT_EQ(record.TitleGlowColour, 0xFFFFFFu);
}

TEST_F(Frame, ADestroyedWindowLeavesTheTableAndTheOthersAreRenumbered) {
  skin_tests::Host second;
  frame.SkinWindow(host.Window(), 30);
  frame.SkinWindow(second.Window(), 30);
  ASSERT_EQ(SkinIdProp(second.Window()), 2);
  DestroyWindow(host.Window());
  EXPECT_EQ(skin::SkinWindowTable.Count(), 1u);
  EXPECT_EQ(skin::FindSkinWindow(second.Window()), 1);
  EXPECT_EQ(SkinIdProp(second.Window()), 1);
  EXPECT_EQ(skin::FindSkinWindow(nullptr), 0);
}

TEST_F(Frame, PanelsRegisterOnceUnderTheirSkinnedWindow) {
  EXPECT_EQ(frame.RegisterPanel(host.Box()), 0);  // no skinned window yet
  frame.SkinWindow(host.Window(), 30);
  EXPECT_EQ(frame.RegisterPanel(host.Box()), 1);
  EXPECT_EQ(frame.RegisterPanel(host.List(), 0), 2);
  EXPECT_EQ(frame.RegisterPanel(host.Box(), 0, 0x00FF00, 10, 1), 1);  // already a panel
  auto& panels = skin::SkinWindowTable[1].Panels;
  ASSERT_EQ(panels.Count(), 2u);
  EXPECT_EQ(panels[1].Painted, 1);
  EXPECT_EQ(panels[1].FillAlpha, 255);
  EXPECT_EQ(panels[2].Painted, 0);
}

}  // namespace
