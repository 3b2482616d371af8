#include "skin/kept_foreground.h"

#include <algorithm>
#include <cmath>

#include "graphics/graphics.h"

namespace skin {
namespace {

// What every kept entry costs besides its pixels, so that empty drawings are bounded too.
constexpr size_t kEntryOverhead = 128;

// GDI+'s compositing mode that blends (the other one copies).
constexpr int kCompositingSourceOver = 0;

// The blend GDI+ puts its foreground on an alpha DC with.
constexpr BLENDFUNCTION kSourceOver{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};

HBITMAP TopDownDib(HDC dc, int width, int height, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  *bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
  if (bitmap && !*bits) {
    DeleteObject(bitmap);
    bitmap = nullptr;
  }
  return bitmap;
}

// The size of the 32-bit DIB a memory DC holds; false for any other DC.
bool AlphaDcSize(HDC dc, SIZE& size) {
  if (GetObjectType(dc) != OBJ_MEMDC) return false;
  HGDIOBJ held = GetCurrentObject(dc, OBJ_BITMAP);
  DIBSECTION dib{};
  if (!held || GetObjectW(held, sizeof dib, &dib) != sizeof dib || dib.dsBm.bmBitsPixel != 32) return false;
  size = {dib.dsBm.bmWidth, std::abs(dib.dsBm.bmHeight)};
  return true;
}

// The settings a drawing's pixels follow, read from the target and given to the capture.
struct Settings {
  int smoothing, textHint, interpolation, pixelOffset, compositingQuality;
  unsigned textContrast;
  static Settings Of(const graphics::Graphics& g) {
    return {g.GetSmoothingMode(), g.GetTextRenderingHint(), g.GetInterpolationMode(), g.GetPixelOffsetMode(),
            g.GetCompositingQuality(), g.GetTextContrast()};
  }
  // Only what differs from a new graphics is set: a setter may store another value than it
  // was given (a default mode as the mode it stands for).
  void ApplyTo(graphics::Graphics& g) const {
    const Settings fresh = Of(g);
    if (smoothing != fresh.smoothing) g.SetSmoothingMode(smoothing);
    if (textHint != fresh.textHint) g.SetTextRenderingHint(textHint);
    if (interpolation != fresh.interpolation) g.SetInterpolationMode(interpolation);
    if (pixelOffset != fresh.pixelOffset) g.SetPixelOffsetMode(pixelOffset);
    if (compositingQuality != fresh.compositingQuality) g.SetCompositingQuality(compositingQuality);
    if (textContrast != fresh.textContrast) g.SetTextContrast(textContrast);
  }
};

}  // namespace

KeptForegrounds::KeptForegrounds(size_t maxBytes) : maxBytes_(maxBytes) {}

KeptForegrounds::~KeptForegrounds() {
  Clear();
  scratch_.Release();
  source_.Release();
}

void KeptForegrounds::SetKeeping(bool keep) { keeping_ = keep; }

void KeptForegrounds::Clear() {
  while (!entries_.empty()) Drop(std::prev(entries_.end()));
}

void KeptForegrounds::Drop(Entries::iterator at) {
  index_.erase(at->key);
  bytes_ -= at->bytes;
  entries_.erase(at);
}

void KeptForegrounds::Put(graphics::Graphics& target, HDC dc, const RECT& area, const ForegroundKey& key,
                          const Drawing& draw) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  // Source copy puts pixels without a blend: nothing to keep.
  if (!keeping_ || width <= 0 || height <= 0 || target.GetCompositingMode() != kCompositingSourceOver) {
    draw(target, area.left, area.top);
    return;
  }
  const Settings settings = Settings::Of(target);
  ForegroundKey full = key;
  full.Add(width).Add(height).Add(settings.smoothing).Add(settings.textHint).Add(settings.interpolation);
  full.Add(settings.pixelOffset).Add(settings.compositingQuality).Add(settings.textContrast);
  if (auto found = index_.find(full.Bytes()); found != index_.end()) {
    entries_.splice(entries_.begin(), entries_, found->second);
    Replay(target, dc, area, entries_.front());
    return;
  }
  Entry entry;
  if (!Capture(target, dc, area, entry, draw)) {
    draw(target, area.left, area.top);
    return;
  }
  entry.key = full.Bytes();
  entry.bytes += kEntryOverhead + entry.key.size();
  entries_.push_front(std::move(entry));
  index_.emplace(entries_.front().key, entries_.begin());
  bytes_ += entries_.front().bytes;
  while (bytes_ > maxBytes_ && entries_.size() > 1) Drop(std::prev(entries_.end()));
  Replay(target, dc, area, entries_.front());
}

