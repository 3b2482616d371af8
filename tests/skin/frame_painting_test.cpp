// The frame painter: the image of a skinned window's client area (background, picture, gloss,
// border, title, caption buttons), how it reaches the screen and how its parts repaint alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/gdiplus_values.h"
#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/solid_brush.h"
#include "skin/frame/frame_painting.h"
#include "skin/frame/skin_frame.h"
#include "skin/memory_dc_registry.h"
#include "skin/skin_drawing.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "tests/support/control_probe.h"
#include "tests/support/gui.h"
#include "tests/support/process_handles.h"

namespace {

using testing_support::BlendOver;
using testing_support::NearColour;

// The skin's base colour, set in SetUp. The image shows it wherever no picture or decoration
// covers the fill.
constexpr COLORREF kFill = RGB(90, 120, 150);
// The key colour as 32-bit ARGB with full alpha. The painter leaves it outside the rounded
// outline.
constexpr std::uint32_t kOpaqueMagenta = 0xFFFF00FF;

// Drops the alpha byte and reorders the channels, so kOpaqueMagenta becomes RGB(255, 0, 255).
COLORREF ColourOf(std::uint32_t argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }
// Adds up the three channels, giving a value from 0 to 765. kFill gives 90 + 120 + 150 = 360.
int Brightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }

LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

// A PNG at 96 dpi: the left half in one colour, the right half in another.
qm::ByteBuffer HalvesPng(int width, int height, COLORREF left, COLORREF right) {
  graphics::Bitmap bitmap;
  bitmap.Create(width, height);
  bitmap.SetResolution(96, 96);
  {
    graphics::Graphics g;
    g.FromImage(bitmap);
    graphics::SolidBrush brush;
    brush.Create(qm::ArgbOf(left));
    // The left half is width / 2 columns wide, and the right half gets the rest. For width 333
    // that is 166 red columns and 167 blue ones.
    g.FillRectangle(brush, 0, 0, static_cast<float>(width / 2), static_cast<float>(height));
    graphics::SolidBrush other;
    other.Create(qm::ArgbOf(right));
    g.FillRectangle(other, static_cast<float>(width / 2), 0, static_cast<float>(width - width / 2),
                    static_cast<float>(height));
  }
  // The Graphics object is released at the closing brace above, before the bitmap is saved.
  return bitmap.SaveToMemory(qm::Text(graphics::ImageFormatPNG));
}

// The defaults match the SkinWindow arguments used when a test passes no options of its own.
struct SkinOptions {
  int captionHeight = 30;
  int draggable = 1;
  int showTitle = 1;
  int gloss = 0;
  int menuBarHeight = 0;
};

class FramePainting : public ::testing::Test {
 protected:
  void SetUp() override {
    // GDI+ is started once per process. The window table is cleared on every run, so each test's
    // ids start fresh.
    if (!skin::GdiPlusToken) skin::SkinStartup();
    skin::SkinWindowTable.Clear();
    skin::SkinBaseColour = kFill;
    skin::SkinBackgroundPicture.clear();
    skin::SkinBackgroundMode = skin::BackgroundRepeated;
    skin::ThemeColour = 0x00DDCA22;
    if (!skin::SkinWindowIcon) skin::SkinWindowIcon = LoadIconA(nullptr, IDI_APPLICATION);
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QmFramePaintingTest";
    RegisterClassA(&wc);  // no background brush: only the painter paints
    // Child windows get a black background brush, so their own pixels can be told apart from the
    // frame image.
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "QmFramePaintingChild";
    RegisterClassA(&wc);
  }
  void TearDown() override {
    for (HWND w : windows_)
      if (IsWindow(w)) DestroyWindow(w);
    // Lets the destroy messages from the windows above run before the next test starts.
    testing_support::Pump(20);
  }

  HWND MakeWindow(int width, int height, const char* title = "Quillmar", int x = 40, int y = 40) {
    HWND w = testing_support::RequireWindow(CreateWindowExA(0, "QmFramePaintingTest", title,
                                                            WS_POPUP | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, x, y, width,
                                                            height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr),
                                            "QmFramePaintingTest");
    windows_.push_back(w);
    return w;
  }
  HWND AddChild(HWND parent, RECT at, DWORD exStyle = 0) {
    return testing_support::RequireWindow(
        CreateWindowExA(exStyle, "QmFramePaintingChild", "", WS_CHILD | WS_VISIBLE, at.left, at.top,
                        at.right - at.left, at.bottom - at.top, parent, nullptr, GetModuleHandleA(nullptr), nullptr),
        "QmFramePaintingChild");
  }
  // Skins the window, shows it and paints its frame once, copied to the screen.
  int SkinAndPaint(HWND window, SkinOptions o = {}) {
    // Arguments that SkinOptions does not cover are always passed the same fixed values here.
    frame.SkinWindow(window, o.captionHeight, o.draggable, 1, 0, 0, o.showTitle, o.gloss, o.menuBarHeight);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    testing_support::Pump(30);
    int id = skin::FindSkinWindow(window);
    // The third argument asks for the image to be copied to the screen as well as painted.
    frame.PaintFrame(id, nullptr, true);
    testing_support::Pump(10);
    return id;
  }
  // The table is indexed directly by the id that FindSkinWindow returns.
  static skin::SkinWindowRecord& Record(int id) { return skin::SkinWindowTable[static_cast<std::size_t>(id)]; }
  // Reads a pixel of the window's frame image from its memory DC, as 32-bit ARGB.
  static std::uint32_t Image(int id, int x, int y) { return testing_support::DcPixel(Record(id).FrameDc, x, y); }
  static COLORREF ImageColour(int id, int x, int y) { return ColourOf(Image(id, x, y)); }
  // The caption snapshot is the bare caption, without icon, title or buttons. Comparing the image
  // against it shows what those decorations added.
  static COLORREF SnapshotColour(int id, int x, int y) {
    return ColourOf(testing_support::DcPixel(Record(id).CaptionSnapshotDc, x, y));
  }
  // The image's pixels over a rectangle, row by row.
  static std::vector<std::uint32_t> ImageArea(int id, RECT a) {
    std::vector<std::uint32_t> out;
    for (int y = a.top; y < a.bottom; ++y)
      for (int x = a.left; x < a.right; ++x) out.push_back(Image(id, x, y));
    return out;
  }
  // Pixels of the rectangle where the image and the caption snapshot differ clearly.
  static int DiffersFromSnapshot(int id, RECT a, int threshold = 30) {
    // Counts only pixels whose brightness sums differ by more than the threshold, so small
    // blending differences are ignored.
    int n = 0;
    for (int y = a.top; y < a.bottom; ++y)
      for (int x = a.left; x < a.right; ++x)
        if (std::abs(Brightness(ImageColour(id, x, y)) - Brightness(SnapshotColour(id, x, y))) > threshold) ++n;
    return n;
  }
  // Where the window shows something else than the image, as "x,y" (at most 5); pixels outside
  // the window's region are not shown at all.
  static std::string ScreenDiffersFromImage(int id, RECT a) {
    HWND window = Record(id).Window;
    // The screen pixels of the rectangle, read row by row in the same order as the loop below.
    auto screen = testing_support::PixelsOf(window, a);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // A window with no region shows every pixel, so every pixel is compared.
    const bool hasRegion = GetWindowRgn(window, region) != ERROR;
    std::string out;
    int shown = 0;
    std::size_t i = 0;
    for (int y = a.top; y < a.bottom; ++y)
      for (int x = a.left; x < a.right; ++x, ++i)
        if ((!hasRegion || PtInRegion(region, x, y)) && !NearColour(screen[i], ImageColour(id, x, y), 0) &&
            shown++ < 5)
          out += std::to_string(x) + "," + std::to_string(y) + " ";
    DeleteObject(region);
    return out;
  }
  static RECT FaceOf(int id, int index) {
    const auto& b = Record(id).CaptionButtons[static_cast<std::size_t>(index)];
    // The face starts one column left of the button's Rect.X and one row below the caption strip's
    // top.
    int bx = static_cast<int>(b.Rect.X - 1), by = Record(id).CaptionStripY + 1;
    return RECT{bx, by, bx + b.Width, by + b.Height};
  }
  // A button's face with both separator columns: what its repaint restores.
  static RECT ButtonAreaOf(int id, int index) {
    const auto& b = Record(id).CaptionButtons[static_cast<std::size_t>(index)];
    int gx = static_cast<int>(b.Rect.X - 1), gy = static_cast<int>(b.Rect.Y);
    // The area is one column wider on each side, for the separators, and one row taller at the
    // bottom.
    return RECT{gx - 1, gy, gx + b.Width + 1, gy + b.Height + 1};
  }

