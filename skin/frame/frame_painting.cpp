#include "skin/frame/frame_painting.h"
#include "skin/frame/picture_stretch.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/brush.h"
#include "graphics/font.h"
#include "graphics/gdiplus_values.h"
#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/image.h"
#include "graphics/linear_gradient_brush.h"
#include "graphics/pen.h"
#include "graphics/region.h"
#include "graphics/solid_brush.h"
#include "graphics/string_format.h"
#include "skin/frame/frame_window_proc.h"
#include "skin/frame/skin_frame.h"
#include "skin/skin_drawing.h"
#include "skin/skin_font.h"
#include "skin/skin_geometry.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "skin/window_props.h"

namespace skin {
namespace {

constexpr COLORREF kMagenta = 0xFF00FF;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr int kGlowAlpha = 150;
constexpr int kTitleHeight = 32;
constexpr int kIconSize = 17;
constexpr int kIconRise = 3;      // the icon stands this much above the title text
constexpr int kTitleIndent = 20;  // the text starts this far right of the icon's left
constexpr int kBorderBand = 12;   // deeper than the border's rounded corners reach

float F(int v) { return static_cast<float>(v); }

SIZE ClientSize(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

SIZE BitmapSize(HGDIOBJ bitmap) {
  BITMAP bm{};
  if (!bitmap || GetObjectA(bitmap, sizeof bm, &bm) != sizeof bm) return SIZE{0, 0};
  return SIZE{bm.bmWidth, bm.bmHeight};
}

// A zero-filled 32-bit bitmap, the stuff every image of the frame is made of (bottom-up, as
// GDI+ hands its bitmaps to GDI); 0 for an empty size.
HBITMAP MakeImage(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

// Replaces a snapshot with a copy of a rectangle of the frame image; an empty rectangle leaves
// an empty snapshot.
void RenewSnapshot(HDC frame, HDC& dc, HBITMAP& bitmap, HGDIOBJ& old, int x, int y, int width, int height) {
  // One of the same size is painted over: a new one would be fresh memory.
  const SIZE kept = BitmapSize(bitmap);
  if (dc && bitmap && kept.cx == width && kept.cy == height && GetCurrentObject(dc, OBJ_BITMAP) == bitmap) {
    BitBlt(dc, 0, 0, width, height, frame, x, y, SRCCOPY);
    return;
  }
  if (dc) {
    if (old) SelectObject(dc, old);
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(dc);
  }
  dc = CreateCompatibleDC(nullptr);
  bitmap = MakeImage(width, height);
  old = bitmap ? SelectObject(dc, bitmap) : nullptr;
  if (bitmap) BitBlt(dc, 0, 0, width, height, frame, x, y, SRCCOPY);
}

// The picture a window's background shows: its own, else the skin's, with the mode and fill
// colour that go with it.
struct BackgroundSource {
  const qm::ByteBuffer* Picture = nullptr;  // null: no picture
  int Mode = 0;
  qm::Colour Fill = 0;
};

BackgroundSource BackgroundOf(const SkinWindowRecord& r) {
  if (!r.BackgroundPicture.empty()) return {&r.BackgroundPicture, r.BackgroundMode, r.AverageColour};
  return {SkinBackgroundPicture.empty() ? nullptr : &SkinBackgroundPicture, SkinBackgroundMode, SkinBaseColour};
}

// The laid-out picture of the stretched and repeated modes at the client size, kept between
// full paints: decoding and stretching a large picture costs most of a paint, and the result
// depends only on the picture, its mode and the client size. Plain pixels, so nothing here
// outlives GDI+. One layer per window; a window's layer goes with its next one.
struct PictureLayer {
  HWND Window = nullptr;
  qm::ByteBuffer Picture;
  int Mode = -1, ClientWidth = 0, ClientHeight = 0;
  int Width = 0, Height = 0;
  std::vector<std::uint32_t> Pixels;  // 32-bit ARGB, top-down rows
  bool Opaque = false;                // every pixel at alpha 255
  // The stretched mode's picture as decoded, kept for the next size: decoding it costs as much
  // as stretching it.
  int DecodedWidth = 0, DecodedHeight = 0;
  std::vector<std::uint32_t> Decoded;  // 32-bit ARGB, top-down rows
};
std::vector<PictureLayer> PictureLayers;

constexpr int kPixelFormat32bppArgb = 0x0026200A;
constexpr int kCompositingModeSourceCopy = 1;

bool CachesLayer(int mode) { return mode == BackgroundStretched || mode == BackgroundRepeated; }

// The picture's pixels as GDI+ draws it at its own size (fully transparent pixels left out as
// zero), top-down; false when GDI+ could not.
bool CopyPixels(graphics::Bitmap& source, std::vector<std::uint32_t>& pixels) {
  const int w = source.GetWidth(), h = source.GetHeight();
  if (w <= 0 || h <= 0) return false;
  pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  graphics::Bitmap target;
  graphics::Graphics g;
  if (!target.FromScan0(w, h, w * 4, kPixelFormat32bppArgb, pixels.data()) || !g.FromImage(target)) return false;
  g.SetCompositingMode(kCompositingModeSourceCopy);
  g.DrawImageRect(source, 0, 0, F(w), F(h));
  return true;
}

// The stretched mode's picture decoded into the layer, kept for the sizes to come.
bool Decode(int skinId, PictureLayer& layer) {
  graphics::Bitmap source;
  DrawBackgroundPicture(skinId, source);
  if (source.Empty() || !CopyPixels(source, layer.Decoded)) {
    layer.Decoded.clear();
    return false;
  }
  layer.DecodedWidth = source.GetWidth();
  layer.DecodedHeight = source.GetHeight();
  return true;
}

// The window's layer for that picture, mode and client size, made when it is missing; null
// when the picture gives nothing to draw.
const PictureLayer* LayerFor(int skinId, HWND window, const qm::ByteBuffer& picture, int mode, int w, int h) {
  std::erase_if(PictureLayers, [](const PictureLayer& l) { return !IsWindow(l.Window) || !FindSkinWindow(l.Window); });
  auto found = std::find_if(PictureLayers.begin(), PictureLayers.end(),
                            [window](const PictureLayer& l) { return l.Window == window; });
  if (found != PictureLayers.end() && found->Mode == mode && found->ClientWidth == w && found->ClientHeight == h &&
      found->Picture == picture)
    return found->Width > 0 ? &*found : nullptr;
  if (found == PictureLayers.end()) found = PictureLayers.insert(PictureLayers.end(), PictureLayer{});
  PictureLayer& layer = *found;
  // Only the size changed: the picture as decoded serves again.
  const bool decodedServes = mode == BackgroundStretched && layer.Mode == mode && layer.Picture == picture &&
                             !layer.Decoded.empty();
  PictureLayer fresh;
  fresh.Pixels = std::move(layer.Pixels);  // its memory serves the new size
  if (decodedServes) {
    fresh.Decoded = std::move(layer.Decoded);
    fresh.DecodedWidth = layer.DecodedWidth;
    fresh.DecodedHeight = layer.DecodedHeight;
  }
  layer = std::move(fresh);
  layer.Window = window;
  layer.Picture = picture;
  layer.Mode = mode;
  layer.ClientWidth = w;
  layer.ClientHeight = h;
  if (mode == BackgroundStretched) {
    if (!decodedServes && !Decode(skinId, layer)) return nullptr;
    if (w <= 0 || h <= 0) return nullptr;
    const bool stretched = StretchPicture(layer.Decoded.data(), layer.DecodedWidth, layer.DecodedHeight, w, h, layer.Pixels);
    if (!stretched) return nullptr;
    layer.Width = w;
    layer.Height = h;
  } else {
    // Repeated: the strip as made.
    graphics::Bitmap source;
    DrawBackgroundPicture(skinId, source);
    if (source.Empty()) return nullptr;
    if (!CopyPixels(source, layer.Pixels)) return nullptr;
    layer.Width = source.GetWidth();
    layer.Height = source.GetHeight();
  }
  layer.Opaque = std::all_of(layer.Pixels.begin(), layer.Pixels.end(), [](std::uint32_t p) { return p >> 24 == 0xFF; });
  return &layer;
}

BOOL CALLBACK TellFrameImageRenewed(HWND child, LPARAM) {
  SendMessageA(child, kFrameImageRenewed, 0, 0);
  return TRUE;
}

void DrawLayer(graphics::Graphics& g, const PictureLayer& layer) {
  graphics::Bitmap view;
  auto* pixels = const_cast<std::uint32_t*>(layer.Pixels.data());  // read only: the view is only drawn
  if (view.FromScan0(layer.Width, layer.Height, layer.Width * 4, kPixelFormat32bppArgb, pixels))
    g.DrawImageRect(view, 0, 0, F(layer.Width), F(layer.Height));
}

// The bits of the 32-bit image selected into `dc` (bottom-up rows), or null.
std::uint32_t* ImageBits(HDC dc, int w, int h) {
  DIBSECTION section{};
  HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  if (!bitmap || GetObjectA(bitmap, sizeof section, &section) != sizeof section) return nullptr;
  const BITMAPINFOHEADER& header = section.dsBmih;
  if (header.biBitCount != 32 || header.biWidth != w || header.biHeight != h || !section.dsBm.bmBits) return nullptr;
  return static_cast<std::uint32_t*>(section.dsBm.bmBits);
}

// An opaque layer over the whole image, copied straight into its bits inside the graphics'
// clip (the pixels GDI+ would draw it on): drawing it through GDI+ gives the same pixels at
// many times the cost. False, with nothing drawn, when it cannot be done that way.
bool CopyOpaqueLayer(graphics::Graphics& g, std::uint32_t* bits, const PictureLayer& layer) {
  graphics::Region clip;
  if (!clip.Create() || !g.GetClip(clip)) return false;
  HRGN region = clip.GetHRGN(g);
  if (!region) return false;
  const DWORD size = GetRegionData(region, 0, nullptr);
  std::vector<std::uint8_t> buffer(size);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  const bool read = size > 0 && GetRegionData(region, size, data) == size;
  DeleteObject(region);
  if (!read) return false;
  const int w = layer.Width, h = layer.Height;
  const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
  for (DWORD i = 0; i < data->rdh.nCount; ++i) {
    const int left = std::max<int>(rects[i].left, 0), right = std::min<int>(rects[i].right, w);
    const int top = std::max<int>(rects[i].top, 0), bottom = std::min<int>(rects[i].bottom, h);
    for (int y = top; y < bottom && left < right; ++y)
      std::copy(layer.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * w + left,
                layer.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * w + right,
                bits + static_cast<std::ptrdiff_t>(h - 1 - y) * w + left);
  }
  return true;
}

// Layers of a full paint kept between paints, each with the inputs it was painted from: the
// base (background, gloss and border) and the caption band over it (title and caption buttons
// at rest). A full paint whose inputs did not change copies them instead of painting them
// again. GDI bitmaps only, so nothing here outlives GDI+.
struct BaseInputs {
  int Width = 0, Height = 0;
  qm::ByteBuffer Picture;
  int Mode = 0;
  qm::Colour Fill = 0;
  int CaptionGloss = 0, CaptionHeight = 0, Draggable = 0;
  bool operator==(const BaseInputs&) const = default;
};

struct ButtonInputs {
  int Kind = 0, Width = 0, Height = 0;
  float X = 0, Y = 0, HitWidth = 0, HitHeight = 0;
  qm::ByteBuffer Glyph;
  bool operator==(const ButtonInputs&) const = default;
};

struct CaptionInputs {
  int Depth = 0, ShowTitle = 0, Inset = 0, StripWidth = 0, StripY = 0, StripHeight = 0;
  qm::Text Title, Face;
  int Size = 0, Glow = 0;
  qm::Colour Colour = 0, GlowColour = 0;
  HICON Icon = nullptr;
  std::vector<ButtonInputs> Buttons;
  bool operator==(const CaptionInputs&) const = default;
};

struct KeptLayers {
  HWND Window = nullptr;
  // Rows as the image's bits hold them (bottom-up); empty when not kept. The memory is kept
  // from size to size: fresh memory costs more than the paint on some machines.
  std::vector<std::uint32_t> Base;  // W x H
  BaseInputs BaseFrom;
  std::vector<std::uint32_t> Caption;  // the top `depth` rows, painted over the kept base
  CaptionInputs CaptionFrom;
};
std::vector<KeptLayers> Kept;

KeptLayers& KeptFor(HWND window) {
  for (auto& kept : Kept)
    if (kept.Window == window) return kept;
  Kept.push_back(KeptLayers{});
  Kept.back().Window = window;
  return Kept.back();
}

// The top `rows` rows of the w x h image selected into `dc`, copied into `into`; left empty when
// its bits cannot be read.
void KeepRows(HDC dc, int w, int h, int rows, std::vector<std::uint32_t>& into) {
  GdiFlush();
  const std::uint32_t* bits = ImageBits(dc, w, h);
  if (!bits || rows <= 0 || rows > h) {
    into.clear();
    return;
  }
  const auto width = static_cast<std::size_t>(w);
  SizeWithRoom(into, width * static_cast<std::size_t>(rows));
  // Bottom-up: the top rows are the last ones.
  std::copy(bits + width * static_cast<std::size_t>(h - rows), bits + width * static_cast<std::size_t>(h),
            into.begin());
}

// Puts rows kept by KeepRows back into the image; false when they do not fit it.
bool PutRows(HDC dc, int w, int h, int rows, const std::vector<std::uint32_t>& from) {
  GdiFlush();
  std::uint32_t* bits = ImageBits(dc, w, h);
  const auto width = static_cast<std::size_t>(w);
  if (!bits || rows <= 0 || rows > h || from.empty() || from.size() != width * static_cast<std::size_t>(rows))
    return false;
  std::copy(from.begin(), from.end(), bits + width * static_cast<std::size_t>(h - rows));
  return true;
}

void FillVertical(graphics::Graphics& g, const graphics::RectF& rect, graphics::Argb top, graphics::Argb bottom) {
  graphics::LinearGradientBrush brush;
  brush.Create(graphics::PointF{rect.X, rect.Y}, graphics::PointF{rect.X, rect.Y + rect.Height}, top, bottom);
  g.FillRectangle(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

// Where the title goes: the icon at the band's top-left, the text in `Text`. The band is what
// a title repaint wipes and copies: icon and text rectangle together, the 20 pixels by which
// the text rectangle outruns the title width included.
struct TitleLayout {
  graphics::RectF Text;
  int IconX = 0, IconY = 0;
  RECT Band{};
};

TitleLayout TitleLayoutOf(const SkinWindowRecord& r, int clientWidth, int inset) {
  const int x = inset + 6, y = inset + 5;
  const int w = clientWidth - r.CaptionStripWidth - 10 - 2 * inset;
  TitleLayout t;
  t.Text = MakeRect(F(x + kTitleIndent), F(y), F(w), F(kTitleHeight));
  t.IconX = x;
  t.IconY = y - kIconRise;
  // The glow copies stand one pixel (the title's glow offset) around the text rectangle.
  t.Band = RECT{x, y - kIconRise, std::max(x + kIconSize, x + kTitleIndent + w + 1), y + kTitleHeight + 1};
  return t;
}

BaseInputs BaseInputsOf(const SkinWindowRecord& r, int w, int h) {
  const BackgroundSource source = BackgroundOf(r);
  BaseInputs in;
  in.Width = w;
  in.Height = h;
  if (source.Picture) in.Picture = *source.Picture;
  in.Mode = source.Picture ? source.Mode : 0;
  in.Fill = source.Fill;
  in.CaptionGloss = r.CaptionGloss;
  in.CaptionHeight = r.CaptionHeight;
  in.Draggable = r.Draggable;
  return in;
}

CaptionInputs CaptionInputsOf(const SkinWindowRecord& r, int inset, int depth, const qm::Text& title) {
  CaptionInputs in;
  in.Depth = depth;
  in.ShowTitle = r.ShowTitle;
  in.Inset = inset;
  in.StripWidth = r.CaptionStripWidth;
  in.StripY = r.CaptionStripY;
  in.StripHeight = r.CaptionStripHeight;
  if (r.ShowTitle) {
    in.Title = title;
    in.Face = r.TitleFontFace;
    in.Size = r.TitleFontSize;
    in.Glow = r.TitleGlow;
    in.Colour = r.TitleColour;
    in.GlowColour = r.TitleGlowColour;
    in.Icon = SkinWindowIcon;
  }
  for (const auto& b : r.CaptionButtons) {
    const bool restore = b.Kind == CaptionMaximize && r.Maximized;
    in.Buttons.push_back({b.Kind, b.Width, b.Height, b.Rect.X, b.Rect.Y, b.Rect.Width, b.Rect.Height,
                          restore ? b.RestorePicture : b.Picture});
  }
  return in;
}

// How deep the caption band of a full paint reaches: the caption, the title band (which may
// reach below a low caption) and the buttons; never below the image.
int CaptionDepth(const SkinWindowRecord& r, int w, int h, int inset) {
  int depth = std::max(r.CaptionHeight, static_cast<int>(TitleLayoutOf(r, w, inset).Band.bottom));
  depth = std::max(depth, r.CaptionStripY + r.CaptionStripHeight);
  for (const auto& b : r.CaptionButtons) depth = std::max(depth, static_cast<int>(b.Rect.Y) + b.Height + 2);
  return std::min(depth, h);
}

// The title band less the caption buttons' areas: a full paint draws the buttons over the
// title, so a title repaint must leave what lies under them alone.
HRGN TitleRegion(const SkinWindowRecord& r, const RECT& band) {
  HRGN region = CreateRectRgnIndirect(&band);
  for (const auto& button : r.CaptionButtons) {
    // The area a button's repaint restores (both separator columns included).
    const int gx = static_cast<int>(button.Rect.X - 1), gy = static_cast<int>(button.Rect.Y);
    HRGN area = CreateRectRgn(gx - 1, gy, gx + button.Width + 1, gy + button.Height + 1);
    CombineRgn(region, region, area, RGN_DIFF);
    DeleteObject(area);
  }
  return region;
}

void DrawTitle(const SkinWindowRecord& r, graphics::Graphics& g, const TitleLayout& t, const qm::Text& text) {
  if (SkinWindowIcon) {
    g.Flush(1);  // GDI draws the icon next, into the same image
    DrawIconEx(r.FrameDc, t.IconX, t.IconY, SkinWindowIcon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
  }
  if (t.Text.Width <= 0) return;
  GlowTextOptions options;
  options.Face = r.TitleFontFace.empty() ? qm::Text("宋体") : r.TitleFontFace;
  options.Style = r.TitleGlow ? 1 : 0;
  options.Size = F(r.TitleFontSize);
  DrawGlowText(g, text, t.Text, r.TitleColour, r.TitleGlowColour, options);
}

// A text cut at its layout rectangle's edges, lines that only start inside it included.
void DrawClipped(graphics::Graphics& g, const qm::Text& text, const graphics::Font& font, const graphics::Brush& brush,
                 const graphics::RectF& layout, const graphics::StringFormat& format) {
  unsigned state = g.Save();
  g.SetClipRect(layout.X, layout.Y, layout.Width, layout.Height, graphics::CombineModeIntersect);
  g.DrawString(text, font, brush, layout, &format);
  g.Restore(state);
}

}  // namespace

void ForgetFrameLayers(HWND window) {
  for (auto& layer : PictureLayers)
    if (layer.Window == window) {
      layer.Decoded.clear();
      layer.DecodedWidth = layer.DecodedHeight = 0;
    }
  std::erase_if(Kept, [window](const KeptLayers& kept) { return kept.Window == window; });
}

void CutKeyColouredCorners(HRGN region, HDC image, int w, int h) {
  GdiFlush();
  const std::uint32_t* bits = ImageBits(image, w, h);
  if (!bits) return;
  // Past the largest corner arc's box (the bottom-right one, 5 pixels).
  constexpr int kReach = 6;
  const int across = std::min(kReach, w), down = std::min(kReach, h);
  HRGN pixel = CreateRectRgn(0, 0, 0, 0);
  for (int cornerY : {0, h - down})
    for (int cornerX : {0, w - across})
      for (int y = cornerY; y < cornerY + down; ++y)
        for (int x = cornerX; x < cornerX + across; ++x) {
          // Bottom-up rows.
          const std::uint32_t colour = bits[static_cast<std::ptrdiff_t>(h - 1 - y) * w + x] & 0xFFFFFFu;
          if (colour != kMagenta) continue;
          SetRectRgn(pixel, x, y, x + 1, y + 1);
          CombineRgn(region, region, pixel, RGN_DIFF);
        }
  DeleteObject(pixel);
}

bool KeepsFrameLayers(HWND window) {
  return std::any_of(Kept.begin(), Kept.end(), [window](const KeptLayers& kept) { return kept.Window == window; });
}

bool FrameImageFits(const SkinWindowRecord& r) {
  if (!r.FrameDc) return false;
  const SIZE image = BitmapSize(GetSkinPropHandle<HGDIOBJ>(r.Window, PropFrameBitmap));
  const SIZE client = ClientSize(r.Window);
  return image.cx > 0 && image.cx == client.cx && image.cy == client.cy;
}

bool OpenFrameGraphics(const SkinWindowRecord& record, graphics::Graphics& g) {
  if (!record.FrameDc) return false;
  SIZE size = BitmapSize(GetCurrentObject(record.FrameDc, OBJ_BITMAP));
  if (!g.FromHDC(record.FrameDc)) return false;
  graphics::GraphicsPath outline;
  outline.Create();
  AddRoundRectPath(outline, 0, 0, F(size.cx), F(size.cy), 4);
  g.SetClipPath(outline, graphics::CombineModeReplace);
  return true;
}

void ShowFrameArea(const SkinWindowRecord& record, int x, int y, int width, int height) {
  if (!record.FrameDc || width <= 0 || height <= 0) return;
  HDC dc = GetClippedDc(record.Window);
  BitBlt(dc, x, y, width, height, record.FrameDc, x, y, SRCCOPY);
  ReleaseDC(record.Window, dc);
}

void SkinFrame::PaintFrame(int skinId, HDC, bool copyToWindow) {
  SkinWindowRecord* r = SkinRecord(skinId);
  if (!r || !r->Window) return;
  HWND window = r->Window;
  const SIZE size = ClientSize(window);
  const int w = size.cx, h = size.cy;
  // A window with no client area (minimized) keeps its image until it has one again. The image
  // of the last full paint serves again at the same size: a new one is fresh memory, which on
  // some machines costs more than the paint itself.
  HGDIOBJ previous = r->FrameDc ? GetSkinPropHandle<HGDIOBJ>(window, PropFrameBitmap) : nullptr;
  const SIZE previousSize = BitmapSize(previous);
  const bool reuse = previous && GetCurrentObject(r->FrameDc, OBJ_BITMAP) == previous && previousSize.cx == w &&
                     previousSize.cy == h;
  HBITMAP image = reuse ? static_cast<HBITMAP>(previous) : MakeImage(w, h);
  if (!image) return;

  // The region is set again only when the size changed (or someone took it away): setting it
  // costs a window-position change, and the system may then activate an inactive window. It
  // is set once the image is painted, which tells the corner pixels it leaves out (the size
  // change gave the window a region of its size at once, uncut unless an image fitted).
  HRGN current = CreateRectRgn(0, 0, 0, 0);
  const bool renewRegion = !FrameImageFits(*r) || GetWindowRgn(window, current) == ERROR;
  DeleteObject(current);

  if (!reuse) {
    if (!r->FrameDc) r->FrameDc = CreateCompatibleDC(nullptr);
    HGDIOBJ displaced = SelectObject(r->FrameDc, image);
    HGDIOBJ original = GetSkinPropHandle<HGDIOBJ>(window, PropFrameOldObject);
    if (!original)
      SetSkinProp(window, PropFrameOldObject, reinterpret_cast<std::intptr_t>(displaced));
    else if (displaced && displaced != original)
      DeleteObject(displaced);  // the image of the previous full paint
    SetSkinProp(window, PropFrameBitmap, reinterpret_cast<std::intptr_t>(image));
  }

  {
    KeptLayers& kept = KeptFor(window);
    graphics::Graphics g;
    g.FromHDC(r->FrameDc);
    BaseInputs baseFrom = BaseInputsOf(*r, w, h);
    if (kept.BaseFrom == baseFrom && PutRows(r->FrameDc, w, h, h, kept.Base)) {
      // The clip the background leaves on the graphics for the layers over it.
      graphics::GraphicsPath outline;
      outline.Create();
      AddRoundRectPath(outline, 0, 0, F(w), F(h), 4);
      g.SetClipPath(outline, graphics::CombineModeReplace);
    } else {
      PaintBackground(g, skinId);
      if (r->Draggable) PaintBorder(skinId, g);
      g.Flush(1);
      kept.Caption.clear();
      KeepRows(r->FrameDc, w, h, h, kept.Base);
      kept.BaseFrom = std::move(baseFrom);
    }
    if (r->Draggable) {
      g.Flush(1);
      // Deep enough for the title area too, which may reach below a low caption: a title
      // repaint wipes all of it.
      const int depth = std::max(r->CaptionHeight, static_cast<int>(TitleLayoutOf(*r, w, BorderInset).Band.bottom));
      RenewSnapshot(r->FrameDc, r->CaptionSnapshotDc, r->CaptionSnapshotBitmap, r->CaptionSnapshotOldObject, 0, 0, w,
                    depth);
    }
    g.Flush(1);
    RenewSnapshot(r->FrameDc, r->MenuSnapshotDc, r->MenuSnapshotBitmap, r->MenuSnapshotOldObject, r->MenuBarRect.X,
                  r->MenuBarRect.Y, r->MenuBarRect.Width, r->MenuBarRect.Height);
    if (r->Draggable) {
      const qm::Text title = r->ShowTitle ? GetWindowTextValue(window) : qm::Text();
      const int depth = CaptionDepth(*r, w, h, BorderInset);
      CaptionInputs captionFrom = CaptionInputsOf(*r, BorderInset, depth, title);
      const bool captionKept = !kept.Base.empty() && kept.CaptionFrom == captionFrom &&
                               PutRows(r->FrameDc, w, h, depth, kept.Caption);
      if (!captionKept) {
        if (r->ShowTitle) PaintTitle(skinId, &g, title);
        for (std::size_t i = 1; i <= r->CaptionButtons.Count(); ++i)
          PaintCaptionButton(skinId, static_cast<int>(i), &g, 0, 0);
        g.Flush(1);
        if (kept.Base.empty())
          kept.Caption.clear();
        else
          KeepRows(r->FrameDc, w, h, depth, kept.Caption);
        kept.CaptionFrom = std::move(captionFrom);
      }
    }
    if (r->MenuBarHeight > 0)
      for (std::size_t i = 1; i <= r->MenuItems.Count(); ++i) PaintMenuItem(skinId, &g, static_cast<int>(i));
    g.Flush(1);
  }
  r->NeedsFullPaint = 0;
  if (renewRegion) {
    SetRoundRegion(window, r->FrameDc);
    r = SkinRecord(skinId);  // the position change runs the window's procedure
    if (!r || r->Window != window) return;
  }
  if (copyToWindow) {
    ShowFrameArea(*r, 0, 0, w, h);
    if (StartupSizePending == 0) InvalidateSkinChildren(skinId);
  }
  // Controls that keep a copy of the image under them take it again.
  EnumChildWindows(window, TellFrameImageRenewed, 0);
}

void SkinFrame::BlitFrame(int skinId, HDC paintDc) {
  SkinWindowRecord* r = SkinRecord(skinId);
  if (!r || !r->Window) return;
  if (!r->FrameDc) {
    // Nothing painted yet: there is no image to show, so make it.
    PaintFrame(skinId, paintDc, true);
    return;
  }
  RECT bounds{};
  GetWindowRect(r->Window, &bounds);
  // A paint DC handed in stays the caller's; one taken here is released here.
  HDC dc = paintDc ? GetClippedDc(r->Window, paintDc) : GetClippedDc(r->Window);
  BitBlt(dc, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top, r->FrameDc, 0, 0, SRCCOPY);
  if (!paintDc) ReleaseDC(r->Window, dc);
}

void SkinFrame::PaintBackground(graphics::Graphics& g, int skinId) {
  SkinWindowRecord* r = SkinRecord(skinId);
  if (!r) return;
  const SIZE size = ClientSize(r->Window);
  const float w = F(size.cx), h = F(size.cy);
  const BackgroundSource source = BackgroundOf(*r);
  const PictureLayer* layer = source.Picture && CachesLayer(source.Mode)
                                  ? LayerFor(skinId, r->Window, *source.Picture, source.Mode, size.cx, size.cy)
                                  : nullptr;
  // An opaque layer over the whole image hides the fill under it: the image's own bits then
  // take the key colour and the layer directly, as GDI+ would have drawn them.
  std::uint32_t* bits = nullptr;
  if (layer && layer->Opaque && layer->Width == size.cx && layer->Height == size.cy && r->FrameDc) {
    GdiFlush();
    bits = ImageBits(r->FrameDc, size.cx, size.cy);
  }
  if (bits)
    std::fill(bits, bits + static_cast<std::ptrdiff_t>(size.cx) * size.cy, 0xFF000000u | kMagenta);
  else
    g.Clear(ColorRefToArgb(kMagenta, 255));
  graphics::GraphicsPath outline;
  outline.Create();
  AddRoundRectPath(outline, 0, 0, w, h, 4);
  g.SetClipPath(outline, graphics::CombineModeReplace);
  if (!bits) {
    graphics::SolidBrush fill;
    fill.Create(ColorRefToArgb(source.Fill));
    g.FillPath(fill, outline);
  }
  if (source.Picture && CachesLayer(source.Mode)) {
    if (layer && (!bits || !CopyOpaqueLayer(g, bits, *layer))) DrawLayer(g, *layer);
  } else if (source.Picture) {
    graphics::Bitmap picture;
    DrawBackgroundPicture(skinId, picture);
    if (!picture.Empty()) {
      const float pw = F(picture.GetWidth()), ph = F(picture.GetHeight());
      switch (source.Mode) {
        case BackgroundTopLeft:
        case BackgroundRepeated: g.DrawImage(picture, 0, 0); break;
        case BackgroundTopRight: g.DrawImage(picture, w - pw, 0); break;
        case BackgroundStretched: g.DrawImageRect(picture, 0, 0, w, h); break;
        case BackgroundCentred: g.DrawImageRect(picture, (w - pw) / 2, (h - ph) / 2, pw, ph); break;
        default: break;
      }
    }
  }
  if (r->CaptionGloss)
    FillVertical(g, MakeRect(0, 0, w, F(r->CaptionHeight)), ColorRefToArgb(kWhite, 150), ColorRefToArgb(kWhite, 0));
}

void SkinFrame::PaintBorder(int skinId, graphics::Graphics& g) {
  SkinWindowRecord* r = SkinRecord(skinId);
  if (!r) return;
  const SIZE size = ClientSize(r->Window);
  const int cx = size.cx, cy = size.cy;
  // GDI+ strokes an outline through buffers as large as the device it draws on: on the image
  // each stroke costs the whole window. The outlines keep within a band along the edges, so
  // they are drawn on a copy of each band, moved by whole pixels, and the band copied back.
  const RECT bands[] = {{0, 0, cx, kBorderBand},
                        {0, cy - kBorderBand, cx, cy},
                        {0, kBorderBand, kBorderBand, cy - kBorderBand},
                        {cx - kBorderBand, kBorderBand, cx, cy - kBorderBand}};
  if (!r->FrameDc || cx <= 2 * kBorderBand || cy <= 2 * kBorderBand) {
    StrokePath(g, RoundRectPath(0, 0, F(cx - 1), F(cy - 1), 7), ColorRefToArgb(kBlack, 180));
    StrokePath(g, RoundRectPath(1, 1, F(cx - 3), F(cy - 3), 6), ColorRefToArgb(kWhite, 180));
    return;
  }
  g.Flush(1);
  for (const RECT& band : bands) {
    const int bw = band.right - band.left, bh = band.bottom - band.top;
    HBITMAP bitmap = MakeImage(bw, bh);
    if (!bitmap) continue;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, bw, bh, r->FrameDc, band.left, band.top, SRCCOPY);
    {
      graphics::Graphics b;
      if (b.FromHDC(dc)) {
        const float dx = F(-band.left), dy = F(-band.top);
        graphics::GraphicsPath outline;
        outline.Create();
        AddRoundRectPath(outline, dx, dy, F(cx), F(cy), 4);
        b.SetClipPath(outline, graphics::CombineModeReplace);
        StrokePath(b, RoundRectPath(dx, dy, F(cx - 1), F(cy - 1), 7), ColorRefToArgb(kBlack, 180));
        StrokePath(b, RoundRectPath(dx + 1, dy + 1, F(cx - 3), F(cy - 3), 6), ColorRefToArgb(kWhite, 180));
        b.Flush(1);
      }
    }
    BitBlt(r->FrameDc, band.left, band.top, bw, bh, dc, 0, 0, SRCCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
}

void SkinFrame::RestoreCaptionArea(int skinId, int left, int top, int right, int bottom) {
  SkinWindowRecord* r = SkinRecord(skinId);
  if (!r || !r->FrameDc || !r->CaptionSnapshotDc) return;
  BitBlt(r->FrameDc, left, top, right - left, bottom - top, r->CaptionSnapshotDc, left, top, SRCCOPY);
}

void SkinFrame::RestoreMenuBarArea(int skinId, int left, int top, int right, int bottom) {
  SkinWindowRecord* r = SkinRecord(skinId);
  if (!r || !r->FrameDc || !r->MenuSnapshotDc) return;
  BitBlt(r->FrameDc, left, top, right - left, bottom - top, r->MenuSnapshotDc, left - r->MenuBarRect.X,
         top - r->MenuBarRect.Y, SRCCOPY);
}

void SkinFrame::PaintTitle(int skinId, graphics::Graphics* graphics, std::optional<qm::Text> text) {
  SkinWindowRecord* r = SkinRecord(skinId);
  if (!r || !r->Window) return;
  const qm::Text title = text ? *text : GetWindowTextValue(r->Window);
  const TitleLayout layout = TitleLayoutOf(*r, ClientSize(r->Window).cx, BorderInset);
  if (graphics) {
    DrawTitle(*r, *graphics, layout, title);
    return;
  }
  // Alone, the title is repainted only where a full paint would show it, and only over the
  // snapshot that lets it wipe the old one.
  if (!r->Draggable || !r->ShowTitle || !r->FrameDc || !r->CaptionSnapshotDc) return;
  const RECT& band = layout.Band;
  HRGN region = TitleRegion(*r, band);
  SelectClipRgn(r->FrameDc, region);
  RestoreCaptionArea(skinId, band.left, band.top, band.right, band.bottom);
  {
    graphics::Graphics g;
    if (OpenFrameGraphics(*r, g)) {
      g.SetClipHrgn(region, graphics::CombineModeIntersect);
      DrawTitle(*r, g, layout, title);
      g.Flush(1);
    }
  }
  SelectClipRgn(r->FrameDc, nullptr);
  DeleteObject(region);
  ShowFrameArea(*r, band.left, band.top, band.right - band.left, band.bottom - band.top);
}

void DrawGlowText(graphics::Graphics& g, const qm::Text& text, const graphics::RectF& layout, qm::Colour textColour,
                  qm::Colour glowColour, const GlowTextOptions& options) {
  if (text.empty()) return;
  graphics::Font font;
  if (!MakeSkinFont(font, options.Face, options.Size, options.Style)) return;
  graphics::StringFormat format;
  format.Create(0, 0);
  format.SetAlignment(options.Alignment);
  format.SetLineAlignment(options.LineAlignment);
  const float o = F(options.Offset);
  graphics::SolidBrush glow;
  glow.Create(ColorRefToArgb(glowColour, kGlowAlpha));
  const graphics::PointF shifts[] = {{o, 0}, {-o, 0}, {0, o}, {0, -o}};
  for (const auto& d : shifts)
    DrawClipped(g, text, font, glow, MakeRect(layout.X + d.X, layout.Y + d.Y, layout.Width, layout.Height), format);
  graphics::SolidBrush ink;
  ink.Create(ColorRefToArgb(textColour, 255));
  DrawClipped(g, text, font, ink, layout, format);
}

void DrawBackgroundPicture(int skinId, graphics::Bitmap& bitmap) {
  SkinWindowRecord* r = SkinRecord(skinId);
  if (!r) return;
  const BackgroundSource source = BackgroundOf(*r);
  if (!source.Picture) return;
  switch (source.Mode) {
    case BackgroundTopLeft:
    case BackgroundTopRight:
    case BackgroundCentred:
    case BackgroundStretched: bitmap.FromMemory(*source.Picture); return;
    case BackgroundRepeated: break;
    default: return;
  }
  // Repeated across the width, every other copy mirrored so the seams match.
  graphics::Image picture;
  if (!picture.FromMemory(*source.Picture)) return;
  const int pw = picture.GetWidth(), ph = picture.GetHeight();
  const int clientWidth = ClientSize(r->Window).cx;
  // A picture without a width would never cover the strip: the strip stays empty.
  if (pw <= 0 || ph <= 0 || clientWidth <= 0) return;
  if (!bitmap.Create(clientWidth, ph)) return;
  graphics::Graphics g;
  if (!g.FromImage(bitmap)) return;
  for (int x = 0; x < clientWidth; x += pw) {
    g.DrawImageRect(picture, F(x), 0, F(pw), F(ph));
    picture.RotateFlip(graphics::RotateNoneFlipX);
  }
}

}  // namespace skin
