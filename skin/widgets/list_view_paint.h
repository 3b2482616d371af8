#pragma once
// Drawing steps the list's report and icon painters share: the integer edges of a float
// rectangle, solid fills, the list's text and what it keeps for it, and the copy of a part of
// `MemoryDc` to the window.
#include <windows.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "common/colour.h"
#include "common/text.h"
#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/linear_gradient_brush.h"
#include "graphics/pen.h"
#include "graphics/solid_brush.h"
#include "graphics/string_format.h"
#include "skin/kept_foreground.h"
#include "skin/skin_drawing.h"
#include "skin/skin_font.h"
#include "skin/skin_geometry.h"
#include "skin/widgets/skin_list_view.h"
#include "skin/widgets/skin_scroll_bar.h"

namespace skin::list_paint {

inline constexpr double kTolerance = 1e-7;
inline constexpr int kBar = kScrollBarThickness;
inline constexpr qm::Colour kWhite = 0x00FFFFFF;
inline constexpr qm::Colour kBlack = 0x00000000;
inline constexpr char kFace[] = "宋体";
inline constexpr float kFontSize = 12;

inline int Trunc(double v) { return static_cast<int>(v); }
inline float F(double v) { return static_cast<float>(v); }

// The integer edges of a float rectangle, each truncated toward zero.
struct Box {
  int left, top, right, bottom, width, height;
};
inline Box BoxOf(const graphics::RectF& r) {
  return {Trunc(r.X), Trunc(r.Y), Trunc(static_cast<double>(r.X) + r.Width),
          Trunc(static_cast<double>(r.Y) + r.Height), Trunc(r.Width), Trunc(r.Height)};
}

inline void FillSolid(graphics::Graphics& g, qm::Colour colour, int alpha, float x, float y, float w, float h) {
  graphics::SolidBrush brush;
  brush.Create(ColorRefToArgb(colour, alpha));
  g.FillRectangle(brush, x, y, w, h);
}

// The area a kept drawing of an item covers: its box, and any part of the clip outside it.
inline RECT KeptArea(const Box& b, const RECT& clip) {
  return {std::min<LONG>(b.left, clip.left), std::min<LONG>(b.top, clip.top), std::max<LONG>(b.right, clip.right),
          std::max<LONG>(b.bottom, clip.bottom)};
}

// A rectangle moved by whole pixels (unchanged when it is not moved).
inline graphics::RectF Shifted(const graphics::RectF& r, int dx, int dy) {
  if (dx == 0 && dy == 0) return r;
  return {F(r.X + static_cast<double>(dx)), F(r.Y + static_cast<double>(dy)), r.Width, r.Height};
}

// A row's or an icon cell's highlight: a round rectangle filled white, then with the accent
// gradient from its top down to `GradientBottom`, then outlined. Three blends: three kept drawings.
struct Highlight {
  graphics::RectF Shape;
  int Corner = 0;
  float GradientBottom = 0;
  graphics::Argb White = 0, From = 0, To = 0, Line = 0;
};
inline void PutHighlight(KeptForegrounds& kept, graphics::Graphics& g, HDC dc, const RECT& area, const Highlight& h) {
  for (int step = 0; step < 3; ++step) {
    ForegroundKey key;
    key.Add("highlight").Add(step).Add(h.Corner).Add(static_cast<double>(h.GradientBottom) - area.top);
    key.Add(h.White).Add(h.From).Add(h.To).Add(h.Line);
    AddPlace(key, h.Shape, area);
    PutKept(kept, g, dc, area, key, [&](graphics::Graphics& on, int dx, int dy) {
      const graphics::RectF s = Shifted(h.Shape, dx, dy);
      graphics::GraphicsPath path;
      path.Create();
      AddRoundRectPath(path, s.X, s.Y, s.Width, s.Height, h.Corner);
      if (step == 0) {
        graphics::SolidBrush white;
        white.Create(h.White);
        on.FillPath(white, path);
      } else if (step == 1) {
        graphics::LinearGradientBrush gradient;
        gradient.Create({s.X, s.Y}, {s.X, F(static_cast<double>(h.GradientBottom) + dy)}, h.From, h.To);
        on.FillPath(gradient, path);
      } else {
        graphics::Pen outline;
        outline.Create(h.Line, 1.0f);
        on.DrawPath(outline, path);
      }
    });
  }
}

// What the list keeps for its texts between paints: its font, made once, and the sizes of the
// texts measured so far, on a surface of its own (as a fresh memory DC measures them).
class ListTextKit {
 public:
  ListTextKit() {
    fontMade_ = MakeSkinFont(font_, kFace, kFontSize);
    dc_ = CreateCompatibleDC(nullptr);
    if (dc_) measuring_.FromHDC(dc_);
  }
  ~ListTextKit() {
    measuring_.Delete();
    if (dc_) DeleteDC(dc_);
  }
  ListTextKit(const ListTextKit&) = delete;
  ListTextKit& operator=(const ListTextKit&) = delete;