  skin::SkinFrame frame;

 private:
  std::vector<HWND> windows_;
};

TEST_F(FramePainting, AFullPaintDrawsEveryLayerAndShowsTheImage) {
  HWND window = MakeWindow(400, 300, "Quillmar Title");
  // Skinned once here so the record exists and its title colours can be set before the painted run
  // below.
  frame.SkinWindow(window, 30, 1, 1, 0, 0, 1, 1);
  auto& record = Record(skin::FindSkinWindow(window));
  record.TitleColour = 0x000000;
  record.TitleGlowColour = 0xFFFFFF;
  int id = SkinAndPaint(window, {.captionHeight = 30, .gloss = 1});
  ASSERT_NE(Record(id).FrameDc, nullptr);
  // A completed full paint clears the flag that would ask for another one.
  EXPECT_EQ(Record(id).NeedsFullPaint, 0);

  // The corners outside the rounded fill stay opaque magenta.
  for (POINT p : {POINT{0, 0}, POINT{399, 0}, POINT{0, 299}, POINT{399, 299}})
    EXPECT_EQ(Image(id, p.x, p.y), kOpaqueMagenta) << p.x << "," << p.y;
  // Two outlines: black outside, white inside, both at alpha 180, over the fill.
  const COLORREF dark = BlendOver(RGB(0, 0, 0), 180, kFill), light = BlendOver(RGB(255, 255, 255), 180, kFill);
  struct Spot {
    int x, y;
    COLORREF want;
  } spots[] = {{0, 150, dark}, {399, 150, dark}, {200, 299, dark}, {1, 150, light}, {398, 150, light},
               {200, 298, light}, {5, 150, kFill}, {200, 200, kFill}};
  for (const auto& s : spots)
    EXPECT_TRUE(NearColour(ImageColour(id, s.x, s.y), s.want, 2))
        << s.x << "," << s.y << std::hex << " got " << ImageColour(id, s.x, s.y) << " want " << s.want;
  // The caption gloss fades from white at alpha 150 to nothing across the caption height.
  EXPECT_GT(Brightness(ImageColour(id, 250, 5)), Brightness(ImageColour(id, 250, 20)));
  EXPECT_GT(Brightness(ImageColour(id, 250, 20)), Brightness(kFill));
  EXPECT_TRUE(NearColour(ImageColour(id, 250, 35), kFill, 1));

  // Every caption button shows its glyph over the bare caption.
  for (int i = 1; i <= 3; ++i) EXPECT_GT(DiffersFromSnapshot(id, FaceOf(id, i)), 20) << "button " << i;
  // The title: dark ink and its white glow, right of the icon.
  const int b = frame.BorderInset;
  RECT text{b + 26, b + 5, b + 140, b + 30};
  int ink = 0, glow = 0;
  for (int y = text.top; y < text.bottom; ++y)
    for (int x = text.left; x < text.right; ++x) {
      int v = Brightness(ImageColour(id, x, y)), under = Brightness(SnapshotColour(id, x, y));
      // Ink is any pixel with a brightness sum under 150. Glow is any pixel at least 60 brighter
      // than the bare caption beneath it.
      if (v < 150) ++ink;
      if (v > under + 60) ++glow;
    }
  EXPECT_GT(ink, 20);
  EXPECT_GT(glow, 20);
  EXPECT_GT(DiffersFromSnapshot(id, RECT{b + 6, b + 2, b + 23, b + 19}), 10) << "icon";

  // Checks the caption band and a band across the middle: the screen shows exactly what the image
  // holds.
  EXPECT_EQ(ScreenDiffersFromImage(id, RECT{0, 0, 400, 60}), "");
  EXPECT_EQ(ScreenDiffersFromImage(id, RECT{0, 140, 400, 160}), "");
}

