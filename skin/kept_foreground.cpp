#include "skin/kept_foreground.h"

#include <algorithm>
#include <cmath>

#include "graphics/graphics.h"

namespace skin {
namespace {

// What every kept entry costs besides its pixels, so that empty drawings are bounded too.
constexpr size_t kEntryOverhead = 128;

// How far a drawing is worked out past what the target shows of it, and how far what is
// worked out lies from the edges of the image it is drawn on.
constexpr int kMargin = 16;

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

// The whole pixels of the graphics' visible clip.
RECT VisibleClip(const graphics::Graphics& g) {
  const graphics::RectF bounds = g.GetVisibleClipBounds();
  return {static_cast<int>(std::floor(bounds.X)), static_cast<int>(std::floor(bounds.Y)),
          static_cast<int>(std::ceil(static_cast<double>(bounds.X) + bounds.Width)),
          static_cast<int>(std::ceil(static_cast<double>(bounds.Y) + bounds.Height))};
}

RECT Moved(const RECT& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

bool Holds(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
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
  SIZE device{};
  // Source copy puts pixels without a blend: nothing to keep.
  if (!keeping_ || width <= 0 || height <= 0 || target.GetCompositingMode() != kCompositingSourceOver ||
      !AlphaDcSize(dc, device)) {
    draw(target, area.left, area.top);
    return;
  }
  const RECT clip = VisibleClip(target);
  RECT needed{};
  if (!IntersectRect(&needed, &area, &clip)) return;  // nothing of it shows
  needed = Moved(needed, -area.left, -area.top);
  const Settings settings = Settings::Of(target);
  ForegroundKey full = key;
  full.Add(width).Add(height).Add(settings.smoothing).Add(settings.textHint).Add(settings.interpolation);
  full.Add(settings.pixelOffset).Add(settings.compositingQuality).Add(settings.textContrast);
  if (auto found = index_.find(full.Bytes()); found != index_.end()) {
    if (Holds(found->second->covered, needed)) {
      entries_.splice(entries_.begin(), entries_, found->second);
      Replay(dc, area, clip, entries_.front());
      return;
    }
    Drop(found->second);  // worked out over another part: drawn again over this one
  }
  const RECT around{-kMargin, -kMargin, device.cx + kMargin, device.cy + kMargin};
  RECT part{};
  IntersectRect(&part, &area, &around);
  Entry entry;
  if (!Capture(target, area, part, entry, draw)) {
    draw(target, area.left, area.top);
    return;
  }
  entry.key = full.Bytes();
  entry.bytes += kEntryOverhead + entry.key.size();
  entries_.push_front(std::move(entry));
  index_.emplace(entries_.front().key, entries_.begin());
  bytes_ += entries_.front().bytes;
  Replay(dc, area, clip, entries_.front());
  Trim();
}

void KeptForegrounds::Trim() {
  while (Bytes() > maxBytes_ && !entries_.empty()) Drop(std::prev(entries_.end()));
  if (Bytes() > maxBytes_) {
    scratch_.Release();
    source_.Release();
  }
}

bool KeptForegrounds::GrowingImage::Fit(int w, int h, size_t most) {
  if (bitmap && w <= width && h <= height) return true;
  int madeWidth = std::max(w, width), madeHeight = std::max(h, height);
  if (static_cast<size_t>(madeWidth) * static_cast<size_t>(madeHeight) * 4 > most) {
    madeWidth = w;
    madeHeight = h;
  }
  if (!dc) dc = CreateCompatibleDC(nullptr);
  if (!dc) return false;
  void* madeBits = nullptr;
  HBITMAP made = TopDownDib(dc, madeWidth, madeHeight, &madeBits);
  if (!made) return false;
  HGDIOBJ old = SelectObject(dc, made);
  if (bitmap)
    DeleteObject(bitmap);
  else
    was = old;
  bitmap = made;
  bits = static_cast<std::uint32_t*>(madeBits);
  width = madeWidth;
  height = madeHeight;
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

bool KeptForegrounds::Capture(graphics::Graphics& target, const RECT& area, const RECT& part, Entry& entry,
                              const Drawing& draw) {
  const int width = part.right - part.left, height = part.bottom - part.top;
  if (!scratch_.Fit(width + 2 * kMargin, height + 2 * kMargin, maxBytes_ / 4)) return false;
  // The part is drawn with its corner at (kMargin, kMargin).
  const int dx = kMargin - part.left, dy = kMargin - part.top;
  GdiFlush();
  for (int row = kMargin; row < kMargin + height; ++row)
    std::fill_n(scratch_.bits + static_cast<size_t>(row) * scratch_.width + kMargin, width, 0u);
  {
    graphics::Graphics g;
    if (!g.FromHDC(scratch_.dc)) return false;
    Settings::Of(target).ApplyTo(g);
    g.SetClipRect(static_cast<float>(kMargin), static_cast<float>(kMargin), static_cast<float>(width),
                  static_cast<float>(height));
    draw(g, area.left + dx, area.top + dy);
  }
  GdiFlush();
  entry.covered = Moved(part, -area.left, -area.top);
  // Only the part that was drawn on is kept.
  int left = width, top = height, right = -1, bottom = -1;
  for (int row = 0; row < height; ++row) {
    const std::uint32_t* line = scratch_.bits + static_cast<size_t>(kMargin + row) * scratch_.width + kMargin;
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
    std::copy_n(scratch_.bits + static_cast<size_t>(kMargin + top + row) * scratch_.width + kMargin + left, keptWidth,
                entry.pixels.data() + static_cast<size_t>(row) * keptWidth);
  entry.drawn = {entry.covered.left + left, entry.covered.top + top, entry.covered.left + right + 1,
                 entry.covered.top + bottom + 1};
  entry.bytes = static_cast<size_t>(keptWidth) * keptHeight * 4;
  return true;
}

void KeptForegrounds::Replay(HDC dc, const RECT& area, const RECT& clip, const Entry& entry) {
  if (entry.pixels.empty()) return;
  const RECT drawn = Moved(entry.drawn, area.left, area.top);
  RECT shown{};
  if (!IntersectRect(&shown, &drawn, &clip)) return;
  const int width = shown.right - shown.left, height = shown.bottom - shown.top;
  // A tall part goes through the source image in bands, so that the image stays small.
  const size_t most = maxBytes_ / 4;
  const int band = static_cast<int>(std::max<size_t>(1, most / 4 / static_cast<size_t>(std::max(width, source_.width))));
  if (!source_.Fit(width, std::min(height, band), most)) return;
  const int keptWidth = entry.drawn.right - entry.drawn.left;
  const int fromX = shown.left - drawn.left, fromY = shown.top - drawn.top;
  for (int y = 0; y < height; y += source_.height) {
    const int rows = std::min(height - y, source_.height);
    // The band into the source image's top-left corner, then the blend GDI+ makes.
    GdiFlush();
    for (int row = 0; row < rows; ++row)
      std::copy_n(entry.pixels.data() + static_cast<size_t>(fromY + y + row) * keptWidth + fromX, width,
                  source_.bits + static_cast<size_t>(row) * source_.width);
    GdiAlphaBlend(dc, shown.left, shown.top + y, width, rows, source_.dc, 0, 0, width, rows, kSourceOver);
  }
}

}  // namespace skin
