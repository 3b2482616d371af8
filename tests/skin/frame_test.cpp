// The frame skin's settings, the window table it fills and the GDI+ life it ends.
#include <gtest/gtest.h>

#include "graphics/bitmap.h"
#include "graphics/gdiplus_startup.h"
#include "skin/frame/skin_frame.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "tests/skin/skin_test_host.h"
#include "tests/support/gui.h"

namespace {

// The skin stores each window's one-based record number in this property; GetPropA gives null,
// read as 0, where none is set.
INT_PTR SkinIdProp(HWND w) { return reinterpret_cast<INT_PTR>(GetPropA(w, "Hw_lbID")); }

// The skin's token must be the one the graphics layer last recorded when GDI+ started.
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

// FreeMembers ends GDI+ and leaves the token at zero, so the frame's own destructor at the closing
// brace has nothing left to end; the double Cleanup below checks that the static path holds the
// same way.
TEST(SkinFrameCleanup, EndsGdiPlusOnceAndTheFreedFrameDoesNotEndItAgain) {
  skin::SkinStartup();
  {
    skin::SkinFrame frame;
    // A new frame takes the button face system colour as its base colour.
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

// Members are built before SetUp empties the table, so the records made in a test are numbered
// from 1; the frame is destroyed before the host window.
class Frame : public ::testing::Test {
 protected:
  void SetUp() override { skin::SkinWindowTable.Clear(); }
  skin_tests::Host host;
  skin::SkinFrame frame;
};

TEST_F(Frame, SetSkinTakesThePictureAverageAndTheGivenMode) {
  // JPEG is lossy, so the averaged base colour is checked within 3 per channel of the encoded
  // colour, while the theme colour given is kept exactly.
  auto picture = testing_support::EncodeJpeg(64, 48, RGB(40, 120, 200));
  frame.SetSkin(std::nullopt, picture, std::nullopt, 0x0051AE51, 3);
  EXPECT_EQ(skin::ThemeColour, 0x0051AE51u);
  EXPECT_NEAR(GetRValue(skin::SkinBaseColour), 40, 3);
  EXPECT_NEAR(GetGValue(skin::SkinBaseColour), 120, 3);
  EXPECT_NEAR(GetBValue(skin::SkinBaseColour), 200, 3);
  EXPECT_EQ(skin::SkinBackgroundMode, 3);
  EXPECT_EQ(skin::SkinBackgroundPicture, picture);
}

// Each row starts from the same settings: base 0x010203, theme 0x040506, mode 2, picture "old".
TEST_F(Frame, SetSkinChangesWhatItsArgumentsSay) {
  // The same JPEG is written to a file so the file argument can be checked alongside raw bytes.
  testing_support::TempFolder folder;
  auto jpeg = testing_support::EncodeJpeg(20, 10, RGB(10, 200, 30));
  std::string file = folder.Path() + "\\skin.jpg";
  {
    HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD done = 0;
    WriteFile(h, jpeg.data(), static_cast<DWORD>(jpeg.size()), &done, nullptr);
    CloseHandle(h);
  }
  const qm::ByteBuffer old = {'o', 'l', 'd'};
  // kAverage is never passed to SetSkin; it marks an expectation that matches checks below. kSame,
  // with all bits set, is the theme value -1.
  constexpr qm::Colour kAverage = 0xFFFFFFFE;  // stands for "the picture's average"
  constexpr qm::Colour kSame = 0xFFFFFFFF;
  enum Stored { Unchanged, Cleared, SameBytes, Png };
  // The rows bear out these rules: a picture without a base colour sets the base to its average; a
  // theme of -1 follows a new base colour and otherwise leaves the theme alone; a theme left out
  // resets it to 0x00DDCA22; the mode counts only with a picture, which defaults to mode 4; a base
  // colour with no picture clears the stored one; a file wins over bytes and is stored as PNG;
  // bytes are kept as given in modes 3 and 4 and re-encoded in mode 0.
  struct Row {
    const char* name;
    std::optional<qm::Text> file;
    std::optional<qm::ByteBuffer> bytes;
    std::optional<qm::Colour> base, theme;
    std::optional<int> mode;
    qm::Colour wantBase, wantTheme;
    int wantMode;
    Stored wantPicture;
  } rows[] = {
      {"nothing given", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0x010203, 0x00DDCA22, 2,
       Unchanged},
      {"empty texts are not given", qm::Text(), qm::ByteBuffer(), std::nullopt, 0x0A0B0C, 3, 0x010203, 0x0A0B0C, 2,
       Unchanged},
      {"theme -1 alone", std::nullopt, std::nullopt, std::nullopt, kSame, std::nullopt, 0x010203, 0x040506, 2,
       Unchanged},
      {"picture, theme -1", std::nullopt, jpeg, std::nullopt, kSame, std::nullopt, kAverage, kAverage, 4, SameBytes},
      {"base colour only", std::nullopt, std::nullopt, 0x112233, std::nullopt, 5, 0x112233, 0x00DDCA22, 2, Cleared},
      {"base colour only, theme -1", std::nullopt, std::nullopt, 0x112233, kSame, std::nullopt, 0x112233, 0x112233, 2,
       Cleared},
      {"bytes in mode 3", std::nullopt, jpeg, 0x445566, 0x778899, 3, 0x445566, 0x778899, 3, SameBytes},
      {"file in mode 3", file, std::nullopt, 0x445566, std::nullopt, 3, 0x445566, 0x00DDCA22, 3, Png},
      {"file before bytes", file, old, std::nullopt, std::nullopt, 2, kAverage, 0x00DDCA22, 2, Png},
      {"bytes in mode 0", std::nullopt, jpeg, 0x445566, std::nullopt, 0, 0x445566, 0x00DDCA22, 0, Png},
  };
  // Every row starts from the same four settings, so no row depends on the rows before it.
  for (const auto& row : rows) {
    skin::SkinBaseColour = 0x010203;
    skin::ThemeColour = 0x040506;
    skin::SkinBackgroundMode = 2;
    skin::SkinBackgroundPicture = old;
    frame.SetSkin(row.file, row.bytes, row.base, row.theme, row.mode);
    // Only the low 24 bits are compared, so a top byte such as an alpha of 0xFF does not count; 4
    // per channel allows for JPEG loss.
    auto matches = [](qm::Colour got, qm::Colour want) {
      if (want != kAverage) return got == want;
      return testing_support::NearColour(got & 0xFFFFFF, RGB(10, 200, 30), 4);
    };
    EXPECT_TRUE(matches(skin::SkinBaseColour, row.wantBase)) << row.name << std::hex << " base " << skin::SkinBaseColour;
    EXPECT_TRUE(matches(skin::ThemeColour, row.wantTheme)) << row.name << std::hex << " theme " << skin::ThemeColour;
    EXPECT_EQ(skin::SkinBackgroundMode, row.wantMode) << row.name;
    const auto& stored = skin::SkinBackgroundPicture;
    switch (row.wantPicture) {
      case Unchanged: EXPECT_EQ(stored, old) << row.name; break;
      case Cleared: EXPECT_TRUE(stored.empty()) << row.name; break;
      case SameBytes: EXPECT_EQ(stored, jpeg) << row.name; break;
      case Png: {
        ASSERT_GT(stored.size(), 8u) << row.name;
        // A re-encoded picture must start with the PNG signature and keep the source's 20 by 10
        // size.
        EXPECT_EQ(std::string(stored.begin(), stored.begin() + 4), "\x89PNG") << row.name;
        graphics::Bitmap decoded;
        ASSERT_TRUE(decoded.FromMemory(stored)) << row.name;
        EXPECT_EQ(decoded.GetWidth(), 20) << row.name;
        EXPECT_EQ(decoded.GetHeight(), 10) << row.name;
        break;
      }
    }
  }
}

// The update regions of both the window and its list child were emptied first, so a non-empty
// region afterwards shows that SetSkin invalidated them.
TEST_F(Frame, SetSkinRepaintsTheVisibleSkinnedWindows) {
  frame.SkinWindow(host.Window(), 30);
  testing_support::Pump(50);
  ValidateRect(host.Window(), nullptr);
  ValidateRect(host.List(), nullptr);
  frame.SetSkin(std::nullopt, std::nullopt, 0x203040);
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(host.Window(), &update, FALSE));
  EXPECT_TRUE(GetUpdateRect(host.List(), &update, FALSE));
  // GetSkinColour hands back the base colour that was just set.
  EXPECT_EQ(frame.GetSkinColour(), 0x203040u);
}

// The first call gives only the first setting, so the other three show the values that were
// already in place.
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
  // A window that already has a record is skipped, so the caption height of 40 does not replace
  // the first call's value.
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
  // The title colour and glow colour set by the previous call survive a call that gives only a
  // size.
  frame.SetTitleFont(host.Window(), std::nullopt, 16);  // absent values stay
  EXPECT_EQ(record.TitleFontSize, 16);
  EXPECT_EQ(record.TitleGlowColour, 0xFFFFFFu);
}

TEST_F(Frame, ADestroyedWindowLeavesTheTableAndTheOthersAreRenumbered) {
  skin_tests::Host second;
  frame.SkinWindow(host.Window(), 30);
  frame.SkinWindow(second.Window(), 30);
  ASSERT_EQ(SkinIdProp(second.Window()), 2);
  HWND tips = skin::SkinWindowTable[1].Tooltip.GetWindow();
  ASSERT_TRUE(IsWindow(tips));
  // Destroying a skinned window removes its record and its caption tooltip; the records after it
  // move down one place, and each window's property is rewritten to its new number, here 2
  // becoming 1.
  DestroyWindow(host.Window());
  EXPECT_FALSE(IsWindow(tips));  // the caption tips go with their window
  EXPECT_EQ(skin::SkinWindowTable.Count(), 1u);
  EXPECT_EQ(skin::FindSkinWindow(second.Window()), 1);
  EXPECT_EQ(SkinIdProp(second.Window()), 1);
  // 0 means no record, as it does for a null window.
  EXPECT_EQ(skin::FindSkinWindow(nullptr), 0);
}

TEST_F(Frame, PanelsRegisterOnceUnderTheirSkinnedWindow) {
  // RegisterPanel answers with the panel's number in its skinned window's list, or 0 when it
  // refuses.
  EXPECT_EQ(frame.RegisterPanel(host.Box()), 0);  // no skinned window yet
  frame.SkinWindow(host.Window(), 30);
  EXPECT_EQ(frame.RegisterPanel(host.Box()), 1);
  EXPECT_EQ(frame.RegisterPanel(host.Box(), 0, 0x00FF00, 10, 1), 1);  // already a panel
  // The list view carries the list skin already: a panel's subclass over it is refused, and the
  // list still answers through its one skin procedure.
  EXPECT_EQ(frame.RegisterPanel(host.List(), 0), 0);
  EXPECT_EQ(SendMessageA(host.List(), LVM_GETITEMCOUNT, 0, 0), 0);
  HWND second = CreateWindowExA(0, "QmSkinTestBox", "", WS_CHILD | WS_VISIBLE, 8, 370, 100, 20, host.Window(),
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  EXPECT_EQ(frame.RegisterPanel(second, 0), 2);
  auto& panels = skin::SkinWindowTable[1].Panels;
  ASSERT_EQ(panels.Count(), 2u);
  // The repeat registration changed nothing: panel 1 keeps Painted 1 from its first call, while
  // the second box, registered with 0, is left unpainted.
  EXPECT_EQ(panels[1].Painted, 1);
  EXPECT_EQ(panels[1].FillAlpha, 255);
  EXPECT_EQ(panels[2].Painted, 0);
}

}  // namespace