TEST_F(FramePainting, BackgroundModesPlaceThePicture) {
  const COLORREF red = RGB(220, 30, 30), blue = RGB(30, 30, 220), own = RGB(0, 160, 0);
  const auto halves = HalvesPng(400, 100, red, blue), swapped = HalvesPng(400, 100, blue, red);
  const qm::ByteBuffer junk = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
  // A 1000×200 window holding a 400×100 picture leaves room on every side to see where each mode
  // puts it.
  HWND window = MakeWindow(1000, 200, "");
  int id = SkinAndPaint(window, {.draggable = 0});
  struct Spot {
    int x, y;
    COLORREF want;
  };
  struct Row {
    const char* name;
    qm::ByteBuffer ownPicture, skinPicture;
    int mode;
    std::vector<Spot> spots;
  } rows[] = {
      {"0 top-left", halves, {}, 0, {{10, 50, red}, {390, 50, blue}, {410, 50, own}, {10, 150, own}}},
      {"1 right-aligned", halves, {}, 1, {{610, 50, red}, {990, 50, blue}, {590, 50, own}, {990, 150, own}}},
      {"2 centred", halves, {}, 2, {{310, 60, red}, {690, 140, blue}, {290, 100, own}, {500, 40, own}}},
      {"3 stretched", halves, {}, 3, {{10, 10, red}, {490, 190, red}, {510, 10, blue}, {990, 190, blue}}},
      {"3 stretched, another picture", swapped, {}, 3, {{10, 10, blue}, {990, 190, red}}},
      {"4 repeated: plain, mirrored, plain",
       halves,
       {},
       4,
       {{10, 50, red}, {390, 50, blue}, {410, 50, blue}, {790, 50, red}, {810, 50, red}, {990, 50, red},
        {10, 150, own}}},
      {"another mode draws no picture", halves, {}, 7, {{10, 50, own}, {610, 50, own}}},
      {"4 with bytes that do not decode", junk, {}, 4, {{10, 50, own}, {500, 150, own}}},
      {"0 with bytes that do not decode", junk, {}, 0, {{10, 50, own}}},
      {"the skin's picture when the window has none", {}, halves, 0, {{10, 50, red}, {410, 50, kFill}}},
      {"no picture at all: the skin's colour", {}, {}, 0, {{10, 50, kFill}, {500, 150, kFill}}},
  };
  for (const auto& row : rows) {
    auto& r = Record(id);
    r.BackgroundPicture = row.ownPicture;
    r.BackgroundMode = row.mode;
    // The average colour fills the parts of the client area that the window's own picture leaves
    // uncovered.
    r.AverageColour = own;
    skin::SkinBackgroundPicture = row.skinPicture;
    skin::SkinBackgroundMode = row.mode;
    frame.PaintFrame(id, nullptr, false);
    for (const auto& s : row.spots)
      EXPECT_TRUE(NearColour(ImageColour(id, s.x, s.y), s.want, 2))
          << row.name << " at " << s.x << "," << s.y << std::hex << " got " << ImageColour(id, s.x, s.y);
  }
  // The stretched picture follows the client size.
  Record(id).BackgroundPicture = halves;
  Record(id).BackgroundMode = 3;
  frame.PaintFrame(id, nullptr, false);
  // Making the client 600 pixels wide moves the stretched red/blue boundary to x=300.
  SetWindowPos(window, nullptr, 0, 0, 600, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  frame.PaintFrame(id, nullptr, false);
  EXPECT_TRUE(NearColour(ImageColour(id, 290, 100), red, 2)) << std::hex << ImageColour(id, 290, 100);
  EXPECT_TRUE(NearColour(ImageColour(id, 310, 100), blue, 2)) << std::hex << ImageColour(id, 310, 100);
}

// The image of an undecorated window as GDI+ draws its background: the key colour, then inside
// the rounded outline the fill and the picture stretched to the client size.
std::vector<std::uint32_t> GdiPlusBackground(const qm::ByteBuffer& picture, COLORREF fill, int w, int h,
                                             bool border = false) {
  void* bits = nullptr;
  HBITMAP image = testing_support::TopDownDib(w, h, &bits);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, image);
  {
    graphics::Bitmap source;
    source.FromMemory(picture);
    // The layer's pixels live in this vector, and they start at zero, which is fully transparent.
    std::vector<std::uint32_t> stretched(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    graphics::Bitmap layer;
    layer.FromScan0(w, h, w * 4, 0x0026200A, stretched.data());  // 32-bit ARGB
    {
      graphics::Graphics l;
      l.FromImage(layer);
      // With source copy, the picture's transparent pixels stay transparent in the layer instead
      // of being blended over zero.
      l.SetCompositingMode(1);  // source copy
      l.DrawImageRect(source, 0, 0, static_cast<float>(w), static_cast<float>(h));
    }
    graphics::Graphics g;
    g.FromHDC(dc);
    g.Clear(kOpaqueMagenta);
    graphics::GraphicsPath outline;
    outline.Create();
    skin::AddRoundRectPath(outline, 0, 0, static_cast<float>(w), static_cast<float>(h), 4);
    // The clip keeps the fill and the layer inside the rounded outline, so the corners keep the
    // key colour.
    g.SetClipPath(outline, graphics::CombineModeReplace);
    graphics::SolidBrush brush;
    brush.Create(qm::ArgbOf(fill));
    g.FillPath(brush, outline);
    g.DrawImageRect(layer, 0, 0, static_cast<float>(w), static_cast<float>(h));
    if (border) {
      // 0xB4 is alpha 180, the outline alpha checked in the first test. The black outline runs
      // along the outer edge, and the white one sits one pixel in.
      skin::StrokePath(g, skin::RoundRectPath(0, 0, static_cast<float>(w - 1), static_cast<float>(h - 1), 7),
                       0xB4000000);
      skin::StrokePath(g, skin::RoundRectPath(1, 1, static_cast<float>(w - 3), static_cast<float>(h - 3), 6),
                       0xB4FFFFFF);
    }
    g.Flush(1);
  }
  // Flushing makes sure all drawing has reached the DIB bits before they are copied.
  GdiFlush();
  std::vector<std::uint32_t> pixels(static_cast<const std::uint32_t*>(bits),
                                    static_cast<const std::uint32_t*>(bits) + static_cast<std::ptrdiff_t>(w) * h);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(image);
  return pixels;
}

// Two pixels of a stretched picture alike. Wine's 32-bit GDI+ works out its stretch weights at
// double precision, and the painter's own stretch follows it; a weight may still fall one step
// apart there, which moves a channel by one at most.
bool StretchedAlike(std::uint32_t a, std::uint32_t b) {
#if defined(__i386__)
  // Every byte is compared, alpha included, and any one may differ by at most 1.
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 1) return false;
  return true;
#else
  return a == b;
#endif
}