  const graphics::Font* Font() const { return fontMade_ ? &font_ : nullptr; }
  // A text of the list in its font ("宋体" 12, opaque) in its box, cut with an ellipsis. Every
  // row draws three or four: the brush and the formats are kept, not made per text.
  void Draw(graphics::Graphics& g, const qm::Text& text, qm::Colour colour, const graphics::RectF& box,
            int alignment, int lineAlignment) {
    if (!fontMade_) return;
    const graphics::Argb argb = ColorRefToArgb(colour, 255);
    if (!brushMade_)
      brushMade_ = brush_.Create(argb);
    else
      brush_.SetColor(argb);
    g.DrawString(text, font_, brush_, box, &Format(alignment, lineAlignment));
  }
  // The same text kept over `area` of the graphics over `dc`.
  void DrawKept(KeptForegrounds& kept, HDC dc, const RECT& area, graphics::Graphics& g, const qm::Text& text,
                qm::Colour colour, const graphics::RectF& box, int alignment, int lineAlignment) {
    ForegroundKey key;
    key.Add("text").Add(std::string_view(text)).Add(static_cast<std::uint32_t>(colour)).Add(alignment).Add(lineAlignment);
    AddPlace(key, box, area);
    PutKept(kept, g, dc, area, key, [&](graphics::Graphics& on, int dx, int dy) {
      Draw(on, text, colour, Shifted(box, dx, dy), alignment, lineAlignment);
    });
  }
  // The size of the text laid out in a box of the given size, truncated to whole pixels.
  TextSize Measure(const qm::Text& text, int boxWidth, int boxHeight) {
    std::string key = text;
    key.push_back('\0');
    key += std::to_string(boxWidth) + "," + std::to_string(boxHeight);
    if (auto found = sizes_.find(key); found != sizes_.end()) return found->second;
    TextSize out;
    graphics::RectF result;
    if (fontMade_ && dc_ &&
        measuring_.MeasureString(text, font_, graphics::RectF{0, 0, F(boxWidth), F(boxHeight)}, nullptr, result))
      out = {Trunc(result.Width), Trunc(result.Height)};
    if (sizes_.size() >= kKeptSizes) sizes_.clear();
    sizes_.emplace(std::move(key), out);
    return out;
  }

 private:
  static constexpr size_t kKeptSizes = 4096;
  graphics::Font font_;
  bool fontMade_ = false;
  HDC dc_ = nullptr;
  graphics::Graphics measuring_;
  std::unordered_map<std::string, TextSize> sizes_;
  graphics::SolidBrush brush_;
  bool brushMade_ = false;
  std::map<std::pair<int, int>, std::unique_ptr<graphics::StringFormat>> formats_;

  graphics::StringFormat& Format(int alignment, int lineAlignment) {
    auto& kept = formats_[{alignment, lineAlignment}];
    if (!kept) {
      kept = std::make_unique<graphics::StringFormat>();
      kept->Create(0, 0);
      kept->SetLineAlignment(lineAlignment);
      kept->SetAlignment(alignment);
      kept->SetTrimming(3);  // ellipsis character
    }
    return *kept;
  }
};

// Copies an area of the memory picture to the window, leaving its visible children alone.
inline void CopyToWindow(HWND window, HDC memory, int x, int y, int width, int height) {
  HDC target = GetClippedDc(window);
  BitBlt(target, x, y, width, height, memory, x, y, SRCCOPY);
  ReleaseDC(window, target);
}

}  // namespace skin::list_paint
