// Icon painting of the skin list: a grid of equal cells, each with its picture centred in the
// upper part and its title under it, hot and selected looks over the whole cell, drawn into
// `MemoryDc` and copied to the window in one transfer.
#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/image.h"
#include "graphics/linear_gradient_brush.h"
#include "graphics/pen.h"
#include "graphics/solid_brush.h"
#include "skin/skin_drawing.h"
#include "skin/skin_geometry.h"
#include "skin/skin_state.h"
#include "skin/widgets/list_view_paint.h"
#include "skin/widgets/skin_list_view.h"

namespace skin {
namespace {

using namespace list_paint;

// Room the title takes under a picture.
constexpr int kTitleBand = 26;
constexpr int kTitleBoxHeight = 30;
constexpr int kHighlightCorner = 5;
constexpr int kHighlightWhiteAlpha = 120;

// Where and how large a cell's picture is drawn, relative to the cell's top-left corner.
struct PicturePlace {
  double x = 0, y = 0;
  int width = 0, height = 0;
};

// A picture taller than the maximum is lowered to the maximum height; a picture too wide is
// drawn square at that height.
PicturePlace PlacePicture(const SkinListView& list, int pictureWidth, int pictureHeight, bool titled) {
  PicturePlace p;
  p.height = pictureHeight > list.IconPictureMaxHeight ? list.IconPictureMaxHeight : pictureHeight;
  p.width = pictureWidth > list.IconPictureMaxWidth ? p.height : pictureWidth;
  p.y = (list.IconCellHeight - p.height - (titled ? kTitleBand : 0)) / 2.0;
  p.x = (list.IconCellWidth - p.width) / 2.0;
  return p;
}

// The size of the copy that shows a redrawn cell: with the border shown, a cell that reaches the
// list's bottom or right edge stops 2 pixels short of it, so the border lines stay.
SIZE CellCopySize(const SkinListView& list, const Box& b) {
  SIZE size{b.width, b.height};
  if (list.ShowBorder) {
    if (b.top + b.height - list.Height >= -kTolerance) size.cy = list.Height - b.top - 2;
    if (b.left + b.width - list.Width >= -kTolerance) size.cx = list.Width - b.left - 2;
  }
  return size;
}

// The part of the rows' area a cell draws on, the same for a full paint and a cell redrawn on
// its own.
RECT IconCellClip(const SkinListView& list, const Box& b) {
  RECT clip{b.left, b.top, b.right, b.bottom};
  if (clip.left <= list.SpacingX) clip.left = list.SpacingX;
  const int rightEdge = list.VScrollShown ? list.Width - kBar : list.Width - 2;
  if (clip.right - rightEdge >= -kTolerance) clip.right = rightEdge;
  if (list.ShowHeader) {
    if (clip.top <= list.HeaderHeight) clip.top = list.HeaderHeight + 1;
  } else if (clip.top <= list.SpacingY) {
    clip.top = list.SpacingY - 1;
  }
  const int bottomEdge = list.HScrollShown ? list.Height - kBar : list.Height - 2;
  if (clip.bottom - bottomEdge >= -kTolerance) clip.bottom = bottomEdge;
  return clip;
}

// Whether a full paint draws the cell laid out at `r`, and whether it stops after it.
bool InIconPaint(const SkinListView& list, const graphics::RectF& r) {
  return r.Y + r.Height - list.SpacingY >= -kTolerance && r.Y - list.Height <= kTolerance;
}
bool IconPaintEnds(const SkinListView& list, const graphics::RectF& r) {
  return r.X - list.Width > kTolerance || r.Y - list.Height > kTolerance;
}

void CopyCellToWindow(HWND window, HDC memory, const RECT& clip, SIZE size) {
  HDC target = GetDC(window);
  BitBlt(target, clip.left, clip.top, size.cx, size.cy, memory, clip.left, clip.top, SRCCOPY);
  ReleaseDC(window, target);
}

}  // namespace

void SkinListView::DrawCellHighlight(graphics::Graphics& g, const RECT& area, const Box& b, int alpha) {
  Highlight h;
  h.Shape = {F(b.left), F(b.top), F(b.width - 1), F(b.height - 1)};
  h.Corner = kHighlightCorner;
  h.GradientBottom = F(b.top + b.height - 1);
  h.White = ColorRefToArgb(kWhite, kHighlightWhiteAlpha);
  h.From = ColorRefToArgb(ThemeColour, alpha - 30);
  h.To = ColorRefToArgb(ThemeColour, alpha);
  h.Line = ColorRefToArgb(ThemeColour, alpha + 30);
  PutHighlight(Kept(), g, MemoryDc, area, h);
}

void SkinListView::PaintIcons(std::optional<HDC> dc) {
  if (!window_) return;
  RECT client{};
  GetClientRect(window_, &client);
  if (!FreshMemoryDc(client)) return;
  {
    graphics::Graphics g;
    g.FromHDC(MemoryDc);
    if (ShowBorder) DrawBorder(g, client);
    const int last = LastLaidOut();
    for (int i = laidFirst_; i <= last; ++i) {
      const graphics::RectF& r = Item(i).Rect;
      if (InIconPaint(*this, r)) DrawIconCell(i, g, true);
      if (IconPaintEnds(*this, r)) break;
    }
    // The horizontal bar has no place in icon mode.
    if (VScrollShown) VScrollBar.SetMemoryDc(MemoryDc);
  }
  HDC target = dc ? *dc : GetClippedDc(window_);
  BitBlt(target, 0, 0, client.right, client.bottom, MemoryDc, 0, 0, SRCCOPY);
  if (!dc) ReleaseDC(window_, target);
  SizeDirty = 0;
}

void SkinListView::DrawIconCell(int cell, graphics::Graphics& g, bool inPaint) {
  // Before the first full paint there is no picture to draw into.
  if (!window_ || !IsRowVisible(cell) || (!inPaint && !MemoryDc)) {
    if (!inPaint) g.Delete();
    return;
  }
  const Box b = BoxOf(Item(cell).Rect);
  if (inPaint) {
    DrawIconCellWithin(cell, g, IconCellClip(*this, b), nullptr);
    return;
  }
  const RECT clip = IconCellClip(*this, b);
  RestoreGround(clip);
  g.FromHDC(MemoryDc);
  FillBackground(g, clip);
  // Neighbouring cells may overlap by a pixel column: every cell the full paint draws inside
  // the clip is drawn there again, in the paint's order, so that the clip shows what a full
  // paint shows.
  const int last = LastLaidOut();
  for (int i = laidFirst_; i <= last; ++i) {
    const graphics::RectF& r = Item(i).Rect;
    if (InIconPaint(*this, r) && IsRowVisible(i)) DrawIconCellWithin(i, g, IconCellClip(*this, BoxOf(r)), &clip);
    if (IconPaintEnds(*this, r)) break;
  }
  CopyCellToWindow(window_, MemoryDc, clip, CellCopySize(*this, b));
  g.Delete();
}

void SkinListView::DrawIconCellWithin(int cell, graphics::Graphics& g, const RECT& clip, const RECT* limit) {
  const ListViewItem& item = Item(cell);
  const Box b = BoxOf(item.Rect);
  RECT drawn = clip;
  if (limit && !IntersectRect(&drawn, &clip, limit)) return;
  g.SetClipRect(F(drawn.left), F(drawn.top), F(drawn.right - drawn.left), F(drawn.bottom - drawn.top));
  // The same area as in a full paint, so that the same kept drawings serve both.
  const RECT area = KeptArea(b, clip);

  const graphics::Image* picture = PictureOf(item.Picture);
  // Picture bytes that do not decode still make a cell: only the picture itself is left out.
  if (!item.Picture.empty() || !item.Title.empty()) {
    if (item.Selected)
      DrawCellHighlight(g, area, b, SelectedAlpha);
    else if (item.Hot)
      DrawCellHighlight(g, area, b, HotAlpha);
    PicturePlace place;
    if (picture) {
      place = PlacePicture(*this, picture->GetWidth(), picture->GetHeight(), !item.Title.empty());
      const double x = b.left + place.x, y = b.top + place.y;
      // An icon file goes through an icon handle, drawn by GDI straight into `MemoryDc` (GDI+
      // draws icons poorly).
      if (HICON icon = IconOf(item.Picture)) {
        // Its blend must not fall twice on pixels outside a redrawn part.
        const int saved = limit ? SaveDC(MemoryDc) : 0;
        if (limit) IntersectClipRect(MemoryDc, limit->left, limit->top, limit->right, limit->bottom);
        DrawIconEx(MemoryDc, Trunc(x), Trunc(y), icon, place.width, place.height, 0, nullptr, DI_NORMAL);
        if (saved) RestoreDC(MemoryDc, saved);
      } else {
        DrawPictureKept(g, area, item.Picture, *picture, F(x), F(y), F(place.width), F(place.height));
      }
    }
    if (!item.Title.empty()) {
      const graphics::RectF box =
          picture ? graphics::RectF{F(b.left + 3), F(b.top + place.y + place.height + 1), F(IconCellWidth - 6),
                                    F(kTitleBoxHeight)}
                  : graphics::RectF{F(b.left + 3), F(b.top + 1), F(IconCellWidth - 6), F(IconCellHeight - 2)};
      Texts().DrawKept(Kept(), MemoryDc, area, g, item.Title, item.Selected ? SelectedTextColour : TextColour, box, 1, 1);
    }
  }
}

}  // namespace skin