// Not a fault: an opaque picture, which the painter copies into the image without GDI+, and
// one with transparent parts, which it draws, both leave the very pixels GDI+ draws; so does
// the border, which it strokes band by band (compared below the caption and its buttons).
TEST_F(FramePainting, AStretchedPictureLeavesThePixelsGdiPlusDraws) {
  graphics::Bitmap seeThrough;
  seeThrough.Create(90, 60);
  seeThrough.SetResolution(96, 96);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 90; ++x)
      seeThrough.SetPixel(x, y, (x / 10 + y / 10) % 2 ? 0x00000000u : 0xFFC03020u);
  struct Row {
    const char* name;
    qm::ByteBuffer picture;
  } rows[] = {
      {"opaque, shrunk", HalvesPng(640, 400, RGB(220, 30, 30), RGB(30, 30, 220))},
      {"opaque, enlarged: transparent at its far edges", HalvesPng(333, 77, RGB(220, 30, 30), RGB(30, 30, 220))},
      {"partly transparent", seeThrough.SaveToMemory(qm::Text(graphics::ImageFormatPNG))},
  };
  HWND plain = MakeWindow(410, 230, ""), bordered = MakeWindow(410, 230, "");
  const int plainId = SkinAndPaint(plain, {.draggable = 0});
  const int borderedId = SkinAndPaint(bordered, {.showTitle = 0});
  // The narrow size leaves no room for bands: the border is stroked on the whole image.
  for (const auto& row : rows) {
    // 410×230 paints the plain window without a border. The other two sizes use the bordered one,
    // and 20×300 is narrow enough to leave no room for bands.
    for (SIZE asked : {SIZE{410, 230}, SIZE{397, 251}, SIZE{20, 300}}) {
      const bool border = asked.cy != 230;
      HWND window = border ? bordered : plain;
      const int id = border ? borderedId : plainId;
      // The bordered window's top 40 rows hold its caption buttons, which the reference image does
      // not draw.
      const int top = border ? 40 : 0;  // below the caption buttons
      // With the minimum track size at zero, the window can actually be sized down to 20 pixels
      // wide.
      Record(id).MinTrackWidth = Record(id).MinTrackHeight = 0;
      SetWindowPos(window, nullptr, 0, 0, asked.cx, asked.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      RECT client{};
      GetClientRect(window, &client);
      const SIZE size{client.right, client.bottom};
      auto& r = Record(id);
      r.BackgroundPicture = row.picture;
      r.BackgroundMode = skin::BackgroundStretched;
      r.AverageColour = RGB(0, 160, 0);
      frame.PaintFrame(id, nullptr, false);
      const auto wanted = GdiPlusBackground(row.picture, RGB(0, 160, 0), size.cx, size.cy, border);
      const auto painted =
          testing_support::BitmapPixels(static_cast<HBITMAP>(GetCurrentObject(r.FrameDc, OBJ_BITMAP)));
      ASSERT_EQ(painted.size(), wanted.size()) << row.name;
      std::size_t differ = 0, first = 0;
      // Comparison starts at the first pixel of row top, so only the rows below the caption are
      // compared.
      for (std::size_t i = static_cast<std::size_t>(top) * static_cast<std::size_t>(size.cx); i < wanted.size(); ++i)
        if (!StretchedAlike(painted[i], wanted[i]) && differ++ == 0) first = i;
      EXPECT_EQ(differ, 0u) << row.name << (border ? ", border" : "") << " at " << size.cx << "x" << size.cy
                            << ", first at "
                            << first % static_cast<std::size_t>(size.cx) << ","
                            << first / static_cast<std::size_t>(size.cx) << std::hex << ": " << painted[first]
                            << " for " << wanted[first];
    }
  }
}

TEST_F(FramePainting, DecorationsFollowDraggableAndShowTitle) {
  const int b = 3;
  // The same icon and title rectangles as in the first test, with an inset of 3.
  const RECT icon{b + 6, b + 2, b + 23, b + 19}, text{b + 26, b + 5, b + 140, b + 30};
  struct Row {
    const char* name;
    SkinOptions options;
    const char* title;
    bool border, iconShown, textShown, buttons;
  } rows[] = {
      {"decorated", {.draggable = 1, .showTitle = 1}, "Quillmar", true, true, true, true},
      {"not draggable", {.draggable = 0, .showTitle = 1}, "Quillmar", false, false, false, false},
      {"no title", {.draggable = 1, .showTitle = 0}, "Quillmar", true, false, false, true},
      {"empty text: the icon alone", {.draggable = 1, .showTitle = 1}, "", true, true, false, true},
  };
  for (const auto& row : rows) {
    HWND window = MakeWindow(400, 120, row.title);
    int id = SkinAndPaint(window, row.options);
    // Pixel (0,60) on the left edge shows the border wherever one is drawn; otherwise it is plain
    // fill.
    EXPECT_EQ(!NearColour(ImageColour(id, 0, 60), kFill, 2), row.border) << row.name;
    if (!row.options.draggable) {
      // No decorated paint yet: no caption snapshot, and the caption is bare fill.
      EXPECT_EQ(Record(id).CaptionSnapshotDc, nullptr) << row.name;
      for (int x = 2; x < 398; x += 3)
        for (int y = 2; y < 30; y += 3)
          ASSERT_TRUE(NearColour(ImageColour(id, x, y), kFill, 1)) << row.name << " at " << x << "," << y;
      DestroyWindow(window);
      continue;
    }
    EXPECT_EQ(DiffersFromSnapshot(id, icon) > 10, row.iconShown) << row.name;
    EXPECT_EQ(DiffersFromSnapshot(id, text) > 10, row.textShown) << row.name;
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(DiffersFromSnapshot(id, FaceOf(id, i)) > 20, row.buttons) << row.name;
    DestroyWindow(window);
  }
}

