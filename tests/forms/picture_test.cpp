// Picture boxes show JPEGs decoded with libjpeg; bad pictures are refused cleanly.
#include <gtest/gtest.h>

#include "forms/jpeg_decode.h"
#include "forms/runtime.h"
#include "tests/support/gui.h"

namespace {

// Each of R, G and B must differ by at most 11, because JPEG is lossy. For example, 200 against
// 211 passes, but 200 against 212 fails.
bool Near(COLORREF a, COLORREF b) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(GetRValue(a), GetRValue(b)) < 12 && d(GetGValue(a), GetGValue(b)) < 12 && d(GetBValue(a), GetBValue(b)) < 12;
}

TEST(Picture, AJpegIsDecodedAndShown) {
  const COLORREF colour = RGB(200, 40, 30);
  // A solid 40 x 20 JPEG, so any pixel inside the picture should be near the colour.
  auto jpeg = testing_support::EncodeJpeg(40, 20, colour);
  forms::FormDef def;
  def.name = "Pictures";
  def.width = 200, def.height = 150;
  forms::UnitDef box;
  box.name = "图片框1";
  box.kind = forms::UnitKind::PictureBox;
  // The box is bigger than the picture; PictureSize must report the picture's own 40 x 20, not the
  // box.
  box.x = 10, box.y = 10, box.width = 100, box.height = 60;
  box.picture = jpeg;
  def.units.push_back(box);
  testing_support::RequireWindowsCanBeMade("the form");
  auto& form = forms::LoadForm(def);
  auto& picture = form.Get<forms::PictureBox>("图片框1");
  EXPECT_EQ(picture.PictureSize().cx, 40);
  EXPECT_EQ(picture.PictureSize().cy, 20);
  // Pumping and then UpdateWindow makes the paint happen before PixelOf samples (5, 5), inside the
  // picture.
  testing_support::Pump(100);
  UpdateWindow(picture.Window());
  COLORREF shown = testing_support::PixelOf(picture.Window(), 5, 5);
  EXPECT_TRUE(Near(shown, colour)) << std::hex << shown;

  // Bytes that are no JPEG leave the shown picture as it was.
  auto truncated = jpeg;
  truncated.resize(30);
  auto garbage = jpeg;
  // Bytes 0 and 1 stay as they were, and every third byte from index 2 is altered.
  for (size_t i = 2; i < garbage.size(); i += 3) garbage[i] ^= 0x5A;
  const std::vector<qm::ByteBuffer> bad = {{}, {0xFF, 0xD8}, qm::ByteBuffer(500, 0x42), truncated, garbage};
  for (auto& bytes : bad) {
    forms::DecodedPicture out;
    bool decoded = forms::DecodeJpeg(bytes.data(), bytes.size(), out);
    // Only inputs that DecodeJpeg itself rejects are checked against SetPicture. The altered copy
    // might still decode, so it is not asserted here.
    if (!decoded) {
      EXPECT_FALSE(picture.SetPicture(bytes));
    }
  }
  // These two are checked directly. After every refusal the picture still measures 40 wide, so
  // nothing was replaced.
  EXPECT_FALSE(picture.SetPicture(qm::ByteBuffer(500, 0x42)));
  EXPECT_FALSE(picture.SetPicture(truncated));
  EXPECT_EQ(picture.PictureSize().cx, 40);
  form.Destroy();
}

}  // namespace
