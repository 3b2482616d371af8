#pragma once
// Drawings kept as the foreground GDI+ puts on a 32-bit DIB.
//
// On a memory DC holding a 32-bit DIB, GDI+ draws each fill, outline, text or picture in
// software and puts the result on the DC with one source-over alpha blend (premultiplied
// source, constant alpha 255) under its clip. Blended onto cleared pixels that foreground
// stays as it is; blended again later with the same blend it gives exactly the pixels GDI+
// would draw, on any ground, at a small part of the cost of drawing. Every pixel GDI+ works out
// depends on its own position only, never on the clip, so a foreground drawn over a larger
// area serves any clip inside it, and one drawn at a whole-pixel shift serves every position.
// Not so at an image's edge: a drawing is worked out a margin away from the edges of the image
// it is drawn on first.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "graphics/gdiplus_base.h"

namespace graphics {
class Graphics;
}

namespace skin {

// What a drawing depends on, other than its place: a compact byte string.
class ForegroundKey {
 public:
  ForegroundKey& Add(int value) { return Bytes(&value, sizeof value); }
  ForegroundKey& Add(std::uint32_t value) { return Bytes(&value, sizeof value); }
  ForegroundKey& Add(std::uint64_t value) { return Bytes(&value, sizeof value); }
  // Floats and doubles by their exact bits: a drawing at another fraction is another drawing.
  ForegroundKey& Add(float value) { return Bytes(&value, sizeof value); }
  ForegroundKey& Add(double value) { return Bytes(&value, sizeof value); }
  ForegroundKey& Add(const void* pointer) { return Bytes(&pointer, sizeof pointer); }
  ForegroundKey& Add(std::string_view text) {
    Add(static_cast<int>(text.size()));
    bytes_.append(text);
    return *this;
  }
  ForegroundKey& Add(const char* text) { return Add(std::string_view(text)); }
  const std::string& Bytes() const { return bytes_; }

 private:
  ForegroundKey& Bytes(const void* data, size_t size) {
    bytes_.append(static_cast<const char*>(data), size);
    return *this;
  }
  std::string bytes_;
};

class KeptForegrounds {
 public:
  // One GDI+ drawing call on the graphics, placed relative to the point given (the top-left
  // corner of the area where it is drawn).
  using Drawing = std::function<void(graphics::Graphics&, int x, int y)>;

  // A few screens of drawings: what a repaint, a hover or a step back needs again.
  explicit KeptForegrounds(size_t maxBytes = size_t{4} << 20);
  ~KeptForegrounds();
  KeptForegrounds(const KeptForegrounds&) = delete;
  KeptForegrounds& operator=(const KeptForegrounds&) = delete;

  // Puts one drawing on `target`, the graphics over `dc`, which holds a 32-bit DIB. `area`
  // must hold every pixel of the drawing that the target's clip (a rectangle) lets through;
  // `key` everything the drawing depends on relative to the area's corner. A drawing seen
  // before is blended from what was kept; a new one is drawn once on cleared pixels first,
  // over the part of the area inside `dc`'s picture and a margin around it (a row may be far
  // wider than what shows of it), and drawn again when a later clip reaches past that part.
  // The drawing must make exactly one GDI+ call: two would blend twice, which one kept
  // foreground cannot repeat.
  void Put(graphics::Graphics& target, HDC dc, const RECT& area, const ForegroundKey& key, const Drawing& draw);

  // Off, every drawing goes straight to the target (the painter that keeps nothing); what was
  // kept stays for when it is on again.
  void SetKeeping(bool keep);
  bool Keeping() const { return keeping_; }
  void Clear();
  size_t Count() const { return entries_.size(); }
  // The memory held: the kept drawings and the images they are drawn and blended through,
  // all within the bound given.
  size_t Bytes() const { return bytes_ + scratch_.Bytes() + source_.Bytes(); }

 private:
  struct Entry {
    std::string key;
    // The drawn part only, premultiplied, top-down; empty for a drawing that drew nothing.
    // Plain memory, not a bitmap each: a long list's many drawings would use up the process's
    // GDI handles.
    std::vector<std::uint32_t> pixels;
    RECT drawn{};    // relative to the area's corner
    RECT covered{};  // the part of the area worked out, relative to its corner
    size_t bytes = 0;
  };
  using Entries = std::list<Entry>;

  bool Capture(graphics::Graphics& target, const RECT& area, const RECT& part, Entry& entry, const Drawing& draw);
  void Replay(HDC dc, const RECT& area, const RECT& clip, const Entry& entry);
  void Drop(Entries::iterator at);
  // Drops the least recently used drawings (and at last the images) until the bound holds.
  void Trim();

  size_t maxBytes_;
  size_t bytes_ = 0;
  bool keeping_ = true;
  Entries entries_;  // most recently used first
  std::unordered_map<std::string_view, Entries::iterator> index_;
  // A top-down 32-bit image selected into a DC of its own, grown as needed (in both
  // directions while it stays below `most` bytes, else to just the size asked for).
  struct GrowingImage {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ was = nullptr;
    std::uint32_t* bits = nullptr;
    int width = 0, height = 0;
    bool Fit(int w, int h, size_t most);
    void Release();
    size_t Bytes() const { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }
  };
  GrowingImage scratch_;  // where a new drawing is drawn on cleared pixels
  GrowingImage source_;   // where a kept foreground is copied for its blend
};

// A rectangle's place relative to an area's corner, and its size, into a key.
inline void AddPlace(ForegroundKey& key, const graphics::RectF& r, const RECT& area) {
  key.Add(static_cast<double>(r.X) - area.left).Add(static_cast<double>(r.Y) - area.top).Add(r.Width).Add(r.Height);
}

// One drawing kept over `area`; `draw(g, dx, dy)` draws it moved by (dx, dy) whole pixels from
// where it belongs.
template <typename Draw>
void PutKept(KeptForegrounds& kept, graphics::Graphics& g, HDC dc, const RECT& area, const ForegroundKey& key,
             Draw&& draw) {
  kept.Put(g, dc, area, key, [&](graphics::Graphics& on, int x, int y) {
    draw(on, x - static_cast<int>(area.left), y - static_cast<int>(area.top));
  });
}

}  // namespace skin