TEST_F(FramePainting, TheTitleFontStyleAndItsGlow) {
  // Bold ink covers more pixels than regular ink; the glow is drawn either way.
  int inkOf[2] = {};
  for (int bold = 0; bold <= 1; ++bold) {
    HWND window = MakeWindow(400, 120, "Quillmar Title");
    frame.SkinWindow(window, 30);
    int id = skin::FindSkinWindow(window);
    auto& r = Record(id);
    // TitleGlow chooses the bold face; the glow itself is drawn either way.
    r.TitleGlow = bold;
    r.TitleColour = 0x000000;
    r.TitleGlowColour = 0xFFFFFF;
    r.TitleFontSize = 14;
    frame.PaintFrame(id, nullptr, false);
    int glow = 0;
    for (int y = 8; y < 30; ++y)
      for (int x = 29; x < 160; ++x) {
        int v = Brightness(ImageColour(id, x, y));
        if (v < 150) ++inkOf[bold];
        // Without a snapshot, glow is measured against the fill: a pixel counts if its brightness
        // sum is over 420.
        if (v > Brightness(kFill) + 60) ++glow;
      }
    EXPECT_GT(glow, 20) << "bold " << bold;
    DestroyWindow(window);
  }
  EXPECT_GT(inkOf[1], inkOf[0]);
}

TEST_F(FramePainting, ATitleRepaintLeavesWhatAFullPaintWouldShow) {
  const std::string longTitle(60, 'W');
  struct Row {
    const char* name;
    const char* before;
    const char* after;
  } rows[] = {
      {"long to short", longTitle.c_str(), "ab"},
      {"short to long", "ab", longTitle.c_str()},
      {"to empty", longTitle.c_str(), ""},
  };
  for (const auto& row : rows) {
    HWND window = MakeWindow(400, 120, row.before);
    int id = SkinAndPaint(window);
    const RECT caption{0, 0, 400, 45};
    // The title is repainted on its own with the new text while the window text is still the old
    // one. Leftovers from a longer old title would show here.
    frame.PaintTitle(id, nullptr, qm::Text(row.after));
    testing_support::Pump(10);
    auto alone = ImageArea(id, caption);
    EXPECT_EQ(ScreenDiffersFromImage(id, caption), "") << row.name;
    // The same title from a full paint, with the window's text now the new one.
    SetWindowTextA(window, row.after);
    frame.PaintFrame(id, nullptr, false);
    auto full = ImageArea(id, caption);
    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < full.size(); ++i)
      if (full[i] != alone[i] && differing++ == 0) first = i;
    // Reports the first differing pixel as x,y within the 400-pixel-wide caption area.
    EXPECT_EQ(differing, 0u) << row.name << ": first at " << first % 400 << "," << first / 400;
    DestroyWindow(window);
  }
}

TEST_F(FramePainting, CaptionButtonLooks) {
  HWND window = MakeWindow(400, 120);
  int id = SkinAndPaint(window);
  ASSERT_EQ(Record(id).CaptionButtons.Count(), 3u);

  // Separators: the strip's left end darker than the column between two buttons.
  auto darkness = [&](int x, int y) { return Brightness(SnapshotColour(id, x, y)) - Brightness(ImageColour(id, x, y)); };
  // Each separator column sits two pixels left of its button's Rect.X.
  const int sep1 = static_cast<int>(Record(id).CaptionButtons[1].Rect.X) - 2;
  const int sep2 = static_cast<int>(Record(id).CaptionButtons[2].Rect.X) - 2;
  EXPECT_GT(darkness(sep1, 4), darkness(sep2, 4) + 20);
  EXPECT_GT(darkness(sep2, 4), 5);

  // A full glow, then none: the resting look comes back exactly, on screen too.
  for (int i = 1; i <= 3; ++i) {
    const RECT area = ButtonAreaOf(id, i);
    const auto rest = ImageArea(id, area);
    // The fourth argument is pressed (0 or 1); the fifth is the glow level, where 240 is a full
    // glow and 0 is none.
    frame.PaintCaptionButton(id, i, nullptr, 0, 240);
    testing_support::Pump(5);
    // The glow must actually change the image; otherwise the return to rest below would prove
    // nothing.
    EXPECT_NE(ImageArea(id, area), rest) << "button " << i << " glowing";
    EXPECT_EQ(ScreenDiffersFromImage(id, FaceOf(id, i)), "") << "button " << i << " glowing";
    frame.PaintCaptionButton(id, i, nullptr, 0, 0);
    testing_support::Pump(5);
    EXPECT_EQ(ImageArea(id, area), rest) << "button " << i << " back at rest";
    EXPECT_EQ(ScreenDiffersFromImage(id, FaceOf(id, i)), "") << "button " << i << " back at rest";
  }

  // Pressed: the close button red at the top fading to white; another one dark to light.
  const RECT close = FaceOf(id, 3), minimize = FaceOf(id, 1);
  // Resting colours are taken before the buttons are pressed.
  const COLORREF closeRest = ImageColour(id, close.left + 2, close.top + 1);
  const COLORREF minimizeRest = ImageColour(id, minimize.left + 2, minimize.top + 1);
  frame.PaintCaptionButton(id, 3, nullptr, 1);
  frame.PaintCaptionButton(id, 1, nullptr, 1);
  testing_support::Pump(5);
  COLORREF top = ImageColour(id, close.left + 2, close.top + 1), bottom = ImageColour(id, close.left + 2, close.bottom - 1);
  // The top of the pressed close button is strongly red, and its bottom is greener, fading toward
  // white.
  EXPECT_GT(GetRValue(top), GetGValue(top) + 100) << std::hex << top;
  EXPECT_GT(GetGValue(bottom), GetGValue(top) + 40) << std::hex << bottom;
  EXPECT_NE(top, closeRest);
  COLORREF pressedTop = ImageColour(id, minimize.left + 2, minimize.top + 1);
  // The pressed minimize button's top must be more than 30 darker than at rest.
  EXPECT_LT(Brightness(pressedTop), Brightness(minimizeRest) - 30) << std::hex << pressedTop;
  EXPECT_EQ(ScreenDiffersFromImage(id, close), "");
}

