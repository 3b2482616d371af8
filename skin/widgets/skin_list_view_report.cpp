// Report painting of the skin list: the full paint into `MemoryDc`, header cells, rows and
// the copy to the window. Brushes, pens and paths live for one drawing; the font, the measured
// description sizes and the decoded pictures are kept between paints.
#include <algorithm>

#include "graphics/bitmap.h"
#include "graphics/gdiplus_values.h"
#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/image.h"
#include "graphics/linear_gradient_brush.h"
#include "graphics/path_gradient_brush.h"
#include "graphics/pen.h"
#include "graphics/solid_brush.h"
#include "graphics/string_format.h"
#include "skin/memory_dc_registry.h"
#include "skin/skin_background.h"
#include "skin/skin_drawing.h"
#include "skin/skin_font.h"
#include "skin/skin_geometry.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "skin/widgets/list_view_paint.h"
#include "skin/widgets/skin_list_view.h"

namespace skin {
namespace {

using namespace list_paint;

// Paints the report view of the skin list into MemoryDc and copies it to the window. PaintReport
// prepares the memory picture with FreshMemoryDc, then draws the border, the header columns and
// the visible rows in one pass. DrawHeaderColumn and DrawRow can also run alone: they restore the
// ground under their box, draw, and copy just that box. Repeated foreground pieces go through
// Kept() under keys built from what they show and their place inside the row's area. Pictures are
// decoded through a small cache and named by content, so equal bytes share one key. An item or
// cell colour below 0 counts as unset and falls back to the column's, and for text then to the
// list's.
bool Resolved(int colour) { return colour >= 0; }

// The ground under a list with no skinned window above it.
void FillPlainGround(HDC dc, const RECT& rect) { FillRect(dc, &rect, GetSysColorBrush(COLOR_WINDOW)); }

// At most eight decoded pictures are held; when full, the one added first is dropped, since a hit
// does not move an entry.
constexpr size_t kKeptPictures = 8;

// An icon file: its raw format says so, or (GDI+ under Wine reports icon files as BMP) its
// header does: reserved 0, type 1.
bool IsIconFile(const graphics::Image& picture, const qm::ByteBuffer& bytes) {
  if (picture.GetRawFormat() == graphics::ImageFormatIcon) return true;
  return bytes.size() >= 6 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1 && bytes[3] == 0;
}

// 64-bit FNV-1a of the bytes: where to look for a name, not the name itself.
std::uint64_t ContentHash(const qm::ByteBuffer& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

// The pictures named besides the decoded ones: a few screens of a list's pictures.
constexpr size_t kNamedPictures = 256;
// Naming forgets the least recently named entries once there are more than 256 of them or their
// bytes pass 1 MiB (1,048,576 bytes).
constexpr size_t kNamedBytes = size_t{1} << 20;

}  // namespace

// The Graphics and Font live in their own scope, so they are gone before the DC they drew on is
// deleted. Any failure leaves the size as constructed, and the result is truncated toward zero.
TextSize MeasureText(const qm::Text& text, const qm::Text& face, int size, int style, int boxWidth, int boxHeight) {
  TextSize out;
  HDC dc = CreateCompatibleDC(nullptr);
  {
    graphics::Graphics g;
    graphics::Font font;
    if (g.FromHDC(dc) && MakeSkinFont(font, face, static_cast<float>(size), style, 0)) {
      graphics::RectF result;
      if (g.MeasureString(text, font, graphics::RectF{0, 0, F(boxWidth), F(boxHeight)}, nullptr, result))
        out = {Trunc(result.Width), Trunc(result.Height)};
    }
  }
  DeleteDC(dc);
  return out;
}

// Equal bytes get the same name while they are remembered: the hash only narrows the search and
// the bytes are then compared, so two contents sharing a hash still get different names. A hit
// moves the entry to the front. A new content takes the next number from last_, which Clear does
// not reset.
std::uint64_t SkinListView::PictureNames::NameOf(const std::shared_ptr<const qm::ByteBuffer>& bytes) {
  const std::uint64_t hash = ContentHash(*bytes);
  const auto [first, last] = byHash_.equal_range(hash);
  for (auto at = first; at != last; ++at)
    if (*at->second->bytes == *bytes) {
      named_.splice(named_.begin(), named_, at->second);
      return named_.front().name;
    }
  named_.push_front({hash, ++last_, bytes});
  byHash_.emplace(hash, named_.begin());
  bytes_ += bytes->size();
  // The newest entry is never evicted, even when it alone passes the byte limit. Example: the
  // 257th distinct content pushes out the least recently named one.
  while (named_.size() > 1 && (named_.size() > kNamedPictures || bytes_ > kNamedBytes)) {
    const auto oldest = std::prev(named_.end());
    const auto [from, to] = byHash_.equal_range(oldest->hash);
    // Several entries can share a hash, so only the index entry that points at this list node is
    // removed.
    for (auto at = from; at != to; ++at)
      if (at->second == oldest) {
        byHash_.erase(at);
        break;
      }
    bytes_ -= oldest->bytes->size();
    named_.erase(oldest);
  }
  return named_.front().name;
}

void SkinListView::PictureNames::Clear() {
  byHash_.clear();
  named_.clear();
  bytes_ = 0;
}

// Returns the cache entry for these bytes, decoding them once. Bytes that fail to decode still get
// an entry, with no picture, so they are not decoded again on every paint; every entry gets a
// content name. Empty bytes give null.
SkinListView::DecodedPicture* SkinListView::KeptPicture(const qm::ByteBuffer& bytes) {
  if (bytes.empty()) return nullptr;
  for (DecodedPicture& kept : pictures_)
    if (*kept.Bytes == bytes) return &kept;
  if (pictures_.size() >= kKeptPictures) pictures_.erase(pictures_.begin());
  auto picture = std::make_unique<graphics::Image>();
  if (!picture->FromMemory(bytes)) picture.reset();
  auto shared = std::make_shared<const qm::ByteBuffer>(bytes);
  const std::uint64_t name = pictureNames_.NameOf(shared);
  pictures_.push_back({name, std::move(shared), std::move(picture), false, nullptr});
  return &pictures_.back();
}

// 0 stands for empty bytes; every other name comes from NameOf.
std::uint64_t SkinListView::PictureName(const qm::ByteBuffer& bytes) {
  const DecodedPicture* kept = KeptPicture(bytes);
  return kept ? kept->Name : 0;
}

const graphics::Image* SkinListView::PictureOf(const qm::ByteBuffer& bytes) {
  const DecodedPicture* kept = KeptPicture(bytes);
  return kept ? kept->Picture.get() : nullptr;
}

// Conversion is tried once per entry and only for icon files. The HICON is held by the entry, and
// null comes back for empty, undecodable or non-icon bytes.
HICON SkinListView::IconOf(const qm::ByteBuffer& bytes) {
  DecodedPicture* kept = KeptPicture(bytes);
  if (!kept || !kept->Picture) return nullptr;
  if (!kept->IconTried) {
    kept->IconTried = true;
    if (IsIconFile(*kept->Picture, bytes)) {
      graphics::Bitmap bitmap;
      if (bitmap.FromMemory(bytes)) kept->Icon.reset(bitmap.GetHICON());
    }
  }
  return kept->Icon.get();
}

ListTextKit& SkinListView::Texts() {
  if (!texts_) texts_ = std::make_unique<ListTextKit>();
  return *texts_;
}

// Created on first use with the current keepsDrawing_, so SetKeepsDrawing takes effect whether it
// is called before or after.
KeptForegrounds& SkinListView::Kept() {
  if (!kept_) {
    kept_ = std::make_unique<KeptForegrounds>();
    kept_->SetKeeping(keepsDrawing_);
  }
  return *kept_;
}

// The scroll bars follow the same setting.
void SkinListView::SetKeepsDrawing(bool keep) {
  keepsDrawing_ = keep;
  if (kept_) kept_->SetKeeping(keep);
  VScrollBar.SetKeepsDrawing(keep);
  HScrollBar.SetKeepsDrawing(keep);
}

size_t SkinListView::KeptBytes() const { return kept_ ? kept_->Bytes() : 0; }

size_t SkinListView::KeptDrawings() const { return kept_ ? kept_->Count() : 0; }

// The key holds the colour, the size and the place relative to area's top-left corner, so the same
// fill at the same offset in another area shares one key. PutKept passes the offset by which to
// move it.
void SkinListView::FillKept(graphics::Graphics& g, const RECT& area, qm::Colour colour, int x, int y, int width,
                            int height) {
  ForegroundKey key;
  key.Add("fill").Add(static_cast<std::uint32_t>(colour)).Add(x - static_cast<int>(area.left));
  key.Add(y - static_cast<int>(area.top)).Add(width).Add(height);
  PutKept(Kept(), g, MemoryDc, area, key, [&](graphics::Graphics& on, int dx, int dy) {
    FillSolid(on, colour, 255, F(x + dx), F(y + dy), F(width), F(height));
  });
}

void SkinListView::DrawPictureKept(graphics::Graphics& g, const RECT& area, const qm::ByteBuffer& bytes,
                                   const graphics::Image& picture, float x, float y, float width, float height) {
  // A picture drawn at another size is sampled, and the samples do not follow a whole-pixel
  // move: only pictures at their own size are kept.
  if (width != static_cast<float>(picture.GetWidth()) || height != static_cast<float>(picture.GetHeight())) {
    g.DrawImageRect(picture, x, y, width, height);
    return;
  }
  ForegroundKey key;
  // Named by content, so copies of one picture share a key.
  key.Add("picture").Add(PictureName(bytes));
  AddPlace(key, {x, y, width, height}, area);
  PutKept(Kept(), g, MemoryDc, area, key, [&](graphics::Graphics& on, int dx, int dy) {
    const graphics::RectF at = Shifted({x, y, width, height}, dx, dy);
    on.DrawImageRect(picture, at.X, at.Y, at.Width, at.Height);
  });
}

// Picture names go along with the drawings, since the kept keys hold them.
void SkinListView::ForgetKeptDrawing() {
  kept_.reset();
  pictures_.clear();
  pictureNames_.Clear();
  texts_.reset();
  lastPicture_ = {};
}

// Puts back what lay under the list before the foreground is drawn again.
void SkinListView::RestoreGround(const RECT& rect) {
  if (plainGround_)
    FillPlainGround(MemoryDc, rect);
  else
    PaintBackgroundFromSkin(window_, MemoryDc, rect);
}

void SkinListView::FillBackground(graphics::Graphics& graphics, const RECT& rect) const {
  // A BackColour of 0 means no fill.
  if (BackColour == 0) return;
  FillSolid(graphics, BackColour, BackAlpha, F(rect.left), F(rect.top), F(rect.right - rect.left),
            F(rect.bottom - rect.top));
}

// The DC argument is not used: the whole client area is copied from MemoryDc.
void SkinListView::Blit(HDC) {
  if (!window_ || !MemoryDc) return;
  RECT client{};
  GetClientRect(window_, &client);
  CopyToWindow(window_, MemoryDc, client.left, client.top, client.right - client.left, client.bottom - client.top);
}

// Returns false only when no memory picture could be made. memorySize_ is compared with
// client.right and client.bottom, which GetClientRect gives as the width and height.
bool SkinListView::FreshMemoryDc(const RECT& client) {
  // A new bitmap costs more than the paint of a few rows: while the size stays and a skinned
  // window lies above, the last one is cleared and takes the ground again, as a new one would.
  if (MemoryDc && !plainGround_ && memorySize_.cx == client.right && memorySize_.cy == client.bottom &&
      FindSkinAncestor(window_)) {
    PatBlt(MemoryDc, 0, 0, client.right, client.bottom, BLACKNESS);
    PaintBackgroundFromSkin(window_, MemoryDc, client);
    graphics::Graphics g;
    g.FromHDC(MemoryDc);
    FillBackground(g, client);
    return true;
  }
  ReleaseMemoryDc(MemoryDc);
  MemoryDc = SnapshotBackground(window_, client);
  memorySize_ = {client.right, client.bottom};
  // A null snapshot means plain ground: the scroll bars are told, and a picture in the system
  // window colour is made instead.
  plainGround_ = MemoryDc == nullptr;
  VScrollBar.PlainGround = HScrollBar.PlainGround = plainGround_ ? 1 : 0;
  if (!MemoryDc) MemoryDc = PlainBackground(client.right, client.bottom, COLOR_WINDOW);
  if (!MemoryDc) return false;
  graphics::Graphics g;
  g.FromHDC(MemoryDc);
  FillBackground(g, client);
  return true;
}

// With a DC from WM_PAINT the result is copied there; otherwise a clipped window DC is taken and
// released. SizeDirty is cleared only when there was a memory picture to paint.
void SkinListView::PaintReport(std::optional<HDC> dc) {
  if (!window_) return;
  RECT client{};
  GetClientRect(window_, &client);
  if (!FreshMemoryDc(client)) return;
  {
    graphics::Graphics g;
    g.FromHDC(MemoryDc);
    if (ShowBorder) DrawBorder(g, client);
    if (ShowHeader)
      for (int c = 1; c <= GetColumnCount(); ++c) DrawHeaderColumn(c, g, true);
    const int last = LastLaidOut();
    for (int i = laidFirst_; i <= last; ++i) {
      if (IsRowVisible(i)) DrawRow(i, g, true);
      const graphics::RectF& r = Item(i).Rect;
      // The loop stops at the first row that starts past the right or bottom edge.
      if (r.X - Width > kTolerance || r.Y - Height > kTolerance) break;
    }
    // The scroll bars draw into the same memory picture.
    if (VScrollShown) VScrollBar.SetMemoryDc(MemoryDc);
    if (HScrollShown) HScrollBar.SetMemoryDc(MemoryDc);
  }
  HDC target = dc ? *dc : GetClippedDc(window_);
  BitBlt(target, 0, 0, client.right, client.bottom, MemoryDc, 0, 0, SRCCOPY);
  if (!dc) ReleaseDC(window_, target);
  SizeDirty = 0;
}

// A row counts as visible when it reaches into the band between the header (or the top spacing)
// and the bottom bar or edge, and between the left spacing and the vertical bar or edge.
bool SkinListView::IsRowVisible(int row) const {
  if (!ValidItem(row) || !IsLaidOut(row)) return false;
  const Box b = BoxOf(Item(row).Rect);
  if (HScrollShown ? b.top - (Height - kBar) > kTolerance : b.top >= Height) return false;
  if (VScrollShown ? b.left - (Width - kBar) >= -kTolerance : b.left >= Width) return false;
  if (ShowHeader ? b.bottom <= HeaderHeight : b.bottom <= SpacingY) return false;
  return b.right > SpacingX;
}

// With inPaint false the column is repainted on its own: the ground is restored, the column drawn
// and copied to the window, and g deleted. Without MemoryDc, g is deleted and nothing is drawn.
void SkinListView::DrawHeaderColumn(int column, graphics::Graphics& g, bool inPaint) {
  if (!ValidColumn(column) || !window_) return;
  if (!inPaint && !MemoryDc) {
    g.Delete();
    return;
  }
  const ListViewColumn& col = Column(column);
  const Box b = BoxOf(col.Rect);
  const double X = col.Rect.X, Y = col.Rect.Y, H = HeaderHeight;
  const double barEdge = Width - kBar;
  if (!inPaint) {
    RECT repaint{b.left, b.top, b.right, b.bottom};
    // The ground under the vertical bar is left alone.
    if (VScrollShown && b.right - barEdge > kTolerance) repaint.right = Trunc(barEdge);
    RestoreGround(repaint);
    g.FromHDC(MemoryDc);
    FillBackground(g, repaint);
  }
  g.ResetClip();
  if (VScrollShown && (b.left + b.width) - barEdge > kTolerance)
    g.SetClipRect(F(b.left), F(b.top), F(barEdge - b.left), F(b.height));
  {
    graphics::LinearGradientBrush fill;
    // The header face runs from a faint white to the theme colour at alpha 60.
    fill.Create({F(b.left), F(b.top)}, {F(b.left), F(b.top + b.height)}, ColorRefToArgb(kWhite, 30),
                ColorRefToArgb(ThemeColour, 60));
    g.FillRectangle(fill, F(b.left), F(b.top), F(b.width), F(b.height));
  }
  // The separator is drawn only when there is more than one column. It sits 2 px inside the right
  // edge and fades from dark to light.
  if (GetColumnCount() > 1) {
    const float x = F(b.left + b.width - 2);
    graphics::GraphicsPath path;
    path.Create();
    path.AddLine(x, F(b.top), x, F(b.top + b.height - 2));
    graphics::LinearGradientBrush shade;
    shade.Create({x, F(b.top)}, {x, F(b.top + b.height)}, ColorRefToArgb(kBlack, 80), ColorRefToArgb(kWhite, 10));
    graphics::Pen pen;
    pen.CreateFromBrush(shade, 1.0f);
    g.DrawPath(pen, path);
  }
  // Example: width 100, a title 40 wide and HeaderHeight 25 give P = 20. Centred (alignment 1),
  // the picture starts at X + (100 - 40 - 20 - 2) / 2 = X + 19; right-aligned (2), at X + 38.
  const int T = col.Title.empty() ? 0 : MeasureTextWidth(col.Title, kFace, 12);
  const int P = Trunc(H * 0.8);
  const graphics::Image* picture = PictureOf(col.Picture);
  const bool hasPicture = picture != nullptr;
  int px = 0;
  if (hasPicture) {
    switch (col.HeaderAlignment) {
      case 1: px = Trunc(X + (b.width - T - P - 2) / 2.0); break;
      case 2: px = Trunc(X + b.width - T - P - 2); break;
      default: px = Trunc(X + 2); break;  // left, and any value without a placement of its own
    }
    g.DrawImageRect(*picture, F(px), F(Trunc(Y + (H - P) / 2)), F(P), F(P));
  }
  if (!col.Title.empty()) {
    // The title sits about 13 px tall in the middle of the header, after the picture and a 2 px
    // gap.
    graphics::RectF box{hasPicture ? F(px + P + 2) : F(X + 2), F(Y + (H - 13) / 2),
                        hasPicture ? F(col.Rect.Width - P) : F(col.Rect.Width - 2), F(H)};
    // With no font, no title is drawn.
    if (const graphics::Font* font = Texts().Font()) {
      graphics::SolidBrush black;
      black.Create(ColorRefToArgb(kBlack, 255));
      g.DrawString(col.Title, *font, black, box, nullptr);
    }
  }
  if (!inPaint) {
    HDC target = GetDC(window_);
    BitBlt(target, b.left, b.top, b.width, b.height, MemoryDc, b.left, b.top, SRCCOPY);
    ReleaseDC(window_, target);
    g.Delete();
  }
}

// Example: SelectedAlpha 100 with factor 0.5 gives From at alpha 50, To at 100 and an outline at
// 120. With row lines (GridLines 1 or 3) the shape starts a pixel higher, to meet the line above.
void SkinListView::DrawHighlight(graphics::Graphics& g, const RECT& area, const ListViewItem& item, int alpha,
                                 double factor) {
  const Box b = BoxOf(item.Rect);
  const bool rowLines = GridLines == 1 || GridLines == 3;
  Highlight h;
  h.Shape = {F(b.left + 2), F(rowLines ? b.top - 1 : b.top), F(b.width - 4), F(rowLines ? b.height - 1 : b.height - 2)};
  h.Corner = 5;
  h.GradientBottom = F(b.top + b.height - 2);
  h.White = ColorRefToArgb(kWhite, 80);
  h.From = ColorRefToArgb(ThemeColour, Trunc(alpha * factor));
  h.To = ColorRefToArgb(ThemeColour, alpha);
  h.Line = ColorRefToArgb(ThemeColour, Trunc(alpha + 20.0));
  PutHighlight(Kept(), g, MemoryDc, area, h);
}

// Sub-item n fills column n + 1, and sub-items beyond the columns are skipped. Cell backgrounds
// are left out under a highlight, so the highlight is not covered.
void SkinListView::DrawCells(graphics::Graphics& g, const RECT& area, const ListViewItem& item, bool highlighted) {
  const int columns = GetColumnCount();
  const int cells = std::min(static_cast<int>(item.SubItems.size()), columns - 1);
  for (int n = 1; n <= cells; ++n) {
    const ListViewSubItem& cell = item.SubItems[static_cast<size_t>(n - 1)];
    const ListViewColumn& col = Column(n + 1);
    const Box c = BoxOf(cell.Rect);
    const bool clickable = col.Clickable == 1;
    if (!highlighted) {
      // The cell's colour wins over the column's. The fill starts 2 px left of the cell.
      const int back = Resolved(cell.BackColour) ? cell.BackColour : col.BackColour;
      if (Resolved(back)) FillKept(g, area, static_cast<qm::Colour>(back), c.left - 2, c.top, c.width, c.height);
    }
    if (clickable) {
      const double b = c.top + (c.height - kCellButtonHeight - 2) / 2.0;
      // The face, its dark and light outlines and the hot glow: one kept drawing each.
      const int steps = cell.Hot ? 4 : 3;
      for (int step = 0; step < steps; ++step) {
        ForegroundKey key;
        // Each step's key holds its place in the area, the cell size and the button colour, so
        // equal buttons in other rows share drawings.
        key.Add("button").Add(step).Add(c.left - static_cast<int>(area.left)).Add(c.top - static_cast<int>(area.top));
        key.Add(c.width).Add(c.height).Add(col.ButtonColour);
        PutKept(Kept(), g, MemoryDc, area, key, [&](graphics::Graphics& on, int dx, int dy) {
          const int left = c.left + dx, top = c.top + dy;
          const double by = b + dy;
          graphics::GraphicsPath path;
          path.Create();
          if (step == 0) {
            AddRoundRectPath(path, F(left + 2), F(by), F(c.width - 4), F(kCellButtonHeight), 5);
            graphics::LinearGradientBrush face;
            face.Create({F(left + 3), F(by)}, {F(left + 3), F(by + 22)}, ColorRefToArgb(kWhite, 80),
                        ColorRefToArgb(static_cast<qm::Colour>(col.ButtonColour), 100));
            on.FillPath(face, path);
          } else if (step == 1) {
            AddRoundRectPath(path, F(left + 2), F(by), F(c.width - 4), F(kCellButtonHeight), 5);
            graphics::Pen dark;
            dark.Create(ColorRefToArgb(kBlack, 60), 1.0f);
            on.DrawPath(dark, path);
          } else if (step == 2) {
            AddRoundRectPath(path, F(left + 3), F(by + 1), F(c.width - 6), 18, 3);
            graphics::Pen light;
            light.Create(ColorRefToArgb(kWhite, 100), 1.0f);
            on.DrawPath(light, path);
          } else {
            path.AddEllipse(F(left + 3), F(top + (c.height - kCellButtonHeight) / 2.0 + 10), F(c.width - 6), 12);
            graphics::PathGradientBrush glow;
            if (glow.FromPath(path)) {
              glow.SetCenterColor(ColorRefToArgb(kWhite, 255));
              const graphics::Argb surround[1] = {ColorRefToArgb(kWhite, 5)};
              glow.SetSurroundColors(surround);
              on.FillPath(glow, path);
            }
          }
        });
      }
    }
    const graphics::Image* picture = PictureOf(cell.Picture);
    const bool hasPicture = picture != nullptr;
    int drawnWidth = 0;
    float px = 0;
    if (hasPicture) {
      // Example: RowHeight 30 gives a limit of 21, so a 24×24 picture is drawn at 21×21 and a
      // 16×16 one as it is. A shrunk picture always becomes square and, no longer at its own size,
      // is drawn directly instead of being kept.
      const double limit = RowHeight * 0.7;
      int w = picture->GetWidth(), h = picture->GetHeight();
      if (clickable) {
        w = h = Trunc(kCellButtonHeight * 0.7);
        px = F(c.left + 4);
      } else {
        if (h - limit > kTolerance) w = h = Trunc(limit);
        px = F(c.left + 2);
      }
      DrawPictureKept(g, area, cell.Picture, *picture, px, F(c.top + (RowHeight - h) / 2.0), F(w), F(h));
      drawnWidth = w;
    }
    if (!cell.Text.empty()) {
      graphics::RectF box = hasPicture ? graphics::RectF{px + drawnWidth + 2, F(c.top + 2), F(c.width - drawnWidth - 2),
                                                         F(RowHeight - 4)}
                                       : graphics::RectF{F(c.left + 2), F(c.top + 2), F(c.width - 4), F(RowHeight - 4)};
      // Selected rows use SelectedTextColour; otherwise the cell's colour, then the column's, then
      // the list's.
      int colour = item.Selected ? static_cast<int>(SelectedTextColour)
                   : Resolved(cell.TextColour) ? cell.TextColour
                   : Resolved(col.TextColour)  ? col.TextColour
                                               : static_cast<int>(TextColour);
      // A button cell with no picture forces alignment 1; every other cell uses the column's
      // alignment.
      Texts().DrawKept(Kept(), MemoryDc, area, g, cell.Text, static_cast<qm::Colour>(colour), box,
                       clickable && !hasPicture ? 1 : col.Alignment, 1);
    }
  }
}

// With inPaint false the row is redrawn alone: the ground is restored inside the clip, the row
// drawn, and only the clip copied to the window. On an early exit g is deleted.
void SkinListView::DrawRow(int row, graphics::Graphics& g, bool inPaint) {
  if (!window_ || !IsRowVisible(row) || (!inPaint && !MemoryDc)) {
    if (!inPaint) g.Delete();
    return;
  }
  const ListViewItem& item = Item(row);
  const Box b = BoxOf(item.Rect);
  // The clip keeps the row off the left spacing, the header, and the scroll bars or the 2 px
  // border. Example: with ShowHeader set and HeaderHeight 24, a row whose top is 10 is clipped
  // from 25.
  RECT clip{b.left, b.top, b.right, b.bottom};
  if (clip.left <= SpacingX) clip.left = SpacingX + 1;
  const int rightEdge = VScrollShown ? Width - kBar : Width - 2;
  if (clip.right - rightEdge >= -kTolerance) clip.right = rightEdge;
  const int topEdge = ShowHeader ? HeaderHeight : SpacingY;
  if (clip.top <= topEdge) clip.top = topEdge + 1;
  const int bottomEdge = HScrollShown ? Height - kBar : Height - 2;
  if (clip.bottom - bottomEdge >= -kTolerance) clip.bottom = bottomEdge;
  if (!inPaint) {
    RestoreGround(clip);
    g.FromHDC(MemoryDc);
    FillBackground(g, clip);
  }
  g.SetClipRect(F(clip.left), F(clip.top), F(clip.right - clip.left), F(clip.bottom - clip.top));
  const RECT area = KeptArea(b, clip);
  const graphics::Image* picture = PictureOf(item.Picture);
  const bool hasPicture = picture != nullptr;
  // Picture bytes that do not decode still make a row: only the picture itself is left out.
  if (!item.Picture.empty() || !item.Title.empty()) {
    // A hot highlight needs HotTracking, and a selected row takes the selection highlight even
    // when it is hot.
    const bool hot = item.Hot && HotTracking;
    const bool highlighted = hot || item.Selected;
    const ListViewColumn& first = Column(1);
    if (!highlighted) {
      const int back = Resolved(item.BackColour) ? item.BackColour : first.BackColour;
      if (Resolved(back)) FillKept(g, area, static_cast<qm::Colour>(back), b.left + 2, b.top, first.Width - 4, b.height);
    }
    if (item.Selected)
      DrawHighlight(g, area, item, SelectedAlpha, 0.5);
    else if (hot)
      DrawHighlight(g, area, item, HotAlpha, 0.3);
    int drawnWidth = 0;
    if (hasPicture) {
      int w = picture->GetWidth(), h = picture->GetHeight();
      // A picture taller than the row's inner height is drawn square at RowHeight - 4.
      if (h > RowHeight - 4) w = h = RowHeight - 4;
      DrawPictureKept(g, area, item.Picture, *picture, F(b.left + 3), F(b.top + (RowHeight - h) / 2.0), F(w), F(h));
      drawnWidth = w;
    }
    if (!item.Title.empty()) {
      const float x = hasPicture ? F(b.left + 3 + drawnWidth + 2) : F(b.left + 2);
      const float boxWidth = F(first.Width - drawnWidth - 2);
      const bool described = !item.Description.empty();
      double titleHeight = RowHeight - 4;
      // Example: RowHeight 40 and a description 13 px tall give 38 > 28, so the title box is (40 -
      // 13 + 15) / 2 = 21 tall and the description fills the 19 px under it. When the description
      // does not fit that way, the title takes 17.
      if (described) {
        const TextSize d = Texts().Measure(item.Description, Trunc(boxWidth), RowHeight);
        titleHeight = (RowHeight - 2) - (d.Height + 15) > kTolerance ? ((RowHeight - d.Height) + 15) / 2.0 : 17;
      }
      const int colour = item.Selected ? static_cast<int>(SelectedTextColour)
                         : Resolved(item.TextColour) ? item.TextColour
                         : Resolved(first.TextColour) ? first.TextColour
                                                      : static_cast<int>(TextColour);
      Texts().DrawKept(Kept(), MemoryDc, area, g, item.Title, static_cast<qm::Colour>(colour),
                       {x, F(b.top + 2), boxWidth, F(titleHeight)}, first.Alignment, described ? 2 : 1);
      if (described)
        Texts().DrawKept(Kept(), MemoryDc, area, g, item.Description, static_cast<qm::Colour>(item.DescriptionColour),
                         {x, F(b.top + titleHeight), boxWidth, F(RowHeight - titleHeight)}, 0, 0);
    }
    // Cells are drawn after the first column's content and receive the row's highlight flag.
    if (GetColumnCount() > 1) DrawCells(g, area, item, highlighted);
    // GridLines 1 draws row lines, 2 column lines and 3 both.
    if (GridLines) {
      // Each line is a blend of its own: a kept drawing each.
      const graphics::Argb colour = ColorRefToArgb(GridColour, 80);
      auto line = [&](float x1, float y1, float x2, float y2) {
        ForegroundKey key;
        key.Add("line").Add(colour);
        AddPlace(key, {x1, y1, x2 - x1, y2 - y1}, area);
        PutKept(Kept(), g, MemoryDc, area, key, [&](graphics::Graphics& on, int dx, int dy) {
          graphics::Pen pen;
          pen.Create(colour, 1.0f);
          const graphics::RectF from = Shifted({x1, y1, 0, 0}, dx, dy), to = Shifted({x2, y2, 0, 0}, dx, dy);
          on.DrawLine(pen, from.X, from.Y, to.X, to.Y);
        });
      };
      if (GridLines == 1 || GridLines == 3)
        line(F(b.left), F(b.top + b.height - 1), F(b.left + b.width - 2), F(b.top + b.height - 1));
      if ((GridLines == 2 || GridLines == 3) && GetColumnCount() > 1)
        for (const ListViewColumn& col : Columns) {
          // Each column line sits 2 px inside its column's right edge.
          const float x = F(static_cast<double>(col.Rect.X) + col.Rect.Width - 2);
          line(x, F(b.top), x, F(b.top + b.height - 1));
        }
    }
  }
  if (!inPaint) {
    CopyToWindow(window_, MemoryDc, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    g.Delete();
  }
}

// Two outlines: a dark one on the outer pixel and a light one just inside it.
void SkinListView::DrawBorder(graphics::Graphics& g, const RECT& client) {
  const int width = client.right, height = client.bottom;
  auto outline = [&](graphics::Graphics& on, int step, int dx, int dy) {
    graphics::Pen pen;
    if (step == 0) {
      pen.Create(ColorRefToArgb(kBlack, 50), 1.0f);
      on.DrawRectangle(pen, F(dx), F(dy), F(width - 1), F(height - 1));
    } else {
      pen.Create(ColorRefToArgb(kWhite, 80), 1.0f);
      on.DrawRectangle(pen, F(dx + 1), F(dy + 1), F(width - 3), F(height - 3));
    }
  };
  // Drawn directly when keeping is off or the list is under 4 px in either direction, where the
  // strips below would not fit.
  if (!Kept().Keeping() || width < 4 || height < 4) {
    for (int step = 0; step < 2; ++step) outline(g, step, 0, 0);
    return;
  }
  // The outlines cover two pixels along each edge only: kept and blended as four edge strips
  // (not overlapping), not as blends over the whole list. Each strip is clipped, so that an
  // outline drawn straight when it cannot be kept draws only its strip.
  const RECT strips[] = {{0, 0, width, 2}, {0, height - 2, width, height}, {0, 2, 2, height - 2},
                         {width - 2, 2, width, height - 2}};
  for (int step = 0; step < 2; ++step)
    for (int edge = 0; edge < 4; ++edge) {
      const RECT& strip = strips[edge];
      ForegroundKey key;
      // Width and height are part of the key, so a resize makes new drawings.
      key.Add("border").Add(step).Add(edge).Add(width).Add(height);
      g.SetClipRect(F(strip.left), F(strip.top), F(strip.right - strip.left), F(strip.bottom - strip.top));
      PutKept(Kept(), g, MemoryDc, strip, key,
              [&](graphics::Graphics& on, int dx, int dy) { outline(on, step, dx, dy); });
    }
  // The clip is reset so that later drawing is not held to the last strip.
  g.ResetClip();
}

}  // namespace skin