bool KeptForegrounds::GrowingImage::Fit(int w, int h) {
  if (bitmap && w <= width && h <= height) return true;
  w = std::max(w, width);
  h = std::max(h, height);
  if (!dc) dc = CreateCompatibleDC(nullptr);
  if (!dc) return false;
  void* madeBits = nullptr;
  HBITMAP made = TopDownDib(dc, w, h, &madeBits);
  if (!made) return false;
  HGDIOBJ old = SelectObject(dc, made);
  if (bitmap)
    DeleteObject(bitmap);
  else
    was = old;
  bitmap = made;
  bits = static_cast<std::uint32_t*>(madeBits);
  width = w;
  height = h;
  return true;
}

void KeptForegrounds::GrowingImage::Release() {
  if (dc) {
    SelectObject(dc, was);
    DeleteDC(dc);
  }
  if (bitmap) DeleteObject(bitmap);
  *this = GrowingImage{};
}

bool KeptForegrounds::Capture(graphics::Graphics& target, HDC dc, const RECT& area, Entry& entry,
                              const Drawing& draw) {
  SIZE device{};
  if (!AlphaDcSize(dc, device)) return false;
  const int width = area.right - area.left, height = area.bottom - area.top;
  // The scratch is at least the target's size, so that most drawings are made where they go.
  if (!scratch_.Fit(std::max<int>(width, device.cx), std::max<int>(height, device.cy))) return false;
  const int x = std::clamp<int>(area.left, 0, scratch_.width - width);
  const int y = std::clamp<int>(area.top, 0, scratch_.height - height);
  GdiFlush();
  for (int row = y; row < y + height; ++row)
    std::fill_n(scratch_.bits + static_cast<size_t>(row) * scratch_.width + x, width, 0u);
  {
    graphics::Graphics g;
    if (!g.FromHDC(scratch_.dc)) return false;
    Settings::Of(target).ApplyTo(g);
    g.SetClipRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height));
    draw(g, x, y);
  }
  GdiFlush();
  // Only the part that was drawn on is kept.
  int left = width, top = height, right = -1, bottom = -1;
  for (int row = 0; row < height; ++row) {
    const std::uint32_t* line = scratch_.bits + static_cast<size_t>(y + row) * scratch_.width + x;
    for (int col = 0; col < width; ++col)
      if (line[col]) {
        left = std::min(left, col);
        right = std::max(right, col);
        top = std::min(top, row);
        bottom = row;
      }
  }
  if (right < 0) return true;  // nothing drawn: nothing to blend
  const int keptWidth = right - left + 1, keptHeight = bottom - top + 1;
  entry.pixels.resize(static_cast<size_t>(keptWidth) * static_cast<size_t>(keptHeight));
  for (int row = 0; row < keptHeight; ++row)
    std::copy_n(scratch_.bits + static_cast<size_t>(y + top + row) * scratch_.width + x + left, keptWidth,
                entry.pixels.data() + static_cast<size_t>(row) * keptWidth);
  entry.drawn = {left, top, right + 1, bottom + 1};
  entry.bytes = static_cast<size_t>(keptWidth) * keptHeight * 4;
  return true;
}

void KeptForegrounds::Replay(graphics::Graphics& target, HDC dc, const RECT& area, const Entry& entry) {
  if (entry.pixels.empty()) return;
  const RECT drawn{area.left + entry.drawn.left, area.top + entry.drawn.top, area.left + entry.drawn.right,
                   area.top + entry.drawn.bottom};
  const graphics::RectF bounds = target.GetVisibleClipBounds();
  const RECT clip{static_cast<int>(std::floor(bounds.X)), static_cast<int>(std::floor(bounds.Y)),
                  static_cast<int>(std::ceil(static_cast<double>(bounds.X) + bounds.Width)),
                  static_cast<int>(std::ceil(static_cast<double>(bounds.Y) + bounds.Height))};
  RECT shown{};
  if (!IntersectRect(&shown, &drawn, &clip)) return;
  const int width = shown.right - shown.left, height = shown.bottom - shown.top;
  if (!source_.Fit(width, height)) return;
  // The shown part into the source image's top-left corner, then the blend GDI+ makes.
  const int keptWidth = entry.drawn.right - entry.drawn.left;
  const int fromX = shown.left - drawn.left, fromY = shown.top - drawn.top;
  GdiFlush();
  for (int row = 0; row < height; ++row)
    std::copy_n(entry.pixels.data() + static_cast<size_t>(fromY + row) * keptWidth + fromX, width,
                source_.bits + static_cast<size_t>(row) * source_.width);
  GdiAlphaBlend(dc, shown.left, shown.top, width, height, source_.dc, 0, 0, width, height, kSourceOver);
}

}  // namespace skin