TEST_F(FramePainting, CaptionButtonGlyphsAndIndexes) {
  HWND window = MakeWindow(400, 120);
  int id = SkinAndPaint(window);
  auto& r = Record(id);
  const RECT all{0, 0, 400, 45};
  // The whole caption area is recorded before the out-of-range calls so any stray painting shows
  // up.
  const auto painted = ImageArea(id, all);
  // Indexes outside the buttons paint nothing.
  for (int index : {-1, 0, 4}) {
    frame.PaintCaptionButton(id, index, nullptr, 0, 240);
    frame.PaintCaptionButton(id, index, nullptr, 1);
  }
  EXPECT_EQ(ImageArea(id, all), painted);

  // The maximize button shows its restore glyph while the window is maximized.
  const RECT maximize = ButtonAreaOf(id, 2);
  const auto normal = ImageArea(id, maximize);
  r.Maximized = 1;
  // Called without the optional arguments, this paints the button at rest.
  frame.PaintCaptionButton(id, 2, nullptr);
  EXPECT_NE(ImageArea(id, maximize), normal);
  r.Maximized = 0;
  frame.PaintCaptionButton(id, 2, nullptr);
  EXPECT_EQ(ImageArea(id, maximize), normal);

  // A glyph that does not decode is left out; the rest of the button is painted as without one.
  const RECT minimize = ButtonAreaOf(id, 1);
  // Bytes that do not decode must give the same pixels as having no glyph at all.
  r.CaptionButtons[1].Picture = {'n', 'o', 'p', 'e'};
  frame.PaintCaptionButton(id, 1, nullptr);
  const auto undecodable = ImageArea(id, minimize);
  r.CaptionButtons[1].Picture.clear();
  frame.PaintCaptionButton(id, 1, nullptr);
  EXPECT_EQ(ImageArea(id, minimize), undecodable);
  // Even without a glyph, the face still differs from the bare caption through its gloss.
  EXPECT_GT(DiffersFromSnapshot(id, FaceOf(id, 1)), 20);  // the gloss
}

