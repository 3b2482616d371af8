// Bitmaps: construction from pixels, DIBs, resources and graphics; areas, locked bits, pixels,
// resolution, effects, and the turned copy with its size.
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/bitmap.h"
#include "graphics/gdiplus_values.h"
#include "graphics/graphics.h"
#include "graphics/image_records.h"
#include "tests/graphics/row_table.h"
#include "tests/graphics/sample_pictures.h"

namespace graphics_tests {
namespace {

using graphics::GdiplusLastStatus;

// Lock mode flags. The test ORs them to 3 to lock for both reading and writing.
constexpr int kLockRead = 1, kLockWrite = 2;
// The status GDI+ reports when it has no effects.
constexpr int kNotImplemented = 6;

// Each Row pairs a name with a lambda that reports through RowProblems, and RunRows runs every
// one. The live-object count at start and end checks that every bitmap made in any row is freed
// again.
TEST(BitmapRows, EveryConstructionAndPixelOperation) {
  int liveAtStart = graphics::LiveObjectCount();
  std::vector<Row> rows = {
      {"Bitmap.FromScan0 over the caller's pixels",
       [](RowProblems& p) {
         // A 3 x 2 bitmap with a stride of 12, that is 3 pixels of 4 bytes. Row 1 starts at index
         // 3, so pixels[3] is (0, 1) and pixels[4] is (1, 1).
         std::vector<std::uint32_t> pixels = {kRed, kBlue, kWhite, kRed, 0x80000000, kBlue};
         graphics::Bitmap bitmap;
         p.Expect("made", bitmap.FromScan0(3, 2, 12, graphics::Format32bppArgb, pixels.data()));
         p.Expect("reads the buffer", Hex(bitmap.GetPixel(2, 0)), Hex(kWhite));
         p.Expect("second row", Hex(bitmap.GetPixel(1, 1)), Hex(0x80000000));
         p.Expect("set", bitmap.SetPixel(0, 1, kWhite));
         // The row expects SetPixel(0, 1) to change pixels[3] in the caller's vector.
         p.Expect("writes the buffer", Hex(pixels[3]), Hex(kWhite));
         graphics::Bitmap own;
         // With stride 0 and no pixel pointer GDI+ supplies the memory, and a fresh pixel reads 0.
         p.Expect("pixels left out: GDI+'s own", own.FromScan0(4, 4, 0, graphics::Format32bppArgb) &&
                                                      own.GetPixel(3, 3) == 0);
       }},
      {"Bitmap.FromGdiDib: bottom-up rows",
       [](RowProblems& p) {
         BITMAPINFO info{};
         info.bmiHeader.biSize = sizeof info.bmiHeader;
         info.bmiHeader.biWidth = 2;
         // A positive biHeight makes the DIB bottom-up: bits[0..1] are the bottom row and
         // bits[2..3] the top.
         info.bmiHeader.biHeight = 2;
         info.bmiHeader.biPlanes = 1;
         info.bmiHeader.biBitCount = 32;
         std::uint32_t bits[4] = {0x00FF0000, 0x00FF0000, 0x000000FF, 0x000000FF};  // bottom red, top blue
         graphics::Bitmap bitmap;
         p.Expect("made", bitmap.FromGdiDib(&info, bits));
         // The DIB's alpha bytes are 0, so the alpha is forced to FF before comparing with the
         // opaque constants.
         p.Expect("top", Hex(bitmap.GetPixel(0, 0) | 0xFF000000), Hex(kBlue));
         p.Expect("bottom", Hex(bitmap.GetPixel(1, 1) | 0xFF000000), Hex(kRed));
       }},
      {"Bitmap.FromResource by name and by id",
       [](RowProblems& p) {
         // The pictures are resources of the test executable itself: one by name, one with the
         // numeric id 101.
         HINSTANCE module = GetModuleHandleW(nullptr);
         graphics::Bitmap named, numbered, missing;
         p.Expect("by name", named.FromResource(module, L"QM_TEST_PICTURE"));
         p.Expect("size", named.GetWidth() == 3 && named.GetHeight() == 2);
         p.Expect("top row", Hex(named.GetPixel(0, 0)), Hex(kRed));
         p.Expect("bottom row", Hex(named.GetPixel(2, 1)), Hex(kBlue));
         p.Expect("by id", numbered.FromResource(module, MAKEINTRESOURCEW(101)) && numbered.GetWidth() == 3);
         // A failed load leaves the bitmap Empty, not half made.
         p.Expect("missing refused", !missing.FromResource(module, L"NO_SUCH_PICTURE") && missing.Empty());
       }},
      {"Bitmap.FromGraphics takes the graphics' resolution",
       [](RowProblems& p) {
         graphics::Bitmap source;
         source.Create(4, 4);
         // The source is set to 120 dpi so the new bitmap's resolution can be seen to come from
         // the Graphics over it.
         source.SetResolution(120, 120);
         graphics::Graphics graphics;
         graphics.FromImage(source);
         graphics::Bitmap bitmap;
         p.Expect("made", bitmap.FromGraphics(5, 6, graphics));
         p.Expect("size", bitmap.GetWidth() == 5 && bitmap.GetHeight() == 6);
         p.Expect("resolution", bitmap.GetHorizontalResolution(), 120.0f);
         graphics::Graphics none;
         // A Graphics never attached to anything is refused with status 2.
         p.Expect("without a graphics: GDI+'s status", !bitmap.FromGraphics(5, 6, none) && GdiplusLastStatus == 2);
       }},
      {"Bitmap.CloneAreaI and CloneArea",
       [](RowProblems& p) {
         graphics::Bitmap picture, right, left;
         // The expectations below show columns 0 to 4 red and 5 to 9 blue in a 10 x 4 picture.
         FillHalves(picture, 10, 4, 5, kRed, kBlue);
         // The area is {x, y, w, h}, so {5, 0, 5, 4} is exactly the blue right half.
         p.Expect("integer area", picture.CloneAreaI({5, 0, 5, 4}, graphics::Format32bppArgb, right));
         p.Expect("size", right.GetWidth() == 5 && right.GetHeight() == 4);
         p.Expect("only blue", right.GetPixel(0, 0) == kBlue && right.GetPixel(4, 3) == kBlue);
         // Rows 1 and 2 of the left half give a 5 x 2 red picture.
         p.Expect("float area", picture.CloneArea({0, 1, 5, 2}, graphics::Format32bppArgb, left));
         p.Expect("float size", left.GetWidth() == 5 && left.GetHeight() == 2 && left.GetPixel(4, 1) == kRed);
         int live = graphics::LiveObjectCount();
         // Cloning into the bitmap itself replaces its picture. An unchanged live count shows the
         // old one was freed.
         p.Expect("into itself", left.CloneAreaI({0, 0, 2, 2}, graphics::Format32bppArgb, left) && left.GetWidth() == 2);
         p.Expect("nothing left behind", graphics::LiveObjectCount(), live);
         // x 8 plus width 5 reaches 13, beyond the width of 10, so the clone is refused.
         p.Expect("outside refused", !picture.CloneAreaI({8, 0, 5, 4}, graphics::Format32bppArgb, right));
         p.Expect("status", GdiplusLastStatus, 2);
       }},
      {"Bitmap.LockBits, write, UnlockBits, then GetPixel",
       [](RowProblems& p) {
         graphics::Bitmap bitmap;
         bitmap.Create(4, 3);
         graphics::BitmapData data;
         p.Expect("locked", bitmap.LockBits({0, 0, 4, 3}, kLockRead | kLockWrite, graphics::Format32bppArgb, data));
         p.Expect("data", data.Width == 4 && data.Height == 3 && data.Stride >= 16 && data.Scan0 != nullptr);
         // Row 2 starts 2 * Stride bytes past Scan0. Stride may exceed 16 (4 pixels of 4 bytes),
         // so rows are stepped by Stride. Element 1 is pixel (1, 2).
         auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(data.Scan0) + 2 * data.Stride);
         row[1] = kBlue;
         p.Expect("unlocked", bitmap.UnlockBits(data));
         p.Expect("written", Hex(bitmap.GetPixel(1, 2)), Hex(kBlue));
         // Unlocking data that is already unlocked is refused.
         p.Expect("second unlock refused", !bitmap.UnlockBits(data));
       }},
      {"Bitmap.SetPixel and SetResolution",
       [](RowProblems& p) {
         graphics::Bitmap bitmap;
         bitmap.Create(3, 3);
         // An alpha of 7F reads back unchanged as the same 32-bit value.
         p.Expect("set", bitmap.SetPixel(2, 2, 0x7F102030));
         p.Expect("read", Hex(bitmap.GetPixel(2, 2)), Hex(0x7F102030));
         // x 3 is one past the last column of a 3-wide bitmap.
         p.Expect("outside refused", !bitmap.SetPixel(3, 0, kRed) && GdiplusLastStatus == 2);
         p.Expect("resolution", bitmap.SetResolution(120, 72));
         p.Expect("read back", bitmap.GetHorizontalResolution() == 120 && bitmap.GetVerticalResolution() == 72);
         p.Expect("0 dpi refused", !bitmap.SetResolution(0, 72) && GdiplusLastStatus == 2);
       }},
      {"Bitmap.ApplyEffect reaches GDI+ through its export",
       [](RowProblems& p) {
         graphics::Bitmap bitmap;
         bitmap.Create(3, 3);
         graphics::EffectHandle effect;
         // The area is a 2 x 2 part of the 3 x 3 bitmap, passed by pointer.
         graphics::RectI area{0, 0, 2, 2};
         // Wine has the export, but no effects: NotImplemented.
         p.Expect("not done", !bitmap.ApplyEffect(effect, &area));
         p.Expect("status", GdiplusLastStatus, kNotImplemented);
         p.Expect("no data handed back", effect.GetAuxData() == nullptr && effect.GetAuxDataSize() == 0);
       }},
  };
  RunRows(rows);
  EXPECT_EQ(graphics::LiveObjectCount(), liveAtStart);
}

TEST(BitmapRows, RotatedSizes) {
  // Extents worked out by hand: w|cos| + h|sin| by h|cos| + w|sin|.
  struct Case {
    float width, height;
    int angle;
    float wantWidth, wantHeight;
    float tolerance;
  };
  const Case cases[] = {
      {100, 50, 0, 100, 50, 0.00001f},          {100, 50, 90, 50, 100, 0.00001f},
      {100, 50, 180, 100, 50, 0.00001f},        {100, 50, 270, 50, 100, 0.00002f},
      {100, 50, 45, 106.066f, 106.066f, 0.01f}, {100, 50, 30, 111.603f, 93.301f, 0.01f},
      {1, 40, 90, 40, 1, 0.00001f},             {1, 1, 0, 1, 1, 0.00001f},
      {1, 1, 37, 1.4005f, 1.4005f, 0.001f},
  };
  for (const Case& c : cases) {
    // The outputs start at -1, so a call that wrote nothing fails every case.
    float w = -1, h = -1;
    graphics::Bitmap::GetRotatedSize(c.width, c.height, c.angle, w, h);
    EXPECT_NEAR(w, c.wantWidth, c.tolerance) << c.width << " x " << c.height << " at " << c.angle;
    EXPECT_NEAR(h, c.wantHeight, c.tolerance) << c.width << " x " << c.height << " at " << c.angle;
  }
}

TEST(BitmapRows, RotateByAngleDrawsTheTurnedPicture) {
  // Same pattern as above: rows run through RunRows, and the live count must be back at its start
  // after them.
  int liveAtStart = graphics::LiveObjectCount();
  std::vector<Row> rows = {
      {"0 degrees, size left out: the picture on a canvas of its own size, edges whole",
       [](RowProblems& p) {
         graphics::Bitmap picture, turned;
         // The picture is 100 x 50, with columns 0 to 49 red and 50 to 99 blue.
         FillHalves(picture, 100, 50, 50, kRed, kBlue);
         // When no size is given, the canvas takes the turned picture's extent, which is 100 x 50
         // at 0 degrees.
         p.Expect("turned", picture.RotateByAngle(0, turned));
         p.Expect("width", turned.GetWidth(), 100);
         p.Expect("height", turned.GetHeight(), 50);
         p.Expect("top left", Hex(turned.GetPixel(0, 0)), Hex(kRed));
         p.Expect("last red column", Hex(turned.GetPixel(49, 25)), Hex(kRed));
         p.Expect("first blue column", Hex(turned.GetPixel(50, 25)), Hex(kBlue));
         p.Expect("bottom right", Hex(turned.GetPixel(99, 49)), Hex(kBlue));
       }},
      {"given 200 x 200 with a white fill: white corners, the picture at the centre",
       [](RowProblems& p) {
         graphics::Bitmap picture, turned;
         // At 30 degrees the 40 x 20 picture covers about 44.6 x 37.3 around the centre of the 200
         // x 200 canvas. The corners keep the white fill.
         FillSolid(picture, 40, 20, kBlue);
         graphics::Bitmap::RotateOptions options;
         options.fill = kWhite;
         options.size = graphics::PointF{200, 200};
         // Nearest neighbour keeps the sampled pixels pure colours, so exact comparisons hold.
         options.interpolation = graphics::InterpolationModeNearestNeighbor;
         p.Expect("turned", picture.RotateByAngle(30, turned, options));
         p.Expect("size", turned.GetWidth() == 200 && turned.GetHeight() == 200);
         for (auto [x, y] : {std::pair{0, 0}, {199, 0}, {0, 199}, {199, 199}})
           p.Expect("corner white", Hex(turned.GetPixel(x, y)), Hex(kWhite));
         p.Expect("centre", Hex(turned.GetPixel(100, 100)), Hex(kBlue));
       }},
      {"90 degrees, size left out: h x w, the left half on top, reaching the edges",
       [](RowProblems& p) {
         graphics::Bitmap picture, turned;
         // The picture is 40 x 20, split at column 20. Turned 90 degrees it becomes 20 x 40, with
         // the red half in rows 0 to 19.
         FillHalves(picture, 40, 20, 20, kRed, kBlue);
         graphics::Bitmap::RotateOptions options;
         options.interpolation = graphics::InterpolationModeNearestNeighbor;
         p.Expect("turned", picture.RotateByAngle(90, turned, options));
         p.Expect("width", turned.GetWidth(), 20);
         p.Expect("height", turned.GetHeight(), 40);
         // Wine samples a turned picture half a pixel off and leaves column 0 empty; the top
         // and bottom rows and the right column are the picture's.
         p.Expect("top row", Hex(turned.GetPixel(1, 0)), Hex(kRed));
         p.Expect("top right", Hex(turned.GetPixel(19, 0)), Hex(kRed));
         p.Expect("last red row", Hex(turned.GetPixel(10, 19)), Hex(kRed));
         p.Expect("first blue row", Hex(turned.GetPixel(10, 20)), Hex(kBlue));
         p.Expect("bottom row", Hex(turned.GetPixel(1, 39)), Hex(kBlue));
         p.Expect("bottom right", Hex(turned.GetPixel(19, 39)), Hex(kBlue));
       }},
      {"a bitmap turned into itself stays valid",
       [](RowProblems& p) {
         graphics::Bitmap picture;
         FillHalves(picture, 30, 10, 15, kRed, kBlue);
         int live = graphics::LiveObjectCount();
         // Turning into itself must swap the sizes to 10 x 30 and free the old bitmap, leaving the
         // live count unchanged.
         p.Expect("turned", picture.RotateByAngle(90, picture));
         p.Expect("new size", picture.GetWidth() == 10 && picture.GetHeight() == 30);
         p.Expect("left half on top", Hex(picture.GetPixel(4, 3)), Hex(kRed));
         p.Expect("old picture freed", graphics::LiveObjectCount(), live);
         graphics::Bitmap other;
         other.Create(5, 5);
         // other already holds a 5 x 5 bitmap. After the turn into it, the count is still live +
         // 1, so that old bitmap was freed.
         p.Expect("into a held target", picture.RotateByAngle(0, other) && other.GetWidth() == 10);
         p.Expect("its old bitmap freed", graphics::LiveObjectCount(), live + 1);
       }},
      {"a 1 x 40 picture turned 90 degrees into itself lies 40 x 1",
       [](RowProblems& p) {
         graphics::Bitmap line;
         // This matches the GetRotatedSize case 1 x 40 at 90 degrees, which gives 40 x 1.
         FillSolid(line, 1, 40, kRed);
         p.Expect("turned", line.RotateByAngle(90, line));
         p.Expect("width", line.GetWidth(), 40);
         p.Expect("height", line.GetHeight(), 1);
       }},
      {"a failure leaves the target as it was, also when it is the source",
       [](RowProblems& p) {
         graphics::Bitmap picture, held, empty;
         FillHalves(picture, 30, 10, 15, kRed, kBlue);
         FillSolid(held, 5, 5, kWhite);
         int live = graphics::LiveObjectCount();
         graphics::Bitmap::RotateOptions noRoom;
         // A size of 0 x 0 makes every turn fail with status 2, so failure handling can be
         // checked.
         noRoom.size = graphics::PointF{0, 0};
         p.Expect("into itself refused", !picture.RotateByAngle(90, picture, noRoom));
         p.Expect("status", GdiplusLastStatus, 2);
         p.Expect("source kept", picture.GetWidth() == 30 && picture.GetHeight() == 10);
         p.Expect("source pixels kept", Hex(picture.GetPixel(29, 9)), Hex(kBlue));
         p.Expect("into a held target refused", !picture.RotateByAngle(45, held, noRoom));
         p.Expect("target kept", held.GetWidth() == 5 && Hex(held.GetPixel(4, 4)) == Hex(kWhite));
         // The empty bitmap was never created; turning it is refused before held is touched.
         p.Expect("an empty source refused", !empty.RotateByAngle(45, held));
         p.Expect("target still kept", held.GetWidth(), 5);
         p.Expect("nothing made or lost", graphics::LiveObjectCount(), live);
       }},
  };
  RunRows(rows);
  EXPECT_EQ(graphics::LiveObjectCount(), liveAtStart);
}

}  // namespace
}  // namespace graphics_tests
