// Wrapper objects own exactly one native object: the delete rule, empty objects, re-creating
// into a held object and the live-object count.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "graphics/graphics_wrapper.h"
#include "tests/graphics/graphics_test_support.h"

namespace {

using namespace graphics;

// Set just before a call so a test can tell whether that call wrote GdiplusLastStatus at all;
// reading 77 back afterwards shows the call left the status untouched.
constexpr int kSentinel = 77;  // a status no GDI+ call answers

// One class: make a held object, and its delete (Dispose for pictures).
struct DeleteRow {
  std::string name;
  // Builds a fresh created object behind the base type, so one loop can drive every class in the
  // table.
  std::function<std::unique_ptr<GdiplusBase>()> make;
  // Calls the class's own delete through the base reference and returns what that delete returned.
  std::function<bool(GdiplusBase&)> remove;
};

// T is given explicitly at each call because a lambda cannot deduce std::function<bool(T&)>; a
// base-class member pointer such as &Brush::Delete or &Image::Dispose converts to bool (T::*)()
// for the derived T.
template <class T>
DeleteRow Row(std::string name, std::function<bool(T&)> create, bool (T::*remove)()) {
  return {name,
          [create] {
            auto object = std::make_unique<T>();
            // A failed create is reported without stopping the test, and the object is still
            // handed back, so the rows that follow still run.
            EXPECT_TRUE(create(*object)) << "create";
            return object;
          },
          [remove](GdiplusBase& object) { return (static_cast<T&>(object).*remove)(); }};
}

TEST(Lifecycle, DeleteIsTrueOnceThenFalseAndAnEmptyObjectKeepsTheStatus) {
  Bitmap canvas;
  ASSERT_TRUE(canvas.Create(8, 8));
  GraphicsPath ellipse;
  ellipse.Create();
  ellipse.AddEllipse(0, 0, 8, 8);
  auto png = graphics_tests::SamplePng();
  // canvas and ellipse are captured by reference for Graphics and PathGradientBrush, so both must
  // stay alive until the loop ends.
  std::vector<DeleteRow> rows = {
      Row<Graphics>("Graphics", [&](Graphics& g) { return g.FromImage(canvas); }, &Graphics::Delete),
      Row<GraphicsPath>("GraphicsPath", [](GraphicsPath& p) { return p.Create(); }, &GraphicsPath::Delete),
      Row<Pen>("Pen", [](Pen& p) { return p.Create(0xFF000000, 1); }, &Pen::Delete),
      Row<SolidBrush>("SolidBrush", [](SolidBrush& b) { return b.Create(0xFF000000); }, &Brush::Delete),
      Row<LinearGradientBrush>(
          "LinearGradientBrush", [](LinearGradientBrush& b) { return b.Create({0, 0}, {0, 10}, 0xFF000000, ~0u); },
          &Brush::Delete),
      Row<PathGradientBrush>("PathGradientBrush", [&](PathGradientBrush& b) { return b.FromPath(ellipse); },
                             &Brush::Delete),
      Row<Font>("Font", [](Font& f) { return f.FromName("Tahoma", 12); }, &Font::Delete),
      Row<FontFamily>("FontFamily", [](FontFamily& f) { return f.FromName("Tahoma"); }, &FontFamily::Delete),
      Row<StringFormat>("StringFormat", [](StringFormat& f) { return f.Create(); }, &StringFormat::Delete),
      Row<Image>("Image", [&](Image& i) { return i.FromMemory(png); }, &Image::Dispose),
      Row<Bitmap>("Bitmap", [](Bitmap& b) { return b.Create(4, 4); }, &Image::Dispose),
  };
  // Taken once, before the loop: each row makes and removes its object within one pass, so the
  // count must come back to this value after every row.
  int before = LiveObjectCount();
  for (auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto object = row.make();
    EXPECT_FALSE(object->Empty());
    EXPECT_TRUE(row.remove(*object));
    // A successful remove must leave the wrapper holding nothing, which is what makes the second
    // remove a call on an empty object.
    EXPECT_TRUE(object->Empty());
    GdiplusLastStatus = kSentinel;
    // The second remove on the now empty object must fail and must not touch the last status,
    // which the sentinel proves.
    EXPECT_FALSE(row.remove(*object));
    EXPECT_EQ(GdiplusLastStatus, kSentinel);
    // Checked while the wrapper itself is still in scope, so an emptied wrapper must hold no
    // native object.
    EXPECT_EQ(LiveObjectCount(), before);
  }
}

TEST(Lifecycle, AnEmptyObjectGivesGdiPlusANullHandleAndItsGettersZero) {
  graphics_tests::Canvas canvas(8, 8);
  GraphicsPath path;
  path.Create();
  path.AddRectangle(0, 0, 4, 4);
  struct Case {
    const char* name;
    std::function<bool()> call;
    // The FromPath row below gives 3 instead, because that is the status GDI+ itself answers
    // there.
    int status = 2;  // GDI+'s InvalidParameter, unless it answers otherwise
  } cases[] = {
      {"FillPath with an empty brush", [&] { return canvas.G().FillPath(SolidBrush{}, path); }},
      {"FillPath of an empty path", [&] {
         // The brush is really created so that only the path is empty in this case.
         SolidBrush b;
         b.Create(0xFF000000);
         return canvas.G().FillPath(b, GraphicsPath{});
       }},
      {"DrawLine with an empty pen", [&] { return canvas.G().DrawLine(Pen{}, 0, 0, 4, 4); }},
      {"DrawImage of an empty image", [&] { return canvas.G().DrawImage(Image{}, 0, 0); }},
      {"DrawImageRect of an empty image", [&] { return canvas.G().DrawImageRect(Image{}, 0, 0, 4, 4); }},
      {"CreateFromBrush of an empty brush", [] { return Pen{}.CreateFromBrush(SolidBrush{}, 1); }},
      {"FromPath of an empty path", [] { return PathGradientBrush{}.FromPath(GraphicsPath{}); }, 3},
      {"FromImage of an empty image", [] {
         Bitmap empty;
         return Graphics{}.FromImage(empty);
       }},
      {"Clear on an empty graphics", [] { return Graphics{}.Clear(); }},
      {"AddLine on an empty path", [] { return GraphicsPath{}.AddLine(0, 0, 1, 1); }},
      {"SetWidth on an empty pen", [] { return Pen{}.SetWidth(2); }},
      {"SetAlignment on an empty format", [] { return StringFormat{}.SetAlignment(1); }},
      {"RotateFlip of an empty image", [] { return Image{}.RotateFlip(4); }},
  };
  for (auto& c : cases) {
    // Reset before every case so a status left by the case before cannot satisfy the check.
    GdiplusLastStatus = kSentinel;
    EXPECT_FALSE(c.call()) << c.name;
    EXPECT_EQ(GdiplusLastStatus, c.status) << c.name;
  }
  // Getters of different return types are widened to double so one table holds them all; the
  // handle getters go through INT_PTR first.
  struct Getter {
    const char* name;
    std::function<double()> call;
  } getters[] = {
      {"Image.GetWidth", [] { return Image{}.GetWidth(); }},
      {"Image.GetHeight", [] { return Image{}.GetHeight(); }},
      {"Font.GetSize", [] { return Font{}.GetSize(); }},
      {"Font.GetStyle", [] { return Font{}.GetStyle(); }},
      {"Bitmap.GetPixel", [] { return Bitmap{}.GetPixel(0, 0); }},
      {"Bitmap.GetHBITMAP", [] { return static_cast<double>(reinterpret_cast<INT_PTR>(Bitmap{}.GetHBITMAP())); }},
      {"Bitmap.GetHICON", [] { return static_cast<double>(reinterpret_cast<INT_PTR>(Bitmap{}.GetHICON())); }},
  };
  for (auto& g : getters) {
    GdiplusLastStatus = kSentinel;
    EXPECT_EQ(g.call(), 0) << g.name;
    // Status 2 shows that the getter still passed its null handle to GDI+ rather than returning 0
    // on its own.
    EXPECT_EQ(GdiplusLastStatus, 2) << g.name;
  }
  EXPECT_EQ(FontFamily{}.GetFamilyName(), "");
  EXPECT_EQ(Image{}.GetRawFormat(), "{00000000-0000-0000-0000-000000000000}");
}

// Each piece of work must leave the live-object count where it found it.
TEST(Lifecycle, NothingLeaksWhenObjectsAreMadeAgainFailOrEnd) {
  // Captured by reference by the FromMemory cases, so it must outlive the table.
  auto png = graphics_tests::SamplePng();
  struct Case {
    const char* name;
    std::function<void()> work;
  } cases[] = {
      {"re-create into a held pen",
       [] {
         Pen pen;
         pen.Create(0xFF000000, 1);
         // Counted after the first create, so re-creating must release the old pen before it holds
         // the new one.
         int held = LiveObjectCount();
         EXPECT_TRUE(pen.Create(0xFFFF0000, 2));
         EXPECT_EQ(LiveObjectCount(), held);
       }},
      {"a failed create into a held font empties it",
       [] {
         Font font;
         ASSERT_TRUE(font.FromName("Tahoma", 12));
         // The failed load must release the font already held, not keep it.
         EXPECT_FALSE(font.FromName("No Such Face Anywhere", 12));
         EXPECT_TRUE(font.Empty());
       }},
      {"a failed bitmap create",
       [] {
         Bitmap bitmap;
         bitmap.Create(4, 4);
         // A zero-size request fails, and the 4 x 4 bitmap that was held must be gone with it.
         EXPECT_FALSE(bitmap.Create(0, 0));
         EXPECT_TRUE(bitmap.Empty());
       }},
      {"FromMemory twice",
       [&] {
         Image image;
         ASSERT_TRUE(image.FromMemory(png));
         int held = LiveObjectCount();  // the image and its stream
         // The second load must free both the first image and its stream, or the count would rise
         // by two.
         ASSERT_TRUE(image.FromMemory(png));
         EXPECT_EQ(LiveObjectCount(), held);
         // Reading the width after the reload shows that the stream kept alive is the new image's
         // own.
         EXPECT_EQ(image.GetWidth(), 3);  // still reads from a live stream
         Bitmap bitmap;
         ASSERT_TRUE(bitmap.FromMemory(png));
         ASSERT_TRUE(bitmap.FromMemory(png));
         EXPECT_EQ(bitmap.GetPixel(2, 0), 0xFF0000FFu);
       }},
      {"FromMemory of bad bytes into a held image",
       [&] {
         Image image;
         ASSERT_TRUE(image.FromMemory(png));
         EXPECT_FALSE(image.FromMemory({1, 2, 3, 4}));
         EXPECT_TRUE(image.Empty());
       }},
      {"GetFamily into a held family",
       [] {
         Font font;
         font.FromName("Tahoma", 12);
         FontFamily family;
         family.FromName("Tahoma");
         int held = LiveObjectCount();
         // The family already held is released before GetFamily fills it, so the count stays at
         // held.
         EXPECT_TRUE(font.GetFamily(family));
         EXPECT_EQ(LiveObjectCount(), held);
         EXPECT_EQ(family.GetFamilyName(), "Tahoma");
       }},
      {"a family left to its scope", [] { FontFamily().FromName("Tahoma"); }},
      {"a family outliving the font made from it",
       [] {
         Font font;
         {
           FontFamily family;
           family.FromName("Tahoma");
           font.Create(family, 12);
         }
         // The font still answers its size after the family it was made from has ended.
         EXPECT_FLOAT_EQ(font.GetSize(), 12);
       }},
      {"move onto a held pen",
       [] {
         Pen a, b;
         a.Create(0xFF000000, 1);
         b.Create(0xFF000000, 3);
         // Move-assigning onto a held pen must release b's own pen; the source is left empty.
         b = std::move(a);
         EXPECT_TRUE(a.Empty());
         EXPECT_FALSE(b.Empty());
         Image c, d;
         c.FromMemory(graphics_tests::SamplePng());
         d = std::move(c);
         // The moved image keeps working, so its stream moved along with it.
         EXPECT_EQ(d.GetWidth(), 3);
       }},
      {"a graphics over a bitmap, both ended",
       [] {
         Bitmap bitmap;
         bitmap.Create(4, 4);
         Graphics g;
         // Locals end in reverse order, so g ends before the bitmap it draws on.
         g.FromImage(bitmap);
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Measured per case, so whatever a case leaves behind is caught and named separately.
    int before = LiveObjectCount();
    c.work();
    EXPECT_EQ(LiveObjectCount(), before);
  }
}

}  // namespace