TEST_F(FramePainting, TheScreenCopiesLeaveVisibleChildrenAlone) {
  HWND window = MakeWindow(300, 200);
  frame.SkinWindow(window, 30);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  HWND child = AddChild(window, RECT{100, 100, 160, 150});
  // A WS_EX_TRANSPARENT child lets the parent's image show through it.
  HWND seeThrough = AddChild(window, RECT{200, 100, 260, 150}, WS_EX_TRANSPARENT);
  ASSERT_TRUE(child && seeThrough);
  testing_support::Pump(30);
  int id = skin::FindSkinWindow(window);
  auto paintChildren = [&] {
    RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RedrawWindow(seeThrough, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  };
  struct Row {
    const char* name;
    void (*show)(skin::SkinFrame&, int, HWND);
  } rows[] = {
      {"full paint", [](skin::SkinFrame& f, int i, HWND) { f.PaintFrame(i, nullptr, true); }},
      {"blit with a paint DC",
       [](skin::SkinFrame& f, int i, HWND w) {
         HDC dc = GetDC(w);
         f.BlitFrame(i, dc);
         ReleaseDC(w, dc);
       }},
      {"blit without one", [](skin::SkinFrame& f, int i, HWND) { f.BlitFrame(i, nullptr); }},
  };
  for (const auto& row : rows) {
    // The children are painted before each way of copying the image, so a copy that overwrote them
    // would show.
    paintChildren();
    row.show(frame, id, window);
    // The opaque child keeps its black brush after each copy. The transparent child shows the
    // frame image.
    EXPECT_EQ(testing_support::PixelOf(window, 130, 120), RGB(0, 0, 0)) << row.name;
    EXPECT_EQ(testing_support::PixelOf(window, 230, 120), ImageColour(id, 230, 120)) << row.name;
    EXPECT_EQ(ScreenDiffersFromImage(id, RECT{0, 60, 300, 90}), "") << row.name;
  }
}

TEST_F(FramePainting, AFullPaintShownOnScreenHasTheSkinnedControlsRepaint) {
  HWND window = MakeWindow(300, 200);
  HWND button = CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 60, 80, 24, window,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  // Creating the button before skinning lets the skin take it as one of its buttons.
  int id = SkinAndPaint(window);
  ASSERT_EQ(Record(id).Buttons.Count(), 1u);
  // Saved here and restored after the loop, so later tests see the global unchanged.
  const int pending = skin::StartupSizePending;
  struct Row {
    const char* name;
    int startupSizePending;
    bool copy;
    bool repaints;
  } rows[] = {
      {"shown", 0, true, true},
      {"image only", 0, false, false},
      {"while the first size is pending", 1, true, false},
  };
  for (const auto& row : rows) {
    testing_support::Pump(20);
    // Clears the button's update region, so GetUpdateRect reflects only what this paint
    // invalidated.
    ValidateRect(button, nullptr);
    skin::StartupSizePending = row.startupSizePending;
    frame.PaintFrame(id, nullptr, row.copy);
    RECT update{};
    // A full paint copied to the screen invalidates the skinned button, unless the first size is
    // still pending.
    EXPECT_EQ(GetUpdateRect(button, &update, FALSE) != FALSE, row.repaints) << row.name;
  }
  skin::StartupSizePending = pending;
}

TEST_F(FramePainting, SnapshotsPutTheirAreasBack) {
  HWND window = MakeWindow(400, 200);
  int id = SkinAndPaint(window, {.menuBarHeight = 20});
  auto& r = Record(id);
  ASSERT_GT(r.MenuBarRect.Height, 0);
  // The menu snapshot starts at the menu bar's origin, which is why its pixels are read at an
  // offset.
  const int mx = r.MenuBarRect.X, my = r.MenuBarRect.Y;
  // Each snapshot puts back its own pixels, read at the area's place in it.
  struct Row {
    const char* name;
    RECT area;
    bool menu;
    HDC snapshot;
    int ox, oy;
  } rows[] = {
      {"caption", RECT{50, 5, 90, 15}, false, r.CaptionSnapshotDc, 0, 0},
      {"menu bar", RECT{mx + 5, my + 2, mx + 35, my + 12}, true, r.MenuSnapshotDc, mx, my},
  };
  for (const auto& row : rows) {
    const RECT& a = row.area;
    // Blackens the area in the image, so only the restore can bring its pixels back.
    PatBlt(r.FrameDc, a.left, a.top, a.right - a.left, a.bottom - a.top, BLACKNESS);
    if (row.menu)
      frame.RestoreMenuBarArea(id, a.left, a.top, a.right, a.bottom);
    else
      frame.RestoreCaptionArea(id, a.left, a.top, a.right, a.bottom);
    int wrong = 0;
    for (int y = a.top; y < a.bottom; ++y)
      for (int x = a.left; x < a.right; ++x) {
        std::uint32_t want = testing_support::DcPixel(row.snapshot, x - row.ox, y - row.oy);
        // A snapshot pixel that is opaque black or all zero also counts as wrong, so an empty or
        // black snapshot cannot pass.
        if (Image(id, x, y) != want || want == 0xFF000000 || want == 0) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << row.name;
  }

  // Without a menu bar the menu snapshot holds an empty image.
  HWND plain = MakeWindow(300, 150, "", 500, 40);
  int plainId = SkinAndPaint(plain);
  EXPECT_NE(Record(plainId).MenuSnapshotDc, nullptr);
  // Without a menu bar, the menu snapshot's DC exists but has no bitmap.
  EXPECT_EQ(Record(plainId).MenuSnapshotBitmap, nullptr);
}

TEST_F(FramePainting, AFullPaintOfAnInactiveWindowLeavesTheOtherActive) {
  HWND skinned = MakeWindow(300, 200);
  int id = SkinAndPaint(skinned);
  HWND other = MakeWindow(200, 150, "other", 500, 40);
  ShowWindow(other, SW_SHOW);
  // The other window is made active before the skinned window's full paint, so the test can show
  // the paint does not take activation.
  SetForegroundWindow(other);
  SetActiveWindow(other);
  testing_support::Pump(30);
  ASSERT_EQ(GetActiveWindow(), other);
  frame.PaintFrame(id, nullptr, true);
  testing_support::Pump(20);
  EXPECT_EQ(GetActiveWindow(), other) << "same size";
  // A resize gives a new region, which is the other path through the full paint.
  SetWindowPos(skinned, nullptr, 0, 0, 320, 220, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  testing_support::Pump(20);
  frame.PaintFrame(id, nullptr, true);
  testing_support::Pump(20);
  EXPECT_EQ(GetActiveWindow(), other) << "after a resize";
}

TEST_F(FramePainting, TheRoundedRegionIsSetAgainOnlyWhenTheSizeChanges) {
  HWND window = MakeWindow(300, 200);
  int id = SkinAndPaint(window);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  // A window without a region counts as containing no point.
  auto inside = [&](int x, int y) { return GetWindowRgn(window, region) != ERROR && PtInRegion(region, x, y); };
  // The magenta corners of the image lie outside the window's region.
  for (POINT p : {POINT{0, 0}, POINT{299, 0}, POINT{0, 199}, POINT{299, 199}}) {
    EXPECT_EQ(Image(id, p.x, p.y), kOpaqueMagenta);
    EXPECT_FALSE(inside(p.x, p.y)) << p.x << "," << p.y;
  }
  EXPECT_TRUE(inside(150, 100));
  EXPECT_TRUE(inside(0, 100));
  EXPECT_TRUE(inside(299, 100));

  // A region put on by hand stays through a full paint at the same size...
  SetWindowRgn(window, CreateRectRgn(0, 0, 100, 100), FALSE);
  frame.PaintFrame(id, nullptr, true);
  RECT box{};
  ASSERT_NE(GetWindowRgn(window, region), ERROR);
  GetRgnBox(region, &box);
  // The hand-made 100×100 region survives the full paint at the same size.
  EXPECT_EQ(box.right, 100);
  EXPECT_EQ(box.bottom, 100);
  // ... and a new size gets the rounded region of that size.
  SetWindowPos(window, nullptr, 0, 0, 320, 220, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  frame.PaintFrame(id, nullptr, true);
  // After growing to 320×220, points near the new edges are inside the region, and the new corners
  // stay outside.
  EXPECT_TRUE(inside(310, 210));
  EXPECT_TRUE(inside(319, 110));
  EXPECT_FALSE(inside(0, 0));
  EXPECT_FALSE(inside(319, 219));
  DeleteObject(region);
}

// The rounded outline of the image cuts the corners deeper than a round-rectangle region:
// the window's region leaves out what the outline left in the key colour, at every corner,
// whatever paints the image's background and at any size.
TEST_F(FramePainting, NoPixelInsideTheRegionShowsTheKeyColour) {
  const qm::ByteBuffer opaque = HalvesPng(320, 200, RGB(220, 30, 30), RGB(30, 30, 220));
  struct Row {
    const char* name;
    SIZE size;
    SkinOptions options;
    int mode;  // -1: no picture
  } rows[] = {
      {"plain fill", {300, 200}, {.draggable = 0}, -1},
      {"border, title and gloss", {755, 450}, {.gloss = 1}, -1},
      {"an opaque stretched picture (copied into the image's bits)", {755, 450}, {}, skin::BackgroundStretched},
      {"a repeated picture", {401, 233}, {.draggable = 0}, skin::BackgroundRepeated},
      {"a small odd size", {37, 25}, {.showTitle = 0}, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Rows with a mode use the opaque picture as the skin's picture; rows without one get no
    // picture and the repeated mode.
    skin::SkinBackgroundPicture = row.mode >= 0 ? opaque : qm::ByteBuffer{};
    skin::SkinBackgroundMode = row.mode >= 0 ? row.mode : skin::BackgroundRepeated;
    HWND window = MakeWindow(row.size.cx, row.size.cy);
    const int id = SkinAndPaint(window, row.options);
    // Minimum track size is cleared so the resize below takes exactly 3 more columns and 2 more
    // rows, even for the 37×25 row.
    Record(id).MinTrackWidth = Record(id).MinTrackHeight = 0;
    testing_support::Pump(20);
    EXPECT_EQ(testing_support::KeyColourInRegionCorners(window), "");
    // A new size gets a new region, cut as well.
    SetWindowPos(window, nullptr, 0, 0, row.size.cx + 3, row.size.cy + 2, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    frame.PaintFrame(id, nullptr, true);
    testing_support::Pump(20);
    EXPECT_EQ(testing_support::KeyColourInRegionCorners(window), "") << "resized";
    // The cut takes no more than the key colour: the sides and the pixels next to the corners stay.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window, region), ERROR);
    const int w = row.size.cx + 3, h = row.size.cy + 2;
    // Points half way along each side, and points two pixels in from each corner, must stay inside
    // the cut region.
    for (POINT p : {POINT{0, h / 2}, POINT{w - 1, h / 2}, POINT{w / 2, 0}, POINT{w / 2, h - 1}, POINT{2, 2},
                    POINT{w - 3, 2}, POINT{2, h - 3}, POINT{w - 3, h - 3}})
      EXPECT_TRUE(PtInRegion(region, p.x, p.y)) << p.x << "," << p.y;
    DeleteObject(region);
    DestroyWindow(window);
  }
}

TEST_F(FramePainting, RepeatedPaintsHoldNoMoreGdiObjects) {
  HWND window = MakeWindow(400, 200);
  int id = SkinAndPaint(window, {.menuBarHeight = 20});
  const auto before = testing_support::GdiObjectCount();
  ASSERT_TRUE(before.has_value()) << "this system tells no GDI object count";
  // The count of registered memory DCs must be the same after all the paints.
  const std::size_t registered = skin::MemoryDcRegistry.Count();
  // The object first selected out of the frame DC must still be the one recorded after every
  // repaint.
  const HGDIOBJ original = skin::GetSkinPropHandle<HGDIOBJ>(window, skin::PropFrameOldObject);
  auto current = [&] {
    auto& r = Record(id);
    // The frame bitmap and both snapshot DCs and bitmaps, the objects a full paint can replace.
    return std::vector<HGDIOBJ>{skin::GetSkinPropHandle<HGDIOBJ>(window, skin::PropFrameBitmap), r.CaptionSnapshotDc,
                                r.CaptionSnapshotBitmap, r.MenuSnapshotDc, r.MenuSnapshotBitmap};
  };
  struct Way {
    const char* name;
    std::function<void(int)> paint;
  } ways[] = {
      {"full paints called directly", [&](int) { frame.PaintFrame(id, nullptr, true); }},
      {"paint messages, every other one a full paint",
       [&](int i) {
         // Every even-numbered message paint is flagged as full; the odd ones repaint from the
         // kept image.
         if (i % 2 == 0) Record(id).NeedsFullPaint = 1;
         RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
       }},
  };
  for (const auto& way : ways) {
    // What each full paint replaces must be gone once the next one has run.
    std::vector<HGDIOBJ> replaced;
    for (int i = 0; i < 40; ++i) {
      auto was = current();
      // A new size each time: at the same size a full paint paints over the images it has.
      SetWindowPos(window, nullptr, 0, 0, 400 + i % 2, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      way.paint(i);
      // Every fourth round keeps the objects the paint replaced, giving ten sets to check at the
      // end.
      if (i % 4 == 0) replaced.insert(replaced.end(), was.begin(), was.end());
    }
    const auto now = current();
    // Index 0 is the frame bitmap: if it still matches the first one replaced, no full paint ever
    // ran.
    EXPECT_NE(now[0], replaced[0]) << way.name << ": no full paint ran";
    for (HGDIOBJ object : replaced)
      if (std::find(now.begin(), now.end(), object) == now.end()) {
        EXPECT_EQ(GetObjectType(object), 0u) << way.name << " " << object;
      }
    EXPECT_EQ(skin::GetSkinPropHandle<HGDIOBJ>(window, skin::PropFrameOldObject), original) << way.name;
    EXPECT_EQ(skin::MemoryDcRegistry.Count(), registered) << way.name;
    // Allows five objects of slack over the count taken before the paints.
    EXPECT_LE(testing_support::GdiObjectCount().value_or(0), *before + 5) << way.name;
  }
}

TEST_F(FramePainting, GlowTextDrawsTheGlowAtAlpha150UnderTheInk) {
  graphics::Bitmap canvas;
  canvas.Create(200, 40);
  {
    graphics::Graphics g;
    g.FromImage(canvas);
    graphics::SolidBrush grey;
    grey.Create(qm::ArgbOf(RGB(128, 128, 128)));
    g.FillRectangle(grey, 0, 0, 200, 40);
    skin::GlowTextOptions options;
    options.Size = 16;
    options.Offset = 2;
    skin::DrawGlowText(g, "Quillmar", graphics::RectF{10, 5, 180, 30}, 0x000000, 0xFFFFFF, options);
  }
  // The colour of one copy of the white glow at alpha 150 over the grey canvas. Glow pixels must
  // come within 6 of its brightness.
  const COLORREF oneCopy = BlendOver(RGB(255, 255, 255), 150, RGB(128, 128, 128));
  int ink = 0, glow = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) {
      COLORREF c = ColourOf(canvas.GetPixel(x, y));
      if (Brightness(c) < 100) ++ink;
      if (Brightness(c) >= Brightness(oneCopy) - 6) ++glow;
    }
  EXPECT_GT(ink, 20);
  EXPECT_GT(glow, 20);
}

}  // namespace

// A new skin colour and a new title font reach the frame image at once, without a paint message.
TEST_F(FramePainting, ANewSkinAndANewTitleFontRepaintTheImage) {
  HWND window = MakeWindow(400, 120, "Quillmar Title");
  int id = SkinAndPaint(window);
  ASSERT_TRUE(NearColour(ImageColour(id, 200, 80), kFill, 2));
  // The third argument is the new skin colour; the image must show it without any message being
  // pumped.
  frame.SetSkin(std::nullopt, std::nullopt, RGB(30, 160, 60));
  EXPECT_TRUE(NearColour(ImageColour(id, 200, 80), RGB(30, 160, 60), 2));

  auto before = ImageArea(id, RECT{0, 0, 400, 45});
  // SetTitleFont reports success and repaints the caption straight away.
  ASSERT_TRUE(frame.SetTitleFont(window, std::nullopt, 20, 0x0000FF, 0xFFFFFF, 1));
  auto after = ImageArea(id, RECT{0, 0, 400, 45});
  EXPECT_NE(before, after);
  // The title-only repaint equals a full paint with the new font.
  frame.PaintFrame(id, nullptr, false);
  // The title-only repaint already left what a full paint with the same font produces.
  EXPECT_EQ(after, ImageArea(id, RECT{0, 0, 400, 45}));
}
